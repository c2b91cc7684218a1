#pragma once
// The suit locks of a suit-locked card: each locked suit is opened on its own.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

struct CardItem;

class LockSuits : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::SpriteRenderer>> lockSuitsImage;  // one per locked suit
    std::vector<int> lockSuits;                                  // 0 marks an opened suit
    int activeLockCount = 0;
    int len = 0;

    // Takes the locked suits of a level-file card.
    void GetInfo(const CardItem& cardItem);
    // Shows the suit icon of each locked suit.
    void LockSuitsInit();
    // The first still-locked entry for aimSuit, or -1.
    int JudgeIsCanUnlock(int aimSuit) const;
    // Opens entry lockIndex; its icon is hidden.
    void Unlock(int lockIndex);

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& im : lockSuitsImage) v(im);
    }
};

}  // namespace game
