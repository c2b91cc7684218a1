#pragma once
// Taps on the board: every frame a tap in play picks the card drawn on top
// under the pointer and offers it as a move; the same tap speeds up an add-N
// deal and finishes a paint award.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventInterfaces.h"

namespace game {

class Card;

class RayDemo : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Collider2D>> hit;  // the hits of the last tap
    float fingerActionSensitivity = 0;
    float fingerBeginX = 0, fingerCurrentX = 0, fingerSegmentX = 0;
    int fingerTouchState = 0;
    static constexpr int FINGER_STATE_NULL = 0;
    static constexpr int FINGER_STATE_TOUCH = 1;
    static constexpr int FINGER_STATE_ADD = 2;
    std::string cardColliderTag = "CardCollider";
    eng::Ref<Card> tempCard;
    eng::Ref<Card> nowColliderCard;

    void Start() override;
    void Update() override;
    // Turns the hits of the last tap into a move.
    void CardChoose();
    // The card with the greatest sibling index among the tagged hits; the
    // earliest hit wins a tie.
    Card* GetMaxCardIdByRay(const std::vector<eng::Ref<eng::Collider2D>>& hits);

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& h : hit) v(h);
    }
};

// The per-card pointer handler: a pointer down on the card's own collider.
class Click : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    eng::Ref<Card> card;
    void OnPointerDown(eng::PointerEventData& e) override;
};

}  // namespace game
