// The panel manager's start-up popup rules: which of the sign-in, charity,
// first-purchase and 50/80-sale popups the launch sequence opens, the
// scene-start work they read.
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/core/Timer.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/events/DayManager.h"
#include "game/events/GoldGuidePanel.h"
#include "game/farm/BarnPanel.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Levels count from 1 while the marks are indexed from 0, so level 7 reads marks[6]. A mark of 0
// already counts as reached, a negative one does not. The range tests stand first so that level 0,
// or a level past the end of the list, gives false without touching the list.
bool Reached(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return level >= 1 && level <= marks.Count() && marks[level - 1] >= 0;
}

}  // namespace

void MyUIManager::StartUpWork() {
    if (startUpDone) return;
    // Set before the work rather than after it, so a call that arrives while the steps below are
    // running returns at once.
    startUpDone = true;
    IsTodayMoreDlgShowReset();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // This only ever clears the flag; when neither condition holds, it keeps the value it had.
    if (TaskDate::GetInstance()->IsFiftyEightySale() || player->IsHaveBuySth()) isFiftyEightySaleEffective = false;
    // The gold-pass upsell shows only for grades reached after this start.
    GoldGuidePanel::isShowPanel = player->PassGrade();
    FirstPurPanel::FirstPurInit();
    if (LoadAssetBundle* loader = LoadAssetBundle::GetInstance()) loader->CheckBackgroundABDownload();
}

bool MyUIManager::IsShowBarnPanelAtStart() {
    if (!IsBarnAutoHarvest() || BarnPanel::IsOpen()) return false;
    return PlayerInfo::GetInstance()->BarnTest() > 0;
}

// On a day that is not new nothing is written, so a flag set earlier that day survives a restart.
void MyUIManager::IsTodayMoreDlgShowReset() {
    if (Date::GetInstance()->NewDaySinceLeave("IsTodayMoreDlgShowReset")) TaskDate::GetInstance()->IsTodayMoreDlgShow(false);
}

bool MyUIManager::IsShowSignInPanelAtStart() const {
    if (!DayManager::isUpdate && !DayManager::isReset) return false;
    return Reached(7);
}

// The popup is for a player who cannot pay the ticket of the current open level count and has
// bought nothing. The comparison is strict: with a ticket of 500, a player holding 499 coins
// qualifies and one holding 500 does not.
bool MyUIManager::IsShowCharityPanelAtStart() const {
    if (TaskDate::GetInstance()->IsCharity()) return false;
    PlayerInfo* player = PlayerInfo::GetInstance();
    const float ticket = StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount());
    return ticket > static_cast<float>(player->Money()) && !player->IsHaveBuySth() &&
           !Date::GetInstance()->IsFirstPurChase();
}

// There are two ways in. A started sale needs a timer of at least 10800, so 10799 is refused. A
// sale not yet started needs level 71 reached and a timer outside 0 to 14399, so -1 and 14400 both
// pass.
bool MyUIManager::IsShowFiftyEightySalePanelAtStart() {
    if (FirstPurPanel::IsFirstPurActive()) return false;
    TaskDate* task = TaskDate::GetInstance();
    const int t = Timer::fiftyEightySaleTimer;
    const bool started = task->IsFiftyEightySaleStart();
    if (!(started && t >= 10800)) {
        if (started || !Reached(71)) return false;
        if (t >= 0 && t <= 14399) return false;
    }
    if (task->IsFiftyEightySale()) return false;
    // A query with a side effect: the panel is told whether this is a running sale or a first
    // showing before the caller opens it. The answer is true even when the panel reference is
    // empty.
    if (auto sale = fiftyEightySalePanel())
        sale->whereFifty_Eighty_Sale = started ? WhereFifty_Eighty_sale::auto_ : WhereFifty_Eighty_sale::initial;
    return true;
}

bool MyUIManager::IsShowFirstPurAtStart() const {
    TaskDate* task = TaskDate::GetInstance();
    if (Date::GetInstance()->IsFirstPurChase() || PlayerInfo::GetInstance()->IsHaveBuySth() ||
        !task->IsFourteenShowFirPur() || task->IsFiftyEightySaleStart() || task->IsFirstPurPanelHaveShow())
        return false;
    // The hour is added before the time of day is cut off, so a start from 23:00 on counts as the
    // next day. A start at 23:30 on the 10th gives the 11th and reaches two days on the 13th; one
    // at 22:30 reaches them on the 12th.
    const eng::DateTime from = (task->FirstPurStartTime() + eng::TimeSpan::FromHours(1)).Date();
    const int days = static_cast<int>((eng::Clock::Today() - from).TotalDays());
    if (days < 2) return false;
    // The draw is made anew on each call, so two calls in a row can disagree; ask once per
    // decision and keep the answer.
    return eng::Random::Range(0, 2) == 0;
}

}  // namespace game
