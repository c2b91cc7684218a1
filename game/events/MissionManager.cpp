/*
 * Keeps the pass season in step with the calendar and holds the mission progress maps. Start loads
 * the saved maps once the pass is reached, then MissionManagerInit opens counting, checks the
 * dates and sets a timer for the next midnight. IsRefreshPass compares the present time with dates
 * kept in PlayerInfo and picks a monthly, weekly or daily renewal, the widest first. Each renewal
 * redraws its missions and then saves the maps with the pass points and grade.
 */
#include "game/events/MissionManager.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/MissionPanel.h"
#include "game/events/PassPanel.h"
#include "game/events/WaitTimeManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

MissionManager* MissionManager::GetInstance() {
    if (!_instance) _instance = eng::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
    return _instance.Get();
}

void MissionManager::Report(MissionsType type) {
    // Unlike GetInstance, a report does not create the manager; with none present it is dropped.
    if (!_instance) return;
    auto& delegate = _instance->missionValueChangeDelegare;
    if (delegate.HasListeners()) delegate.Invoke(type);
}

void MissionManager::Awake() {
    // The rejected duplicate keeps registered false, so its Start and OnDestroy leave the shared
    // instance and the saved data alone.
    if (_instance && _instance.Get() != this) {
        // A second manager in the scene: the registered one stays.
        eng::Destroy(GetGameObject());
        return;
    }
    _instance = eng::Ref<MissionManager>(this);
    registered = true;
}

void MissionManager::Start() {
    if (!registered || !IsPassReached()) return;
    // The order matters: the maps must be loaded before MissionManagerInit, whose date check may
    // redraw and save them.
    InitMissionData();
    LoadMissionData();
    MissionManagerInit();
}

void MissionManager::OnDestroy() {
    if (!registered) return;
    WaitTimeManager::StopTimer(timerRoutine);
    if (_instance.Get() == this) _instance = {};
}

bool MissionManager::IsPassReached() {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Index 75 is the 76th level, and the count is tested first so the list is not read past its
    // end.
    return marks.Count() > 75 && marks[75] >= 0;
}

void MissionManager::InitMissionData() {
    DataFile::SaveIfAbsent("dailyMissions", eng::Dictionary<int, int>{});
    DataFile::SaveIfAbsent("weeklyMissions", eng::Dictionary<int, int>{});
}

void MissionManager::MissionManagerInit() {
    isOpen = true;
    // The date check precedes the panel's MissionInit, so the rows are shown from missions already
    // renewed.
    IsRefreshPass();
    if (auto panel = MyUIManager::GetInstance()->GetPanel<MissionPanel>()) panel->MissionInit();
    const eng::DateTime now = eng::Clock::Now();
    // The extra second in the difference puts the check past midnight: at 23:59:50 it gives 11
    // seconds, so the check falls at 00:00:01 on the new date.
    const int seconds = TotalSecondDifference(now, now.Date().AddDays(1));
    eng::Ref<MissionManager> self(this);
    // A repeated call would otherwise leave the earlier timer running beside the new one.
    WaitTimeManager::StopTimer(timerRoutine);
    timerRoutine = WaitTimeManager::StartTimer(static_cast<float>(seconds), [self] {
        if (self) self->IsRefreshPass();
    });
}

void MissionManager::IsRefreshPass() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const eng::DateTime now = eng::Clock::Now();
    // Once the season is over, the full renewal runs here only while the missions panel is
    // showing. The flag is set either way, and the week and day tests are skipped.
    if (now > player->NextMonthRefreshTime()) {
        auto ui = MyUIManager::GetInstance();
        if (ui->IsExist<MissionPanel>() && ui->GetPanel<MissionPanel>()->isActiving) RefreshMissionsAll();
        isRefreshAll = true;
        PassPanel::oneDayTimer = false;
        return;
    }
    const int days = DaysDifference(player->PassStartTime(), now);
    // WeekNum counts from 1. In a season begun on the 1st, the 7th gives 6 / 7 = 0 and stays in
    // week 1, while the 8th gives 7 / 7 = 1 and starts week 2. The weekly renewal also redraws the
    // daily missions, hence the else.
    if (days / 7 >= player->WeekNum())
        RefreshMissionsWeekly();
    else if (now.Day() > player->DayNum())
        RefreshMissionsDaily();
    // True when less than one whole day is left in the season.
    PassPanel::oneDayTimer = DaysDifference(now, player->NextMonthRefreshTime()) == 0;
}

void MissionManager::RefreshMissionsDaily() {
    RefreshDailyMissions();
    SaveMissionData();
    // Recording the day keeps later checks on the same date from redrawing the daily missions.
    PlayerInfo::GetInstance()->DayNum(eng::Clock::Now().Day());
}

// WeekNum, DayNum and the next weekly refresh from today's date.
void MissionManager::SetWeekFromNow() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const eng::DateTime now = eng::Clock::Now();
    player->WeekNum(DaysDifference(player->PassStartTime(), now) / 7 + 1);
    player->DayNum(now.Day());
    // Relies on the season starting on the 1st. On the 10th, WeekNum is 9 / 7 + 1 = 2, and 14 - 10
    // + 1 = 5 days on is the 15th, the first day of week 3.
    player->NextWeeklyRefreshTime(now.Date().AddDays(player->WeekNum() * 7 - player->DayNum() + 1));
}

void MissionManager::RefreshMissionsWeekly() {
    // Must come first, because AddWeeklyMissions works out how many rows to add from WeekNum.
    // Earlier weekly missions keep their progress.
    SetWeekFromNow();
    RefreshDailyMissions();
    AddWeeklyMissions();
    SaveMissionData();
}

void MissionManager::RefreshMissionsAll() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->RefreshPassData();
    const eng::DateTime today = eng::Clock::Now().Date();
    // Goes back to the first of the month: on the 17th it subtracts 16 days. SetWeekFromNow counts
    // from this date, so it has to follow.
    player->PassStartTime(today.AddDays(-(today.Day() - 1)));
    player->NextMonthRefreshTime(player->PassStartTime().AddMonths(1));
    SetWeekFromNow();
    player->IsBuyPass(false);
    AlbumCtrl* album = AlbumCtrl::Instance();
    if (album && album->IsAlbumFeatureEnabled()) {
        if (auto* pass = PassPanel::Get()) pass->ActiveAlbumPass();
    } else {
        player->IsPassRewardAdjustment(1);
    }
    RefreshMissionAward();
    RefreshDailyMissions();
    // Cuts the weekly list back to three rows before the next call adds those owed for later
    // weeks; a renewal in week 3 ends with nine when every draw succeeds.
    RefreshWeeklyMissions();
    AddWeeklyMissions();
    SaveMissionData();
    if (auto* pass = PassPanel::Get()) pass->IsCanGetMissionAward();
    // Moves the upsell's starting point to the renewed grade, so grades reached last season do not
    // hold it back.
    GoldGuidePanel::isShowPanel = player->PassGrade();
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->GoldPassUI(false);
}

void MissionManager::SaveMissionData() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    DataFile::Save("dailyMissions", dailyMissions);
    DataFile::Save("weeklyMissions", weeklyMissions);
    DataFile::Save("ptsCount", player->PtsCount());
    DataFile::Save("passGrade", player->PassGrade());
}

void MissionManager::RefreshMissionAward() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Clearing first keeps the list at exactly 60 flags however often it is reset.
    player->IsMissionAwardGot.Clear();
    for (int i = 0; i < 60; ++i) player->IsMissionAwardGot.Add(false);
    player->SaveIsMissionAwardGot();
}

// Updates the display and the collectable rewards; IsBuyPass is not set here.
void MissionManager::PurchaseGoldSucceed() {
    auto ui = MyUIManager::GetInstance();
    if (auto pass = ui->GetPanel<PassPanel>()) {
        if (pass->buyBtn) pass->buyBtn->SetActive(false);
        if (pass->NoBuyGoldText) pass->NoBuyGoldText->SetActive(false);
        if (pass->goldBanner) pass->goldBanner->SetActive(true);
    }
    if (auto hub = ui->mainPanel) hub->GoldPassUI(true);
    if (auto* pass = PassPanel::Get()) pass->IsCanGetMissionAward();
}

namespace {

// Whole seconds of the span; the span of two valid dates always fits 64 bits.
int64_t SpanSeconds(eng::DateTime pre, eng::DateTime last) {
    return (last - pre).Ticks() / eng::TimeSpan::TicksPerSecond;
}

}  // namespace

int MissionManager::TotalSecondDifference(eng::DateTime pre, eng::DateTime last) {
    const int64_t seconds = SpanSeconds(pre, last) + 1;
    // A total outside the int range, in either direction, comes back as INT32_MIN + 1.
    if (seconds > INT32_MAX || seconds < INT32_MIN) return INT32_MIN + 1;
    return static_cast<int>(seconds);
}

// Counts whole elapsed days, not date changes: noon to 11:00 the next day is 0.
int MissionManager::DaysDifference(eng::DateTime pre, eng::DateTime last) { return (last - pre).Days(); }
int MissionManager::HoursDifference(eng::DateTime pre, eng::DateTime last) { return (last - pre).Hours(); }
int MissionManager::MinuteDifference(eng::DateTime pre, eng::DateTime last) { return (last - pre).Minutes(); }
int MissionManager::SecondDifference(eng::DateTime pre, eng::DateTime last) { return (last - pre).Seconds(); }

}  // namespace game
