#pragma once
// One small lock of a chain lock: a suit, rank or colour icon on a lock body
// that breaks into six chips when a fitting card cuts it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/board/LockType.h"

namespace game {

class SmallLock : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> smallLockImage;           // the icon
    std::vector<eng::Ref<eng::SpriteRenderer>> lockChip;    // the fragments of the break
    int point = 0;  // the suit, rank or colour that opens it
    LockType lockType = LockType::Suit;
    bool isExist = false;     // made by the level set-up
    bool isComplete = false;  // opened
    bool isRemoving = false;  // a card is on its way to cut it
    bool existCardToRemove = false;

    // The body picture on the small lock's own object (faded by the break).
    eng::SpriteRenderer* Body() const;
    // The icon for the lock type, followed by the point number.
    void SmallLockUI(LockType type);

    // The chips start hidden, then the icon is set.
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(smallLockImage);
        for (auto& c : lockChip) v(c);
    }
};

}  // namespace game
