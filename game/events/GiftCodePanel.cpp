#include "game/events/GiftCodePanel.h"

#include "engine/core/GameObject.h"
#include "game/play/flow/MyGameManager.h"

namespace game {

void GiftCodePanel::GiftCodePanelActive(bool show) {
    isActiving = show;
    GetGameObject()->SetActive(show);
}

void GiftCodePanel::ShowPanel() { StartRoutine(ShowPanelLater()); }

eng::Routine GiftCodePanel::ShowPanelLater() {
    co_await eng::Seconds(0.1f);
    GiftCodePanelActive(true);
}

void GiftCodePanel::RequestCancel() {
    MyGameManager::GetInstance()->CancelGiftCodeRequest();
    GiftCodePanelActive(false);
    giftCodeState = GiftCodeState::None;
}

void GiftCodePanel::RequestOverTime() {
    giftCodeState = GiftCodeState::OverTime;
    GiftCodePanelActive(false);
    ShowPanel();
}

}  // namespace game
