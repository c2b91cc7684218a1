#include "game/collections/StampCard.h"

#include "game/core/events/EventManager.h"
#include "game/core/events/GameEvents.h"

namespace game {

void StampCard::StampCardOnClick() {
    if (m_NewSign) m_NewSign->SetActive(false);
    auto& e = Event::GameEvents::StampCardClickEvent;
    e.stampCard = m_CardImg ? eng::Instantiate(m_CardImg, GetTransform()) : eng::Ref<eng::GameObject>();
    e.cardName = m_StampCardData.cardName;
    Event::EventManager::Broadcast(e);
}

}  // namespace game
