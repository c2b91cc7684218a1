#include "game/ui/FlowPanels.h"

#include <cmath>

#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/LevelStart.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"

namespace game {

namespace {

template <class T>
T* Registered(eng::Ref<T>& slot, const char* name) {
    if (!slot) slot = eng::GameObject::Create(name)->template AddComponent<T>();
    return slot.Get();
}

eng::Ref<EntrancePanel> entranceInstance;
eng::Ref<TipsPanel> tipsInstance;
eng::Ref<EndPropBuyPanel> endPropInstance;
eng::Ref<Harvest1Panel> harvestInstance;

template <class T>
void Unregister(eng::Ref<T>& slot, T* self) {
    if (slot == self) slot.Reset();
}

}  // namespace


EntrancePanel* EntrancePanel::GetInstance() { return Registered(entranceInstance, "EntrancePanel"); }
void EntrancePanel::Awake() { entranceInstance = this; }
void EntrancePanel::OnDestroy() { Unregister(entranceInstance, this); }

void EntrancePanel::ENTRANCE_PANEL_ACTIVE(bool show) {
    isShowing = show;
    if (show) {
        isStarted = false;
        purchaseOpened = false;
        // The chosen level's button becomes the one in play.
        LevelManager::getinstance()->SetCurrentLevelChooseLevel();
    }
    if (auto ui = MyUIManager::GetInstance()) {
        if (show) ui->panelState = static_cast<int>(PanelState::entrancePanel);
        else if (ui->panelState == PanelState::entrancePanel) ui->panelState = static_cast<int>(PanelState::mainPanel);
    }
}

bool EntrancePanel::OKBtnClick() {
    if (isStarted) return false;
    LevelManager* levels = LevelManager::getinstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int price = EntryPrice();
    const bool freeTime = ticketState == TicketState::freeTime;
    if (!freeTime && player->Money() < price && player->FreePlayCount() <= 0) {
        // Not enough coins and no free play: the coin shop opens instead.
        purchaseOpened = true;
        return false;
    }
    flow->isRandomDaoJuing = false;
    // The level file is read and checked first; a refused file changes nothing.
    if (!LevelStart::Enter(levels->currentLevel, flow->isChallenge)) return false;
    isStarted = true;
    ChargeEntry();
    isShowing = false;
    return true;
}

int EntrancePanel::EntryPrice() const {
    LevelManager* levels = LevelManager::getinstance();
    const int ticket = levels->streakBonus ? static_cast<int>(levels->streakBonus->ticket) : 0;
    return isTicketDiscount ? static_cast<int>(static_cast<float>(ticket) * 0.75f) : ticket;
}

void EntrancePanel::ChargeEntry() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (ticketState != TicketState::freeTime) {
        if (player->FreePlayCount() > 0)
            player->FreePlayCount(player->FreePlayCount() - 1);
        else
            player->Money(player->Money() - EntryPrice());
    }
    if (MyGameManager::GetInstance()->isFertileFieldMode)
        player->FFTempTotalCount(player->FFTempTotalCount() + 1);
    else
        player->FarmTempTotalCount(player->FarmTempTotalCount() + 1);
}

void EntrancePanel::CloseBtnClick() {
    LevelManager::getinstance()->IsUseDaoJuClear();
    ENTRANCE_PANEL_ACTIVE(false);
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
}

TipsPanel* TipsPanel::GetInstance() { return Registered(tipsInstance, "TipsPanel"); }
void TipsPanel::Awake() { tipsInstance = this; }
void TipsPanel::OnDestroy() { Unregister(tipsInstance, this); }

void TipsPanel::TipsOFF(bool /*handled*/) {
    isActiving = false;
    MyGameManager* flow = MyGameManager::GetInstance();
    if (flow->gameState == GameState::Tips) flow->TurnGameState(GameState::Gaming);
}

void TipsPanel::ShowTip(const std::string& name) { lastTip = name; }

EndPropBuyPanel* EndPropBuyPanel::GetInstance() { return Registered(endPropInstance, "EndPropBuyPanel"); }
void EndPropBuyPanel::Awake() { endPropInstance = this; }
void EndPropBuyPanel::OnDestroy() { Unregister(endPropInstance, this); }

void EndPropBuyPanel::PANEL_ACTIVE_Show(int background, CropAwardType propType) {
    isShowing = true;
    bgIndex = background;
    prop = propType;
}

Harvest1Panel* Harvest1Panel::GetInstance() { return Registered(harvestInstance, "Harvest1Panel"); }
void Harvest1Panel::Awake() { harvestInstance = this; }
void Harvest1Panel::OnDestroy() { Unregister(harvestInstance, this); }

}  // namespace game
