#pragma once
// The frame of a numbered card, with its arrow climbing (red, rising ranks)
// or falling (black, falling ranks) for ever.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Card;

class Frame : public eng::Behaviour {
public:
    bool isRising = false;  // the rank counts up (red suits)
    eng::Ref<Card> card;
    eng::Ref<eng::SpriteRenderer> redArrow, blackArrow;
    eng::Ref<eng::SpriteRenderer> image;  // the frame itself
    float arrowPosY = -11.5f;
    float arrowLength = 87;

    // false hides the frame; true shows it and fades it in over 1 s.
    void PlayPS(bool b);
    // The arrow's climb (or fall) over 7 s, linear, restarting for ever.
    void RedArrow();
    void BlackArrow();

    void Awake() override;
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
