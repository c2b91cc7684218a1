/*
 * Works out what a harvest is worth, decides whether the video speed-up is offered, and carries
 * out the collection. HarvestMoneyAccount leaves the total and the per-crop coins on the panel,
 * where GetHarvestMoney and the floating lines later read them. CollectBtnClick is the centre: it
 * starts the animations, restarts the hour, credits the coins and closes the panel. HarvestSpeedUp
 * sets up the halved hour and then goes through the same collection.
 */
#include "game/farm/Harvest2Panel.h"

#include "engine/time/Clock.h"
#include "game/core/Ctrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/farm/CropManager.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/HarvestUpgradePanel.h"
#include "game/play/map/Level.h"
#include "game/play/rules/PropCtrl.h"
#include "game/services/Notification.h"
#include "game/shop/ADManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/TipsPanel.h"

namespace game {

// With crops 0 and 1 open and multipliers 1 and 3, the total is 2000 + 50 + 150 = 2200, or 3000 +
// 75 + 225 = 3300 with the upgrade. Without a panel the sum is still returned, just not kept.
int Harvest2Panel::HarvestMoneyAccount() {
    const bool upgraded = PlayerInfo::GetInstance()->isHarvestUpgrade;
    int amount = upgraded ? 3000 : 2000;
    Harvest2Panel* panel = Current();
    if (panel) panel->harversMoney.Clear();
    const auto& open = CropManager::GetInstance()->IsHaveOpenCrop;
    for (int k = 0; k < open.Count() && open[k]; ++k) {
        const int coins = FertileFieldCtrl::GetInstance()->FieldAllLevelCompleteMultiple(k) * (upgraded ? 75 : 50);
        if (panel) panel->harversMoney.Set(k, coins);
        amount += coins;
    }
    if (panel) panel->harvestMoney = amount;
    return amount;
}

bool Harvest2Panel::IsShowAD() {
    // The new-day question is asked only while no offer stands, and a yes turns the flag on until
    // HarvestSpeedUp uses it.
    TaskDate* task = TaskDate::GetInstance();
    if (!task->IsTodayFristHarvest() && Date::GetInstance()->NewDaySinceLeave("harvestSpeedUpOffer"))
        task->IsTodayFristHarvest(true);
    Ctrl* hub = Ctrl::GetInstance();
    // A missing hub or ad manager counts as having no ads, so nothing is offered.
    const bool noAds = !hub || !hub->adManager || hub->adManager->thereIsNoAds;
    return task->IsTodayFristHarvest() && Date::GetInstance()->isCanWatchAd() && !noAds &&
           PlayerInfo::GetInstance()->harvestAddition == 0;
}

void Harvest2Panel::CollectBtnClick() {
    if (!isShowComplete) return;
    // Cleared for each collection; otherwise GetHarvestMoney would take the coins for already
    // credited and return.
    isHarvestingMoney = false;
    HarvestMoneyTextAni();
    HarvestAnim();
    tempTimer = 1.5f;
    tempTimerLeftCrop = 2;

    CropManager* crops = CropManager::GetInstance();
    crops->timeToHarvest = false;
    crops->isCanHarvest = false;
    TaskDate::GetInstance()->HarvestTimer(eng::Clock::Now());
    crops->IsCanHarvest(false);
    // The coins go in with the restarted hour, so a quit before the flights land loses nothing.
    GetHarvestMoney();

    PlayerInfo* player = PlayerInfo::GetInstance();
    player->HarvestCount(player->HarvestCount() + 1);
    // The count already includes this harvest, so the upgrade offer can first appear on the fifth.
    // The guide tip goes first, and while it applies the offer is held back.
    if (!TaskDate::GetInstance()->isTipsNextLevelComplete && Level::SavedMark(6) <= 0) {
        TipsPanel::GetInstance()->Invoke("CropMasterOpenGuideTips", 2);
    } else if (player->IOSCA22300() && !player->isHarvestUpgrade && player->HarvestCount() >= 5) {
        HarvestUpgradePanel* offer = HarvestUpgradePanel::GetInstance();
        offer->PANEL_ACTIVE(true);
        if (backEntrance) {
            // The way back is handed to the offer before this panel closes, so that the offer and
            // not this closing returns to the entry dialog.
            backEntrance = false;
            offer->backEntrance = true;
        }
    }

    HARVEST2_PANEL_ACTIVE(false);
    if (Notification* reminders = Notification::GetInstance()) reminders->Cancel(reminders->harvestID);

    PropCtrl* props = PropCtrl::GetInstance();
    // Done before the clock text is chosen, because that text depends on the speed-up: 29:59 with
    // either kind of halving, 59:59 otherwise.
    if (crops->HarvestSpeedUpHandle() >= 7200 && !props->IsDaoJuHarvestSpeedUp()) crops->TurnOffSpeedUp();
    if (auto ui = MyUIManager::GetInstance(); ui && ui->mainPanel && ui->mainPanel->harvestTimeText)
        ui->mainPanel->harvestTimeText->text = crops->isHalfTime || props->isDaoJuHarvestSpeedUp ? "29:59" : "59:59";
    MissionManager::Report(MissionsType::harvestTwice);
}

void Harvest2Panel::GetHarvestMoney() {
    if (isHarvestingMoney) return;
    // Set before paying, so a coin icon that lands later finds the harvest credited.
    isHarvestingMoney = true;
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int amount = player->harvestAddition > 0 ? harvestMoneyAddition : harvestMoney;
    StartRoutine(player->GetMoney(amount, player->Money(), true, true, false, 0, false));
    player->HarvestMoney(player->HarvestMoney() + amount);
}

void Harvest2Panel::HarvestSpeedUp() {
    eng::Log::Info("Harvest2Panel::HarvestSpeedUp");
    TaskDate* task = TaskDate::GetInstance();
    task->IsTodayFristHarvest(false);
    task->HarvestSpeedUpTime(eng::Clock::Now());
    // The half-hour flag has to be set before the collection, which reads it for the clock text.
    CropManager::GetInstance()->isHalfTime = true;
    CollectBtnClick();
    HarvestSpeedUpAni();
}

}  // namespace game
