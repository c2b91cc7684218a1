#pragma once
// The underlined "no thanks" link of the collect-again panel: a tap closes that panel.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace game {

class UnderLine : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    void OnPointerClick(eng::PointerEventData& e) override;
};

}  // namespace game
