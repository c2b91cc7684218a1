#include "game/collections/StampCardMask.h"

#include "game/core/events/EventManager.h"

namespace game {

void StampCardMask::Start() {
    stampCardClick = Event::EventManager::AddListener<Event::StampCardClickEvent>(this, &StampCardMask::ShowStampMask);
    GetGameObject()->SetActive(false);
}

void StampCardMask::ShowStampMask(Event::StampCardClickEvent& args) {
    GetGameObject()->SetActive(true);
    m_CardNameText = args.cardName;
    if (m_TempStampCardTransform) eng::Destroy(m_TempStampCardTransform);
    m_TempStampCardTransform = args.stampCard;
    if (m_TempStampCardTransform) m_TempStampCardTransform->GetTransform()->SetParent(GetTransform());
}

}  // namespace game
