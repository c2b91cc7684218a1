#pragma once
// The mirror over a mirror card while the mirror is whole: the card's
// previous values for undo, the light streak that sweeps it, and the break.
#include <memory>
#include <stack>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace game {

class Card;

class Mirror : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> lightRt;  // the light streak
    eng::Ref<eng::Animator> _animator;  // the break's timeline
    eng::Ref<eng::GameObject> brokenGo;  // the shards
    float aniTime = 2.0f;                // the light streak's period
    std::vector<eng::SpritePtr> cardBgs;  // the crack stages shown in turn
    eng::Vector2 start{155, -190};
    float aniT = 0;
    eng::Ref<Card> card;
    std::stack<int> suits, ranks;

    // The break's timeline when the template brings none: the four crack
    // stages 0.1 s apart, the card's own face after them, and the fall.
    static const char* kBreakController;

    // Shows or hides the mirror object.
    void Show(bool b);
    void PushSuit(int s) { suits.push(s); }
    void PushRank(int r) { ranks.push(r); }
    int PopSuit();
    int PopRank();
    bool HasValue() const { return suits.size() > 1; }

    // The tap that breaks the mirror: the sound, the timeline starts, the
    // mirror and its shards move under the play panel and the card waits.
    void BrokenAni(Card* card);
    // Timeline events: a crack stage on the card (past the last one the
    // card's own face again), and the fall.
    void ChangeCardBg(int index);
    void FallAni();

    void Update() override;
    static void Declare(eng::Methods<Mirror> m) {
        m.Event("ChangeCardBg", &Mirror::ChangeCardBg);
        m.Call("FallAni", &Mirror::FallAni);
    }
    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
