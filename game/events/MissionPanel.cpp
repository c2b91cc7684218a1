/*
 * Showing the panel sets up the mission rows, has MissionManager sort and lock them, and starts
 * two countdowns that each re-invoke themselves after a second. Hiding it cancels both by method
 * name. The close button hides this panel and then opens the pass.
 */
#include "game/events/MissionPanel.h"

#include "engine/time/Clock.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/Mission.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void MissionPanel::Start() {
    if (!closeBtn) return;
    eng::Ref<MissionPanel> self(this);
    closeBtn->onClick.Add([self] {
        if (self) self->CloseBtnClick();
    });
}

void MissionPanel::MISSION_PANEL_ACTIVE(bool b) {
    setPanelActive(missionPanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (!b) {
        CancelInvoke("GetDailyTimer");
        CancelInvoke("GetWeeklyTimer");
        return;
    }
    MissionInit();
    MissionManager* manager = MissionManager::GetInstance();
    manager->WeeklyMissionsSort();
    manager->DailyMissionsCheckLock();
    GetDailyTimer();
    GetWeeklyTimer();
}

void MissionPanel::MissionInit() {
    // Inactive daily rows are skipped; weekly rows are set up whether active or not.
    for (auto& row : dailyMissionItems)
        if (row && row->GetGameObject()->ActiveSelf()) row->MissionInit();
    for (auto& row : weeklyMissionItems)
        if (row) row->MissionInit();
}

// 3725 gives h 1, rest 125 and sec 5, so "1:02:05"; rest below 600 means under ten minutes and
// needs the padding zero. With hoursUnlimited false, 86400 reads "0:00:00"; with it true,
// "24:00:00".
std::string MissionPanel::CountdownText(int s, bool hoursUnlimited) {
    const int h = !hoursUnlimited && s > 86399 ? 0 : s / 3600;
    const int rest = s % 3600, sec = s % 60;
    return std::to_string(h) + ":" + (rest < 600 ? "0" : "") + std::to_string(rest / 60) + (sec < 10 ? ":0" : ":") +
           std::to_string(sec);
}

void MissionPanel::GetDailyTimer() {
    const eng::DateTime now = eng::Clock::Now();
    const int s = MissionManager::TotalSecondDifference(now, now.Date().AddDays(1)) + 1;
    if (dailyText) dailyText->text = CountdownText(s, false);
    // The string must match the name in Declare and in CancelInvoke, or the chain would not run or
    // stop.
    Invoke("GetDailyTimer", 1);
}

void MissionPanel::GetWeeklyTimer() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const eng::DateTime target = player->WeekNum() < 4 ? player->NextWeeklyRefreshTime() : player->NextMonthRefreshTime();
    const int s = MissionManager::TotalSecondDifference(eng::Clock::Now(), target) + 1;
    if (weeklyText) weeklyText->text = CountdownText(s, true);
    Invoke("GetWeeklyTimer", 1);
}

void MissionPanel::CloseBtnClick() {
    MISSION_PANEL_ACTIVE(false);
    if (PassPanel* pass = PassPanel::Get()) pass->PASS_PANEL_ACTIVE(true, false);
}

void MissionPanel::SetPanelScale() {
    if (!bg) return;
    // Width alone drives both axes, keeping proportions: a canvas 2000 wide gives 1.25.
    const float s = InterfaceCtrl::GetInstance()->canvasSize.x / 1600.f;
    bg->GetTransform()->SetLocalScale({s, s, 1});
}

// A new Ref field needs a line here for the visitor to reach it.
void MissionPanel::VisitRefs(eng::RefVisitor& v) {
    v(missionPanel);
    v(closeBtn);
    v(dailyText);
    v(weeklyText);
    v(bg);
    for (auto& r : dailyMissionItems) v(r);
    for (auto& r : weeklyMissionItems) v(r);
}

}  // namespace game
