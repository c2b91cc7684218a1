#pragma once
// The view of one stamp card. A tap sends a copy of its picture to the
// enlarged-card overlay through the event bus.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/collections/StampCardData.h"

namespace game {

class StampCard : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> m_CardImg;  // the card picture
    eng::Ref<eng::GameObject> m_NewSign;  // the new badge
    StampCardData m_StampCardData;

    // The card's click: hides the new badge, copies the picture under the card
    // and broadcasts the copy with the card's name.
    void StampCardOnClick();

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_CardImg);
        v(m_NewSign);
    }
};

}  // namespace game
