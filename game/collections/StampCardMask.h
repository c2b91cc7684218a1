#pragma once
// The overlay of a pack's page that shows a tapped stamp card enlarged with
// its caption. It listens on the event bus for as long as it exists.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/StampCardClickEvent.h"

namespace game {

class StampCardMask : public eng::Behaviour {
public:
    std::string m_CardNameText;                         // caption under the enlarged card
    eng::Ref<eng::GameObject> m_TempStampCardTransform;  // the card copy it took over

    // Registers for tapped cards and hides the overlay.
    void Start() override;
    // Shows the overlay with the tapped card's copy moved into it.
    void ShowStampMask(Event::StampCardClickEvent& args);

    void VisitRefs(eng::RefVisitor& v) override { v(m_TempStampCardTransform); }

private:
    Event::EventSubscription stampCardClick;
};

}  // namespace game
