#include "game/shop/Multi_FuncPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/Date.h"
#include "game/core/data/TaskDate.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

Multi_FuncPanel* Multi_FuncPanel::GetInstance() { return MyUIManager::GetInstance()->GetPanel<Multi_FuncPanel>().Get(); }

void Multi_FuncPanel::Awake() {
    if (!multiFuncPanel) multiFuncPanel = GetComponent<eng::PanelAnimation>();
    watchCount = TaskDate::GetInstance()->WatchVideoCount();
    if (sharePanel) sharePanel->InitAwake();
}

int Multi_FuncPanel::AwardMoneyJudge() {
    const int ticket = static_cast<int>(StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount()));
    return std::max(ticket + 500, 1500);
}

bool Multi_FuncPanel::FreeCoinRewardLimit() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!player->IOSCA22300() && !player->Google_CA_GB_22600()) return false;
    return LevelDate::GetInstance()->OpenLevelCount() <= 120 || Date::GetInstance()->IsFirstPurChase() ||
           player->IsHaveBuySth() || player->FreeCoinChance0Count() < 4;
}

void Multi_FuncPanel::MULTI_FUNC_PANEL_ACTIVE(bool b) {
    isActiving = b;
    setPanelActive(multiFuncPanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (!b) EventQueue::Dequeue();
}

void Multi_FuncPanel::GetWatchVideoMoney() {
    awardMoney = AwardMoneyJudge();
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->StartRoutine(player->GetMoney(awardMoney, player->Money(), true, true, false, 1.5f, false));
}

void Multi_FuncPanel::WatchAward() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (FreeCoinRewardLimit()) player->FreeCoinChance(player->FreeCoinChance() - 1);
    isAwarding = true;
    getMoneyTimer = 1.5f;
    watchCount += 1;
    TaskDate::GetInstance()->WatchVideoCount(watchCount);
    // Paid in the grant itself, so that a quit during the flight keeps the reward.
    GetWatchVideoMoney();
    player->FreeCoinCompleteCount(player->FreeCoinCompleteCount() + 1);
    if (watchCount > 4) {
        watchCount = 0;
        TaskDate::GetInstance()->WatchVideoCount(0);
        player->WildCardCount(player->WildCardCount() + 1);
    }
    StartRoutine(ResetAwarding(3));
}

eng::Routine Multi_FuncPanel::ResetAwarding(float delay) {
    float waited = 0;
    while (isAwarding && waited < delay) {
        co_await eng::NextFrame();
        waited += static_cast<float>(eng::Time::DeltaTime());
    }
    isAwarding = false;
}

eng::Ref<eng::GameObject> Multi_FuncPanel::GenerateRotateMoney(eng::Vector3 pos, eng::GameObject* parent) {
    if (!preRotateMoney) return {};
    auto coin = eng::Instantiate(preRotateMoney, parent ? parent : GetGameObject(), false);
    coin->SetActive(true);
    coin->GetTransform()->SetPosition(pos);
    return coin;
}

}  // namespace game
