#pragma once
// The ball basket beside the board; each ball holds one extra card. The
// basket swings while it takes taps, pops and jolts when a ball card is
// played, and shows its win display once every ball is empty.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class Card;

class BallBasket : public eng::Behaviour {
public:
    eng::Ref<eng::ParticleSystem> boomPbf;                // template of the pop effect
    eng::Ref<eng::CanvasGroup> cg;                        // visibility; taps only while shown
    std::vector<eng::Ref<eng::Transform>> ballRts;        // the balls, each swinging
    std::vector<eng::Ref<eng::Transform>> ballImRts;      // ball images: scale 1 holding a card, 0 empty
    std::vector<eng::Ref<eng::GameObject>> ballCardPoss;  // per ball, the slot its card goes under
    std::vector<eng::Ref<eng::Transform>> ballForceRts;   // three parts that tilt on a pop
    std::vector<eng::Vector2> ballRRanges;                // per ball, rotation range in degrees
    eng::Ref<eng::Transform> basketRt;                    // the basket body
    eng::Ref<eng::Transform> basketForceRt;               // the basket's own transform, shaken on a pop
    eng::Vector2 basketYRange{-10, 10};                   // range of the body's vertical position
    eng::Vector2 basketRRange{-6, 6};                     // range of the body's rotation in degrees
    float basketSpeed = 0.35f;                            // phase units per second
    int baseAniDir = 1;
    float baseAni = 0;
    float force = 0;  // extra swing speed after a pop
    float basketForceRtX = 0;
    eng::List<eng::Ref<eng::ParticleSystem>> boomPool;  // pop effects ready for reuse
    eng::Ref<eng::Transform> basketWinRt;               // the win display, tappable
    eng::Ref<eng::Transform> basketWinLightRt;
    eng::Ref<eng::ParticleSystem> basketWinParticle;
    eng::Ref<eng::CanvasGroup> basketWinCg;
    std::vector<eng::Ref<eng::Transform>> basketWinTxRts;
    eng::Ref<eng::SpriteRenderer> tipPos;  // where the ball tutorial tip points
    eng::Ref<eng::Transform> rewardRt;
    eng::Ref<eng::Text> rewardTx;
    eng::Ref<eng::Transform> rewardWinRt;
    eng::Ref<eng::Text> rewardWinTx;
    std::vector<eng::Ref<Card>> cards;  // per ball, its card or null

    // The basket's own pictures; their alpha follows the opacity groups above them.
    std::vector<eng::Ref<eng::SpriteRenderer>> pictures;
    bool shown = false;
    bool faded = false;

    float BaseAni() const { return baseAni; }
    // Sets the swing phase (reflected at 0 and 1) and poses the body and balls.
    void BaseAni(float v);
    // Whether the basket takes taps (and so swings).
    bool TakesTaps() const;

    // Shown, the basket takes part in play; hidden, every ball is emptied.
    void ShowBasket(bool show);
    // The basket fades out at a win (it keeps taking taps).
    void Fade();
    // Puts a card into ball index (no ball of that index: an error line, nothing changes).
    void PushCard(Card* card, int index, bool ani);
    // Takes a played card out of its ball: the pop, the jolt and, for the last one, the win display.
    void PopCard(Card* card);
    // Whether any ball still holds a card.
    bool HasCard() const;
    // The held cards in ball order.
    eng::List<eng::Ref<Card>> PeekCards() const;
    // A rank that no ball holds; 0 when every rank is held.
    int GetRandomRank() const;
    // The held cards that match aimCard by the match rule, in ball order.
    eng::List<eng::Ref<Card>> GetMath(const Card* aimCard) const;

    // The jolt of a pop, to the left or the right.
    void BoomAni(bool left);
    // The win display: it grows out of the basket, shows its text and flies to the top left.
    void WinAni();
    // Both coin bubbles show coin; the basket's bubble pops up 0.5 s later.
    void SetCoin(int coin);
    void ShowCoin();
    // Taps on the basket and on the win display.
    void OnClick();
    void OnWinClick();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    void Scale(eng::Transform* t, float s);
};

}  // namespace game
