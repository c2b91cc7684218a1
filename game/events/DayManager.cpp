/*
 * Keeps the daily sign-in window: five day cards, rebuilt at each start from a saved position and
 * moved on or reset when the leave time shows a new day. Start loads the saved state and the
 * rewards, builds the cards, and lets IsReset sort the time away before any day work runs.
 * GenerateDay adds every card and saves the number after it, so the saved index stands one past
 * the last card and InitDays can step back five to get the same window again.
 */
#include "game/events/DayManager.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Jsons.h"
#include "game/core/Timer.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

constexpr int kWindow = 5;
constexpr int kTableRows = 28;

// A kind outside the enum, 0 to 8, becomes None, so a bad config value never turns into an invalid
// DayType.
DayType KindOf(int v) { return v >= 0 && v <= 8 ? static_cast<DayType>(v) : DayType::None; }

// A bare card: its title and the picture slots the look fills.
eng::Ref<Day> MakeCard(const std::string& name, eng::Transform* parent) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    dynamic_cast<eng::RectTransform*>(go->GetTransform())->SetSizeDelta({220, 300});
    auto day = go->AddComponent<Day>();
    auto title = eng::GameObject::Create<eng::RectTransform>("text3", go);
    day->text3 = title->AddComponent<eng::Text>();
    day->text3->fontSize = 34;
    day->text3->alignment = eng::TextAnchor::MiddleCenter;
    day->text3->raycastTarget = false;
    return day;
}

}  // namespace

DayManager* DayManager::GetInstance() {
    if (!_instance) _instance = eng::GameObject::Create("DayManager")->AddComponent<DayManager>();
    return _instance.Get();
}

void DayManager::Awake() {
    // A second copy destroys itself and never sets registered, which makes its Start return at
    // once and keeps its OnDestroy from clearing the live instance.
    if (_instance && _instance.Get() != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    _instance = eng::Ref<DayManager>(this);
    registered = true;
}

void DayManager::OnDestroy() {
    if (registered && _instance.Get() == this) _instance = {};
}

void DayManager::Start() {
    if (!registered) return;
    TaskDate* task = TaskDate::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    isCanCollect = task->IsCanCollect();
    signInDayCount = task->CollectDayCount();
    // The order matters: GenerateDay, called from InitDays, reads prices, and the day work below
    // needs both the cards and the flags that IsReset sets.
    GetPrice();
    InitDays();
    IsReset();
    // The day work runs once per saved leave time, so a reload of the scene on
    // the same date repeats none of it.
    if (!newDayDue) return;
    newDayDue = false;
    // One or the other, since ResetDay ends with its own UpdateDay; running both could move the
    // window twice. The daily counters below are renewed in either case.
    if (isReset) {
        ResetDay();
    } else if (isUpdate) {
        UpdateDay();
    }
    player->FreeCoinChance(5);
    player->FreeCoinCompleteCount(0);
    IsTodayFristWinReset();
    IsGiftLevelListReset();
    IsDiscountTimesReset();
}

namespace {

// The hub, made on first use; none where no template is registered.
Multi_FuncPanel* Hub() { return Multi_FuncPanel::GetInstance(); }

}  // namespace

eng::Transform* DayManager::contain() {
    if (Multi_FuncPanel* hub = Hub(); hub && hub->contain) return hub->contain->GetTransform();
    return GetTransform();
}

Day* DayManager::bigDay() {
    if (Multi_FuncPanel* hub = Hub(); hub && hub->bigDay) return hub->bigDay.Get();
    if (!ownBigDay) {
        ownBigDay = MakeCard("BigPrice", GetTransform());
        ownBigDay->GetGameObject()->SetTag("BigPrice");
    }
    return ownBigDay.Get();
}

void DayManager::GetPrice() {
    prices.clear();
    const SignInConfig config = Jsons::GetInstance()->ReadSignInConfigJson();
    for (const auto& row : config.objs) {
        Reward r;
        if (row.prices.Count() >= 1) {
            r.type = KindOf(row.prices[0].dayTypes);
            r.count = row.prices[0].count;
        }
        // The second reward is read when the row has exactly two prices; otherwise type2 and
        // count2 keep the defaults of Reward.
        if (row.prices.Count() == 2) {
            r.type2 = KindOf(row.prices[1].dayTypes);
            r.count2 = row.prices[1].count;
        }
        prices.push_back(r);
    }
    // A wrong row count is logged and the run goes on; GenerateDay checks each row index, so a
    // card without a row keeps the reward fields it was created with.
    if (static_cast<int>(prices.size()) != kTableRows)
        eng::Log::Warning("dailyBonusConfig has " + std::to_string(prices.size()) + " rows, not 28");
}

// Days 1 to 28 map to rows 0 to 27, and later days repeat the last week: day 29 gives row 21, day
// 34 gives 26 and day 35 gives 27. A num below 1 gives a negative row, which GenerateDay rejects.
int DayManager::RowOf(int num) {
    if (num <= kTableRows) return num - 1;
    return num % 7 == 0 ? 27 : 20 + num % 7;
}

void DayManager::InitDays() {
    TaskDate* task = TaskDate::GetInstance();
    // The saved index is one past the last card: 8 gives 3, so the window is days 3 to 7.
    dayGenIndex = task->FinalDayIndex() - kWindow;
    if (dayGenIndex <= 0) {
        // A damaged or missing window start: a fresh run from day 1.
        task->completeDayList.Clear();
        task->SaveDayCompList();
        dayGenIndex = 1;
        signInDayCount = 0;
    }
    for (auto& d : days)
        if (d) eng::Destroy(d->GetGameObject());
    days.clear();
    for (int i = 0; i < kWindow; ++i) GenerateDay();
    // A reward still open from an earlier run is offered again on the first uncollected card, even
    // when no new day has begun.
    if (isCanCollect)
        for (auto& d : days)
            if (d && !d->isCollected) {
                d->SetDayCanCollect();
                break;
            }
}

eng::Ref<Day> DayManager::GenerateDay() {
    eng::Ref<Day> day;
    if (preDay) {
        auto go = eng::Instantiate(preDay->GetGameObject(), contain());
        go->SetActive(true);
        day = go->GetComponent<Day>();
    } else if (eng::Templates::Has("preDay")) {
        auto go = eng::Templates::Instantiate("preDay", contain());
        go->SetName("Day");
        day = go->GetComponent<Day>();
    } else {
        day = MakeCard("Day", contain());
    }
    days.push_back(day);
    TaskDate* task = TaskDate::GetInstance();
    day->num = dayGenIndex++;
    // Saved with every card, so a restart finds the window where it was left.
    task->FinalDayIndex(dayGenIndex);
    const int row = RowOf(day->num);
    if (row >= 0 && row < static_cast<int>(prices.size())) {
        const Reward& r = prices[static_cast<size_t>(row)];
        day->type = r.type;
        day->count = r.count;
        day->type2 = r.type2;
        day->count2 = r.count2;
    }
    // Needs num and the reward fields set above, since it draws from them.
    day->SetDayInfo();
    // Restores isCollected on a rebuilt card, which CollectDayCount and the search for the next
    // open card depend on.
    if (task->completeDayList.Contains(day->num)) day->SetDayCollected();
    return day;
}

// Counts the cards now in the window, not the length of the whole run.
int DayManager::CollectDayCount() const {
    int n = 0;
    for (const auto& d : days) n += d && d->isCollected ? 1 : 0;
    return n;
}

void DayManager::UpdateDay() {
    // The window slides by one card once two or more are collected, so a collected card stays in
    // front. With days 1 to 5 and 1 and 2 collected, day 6 is added, day 1 goes and day 3 becomes
    // collectable.
    if (CollectDayCount() > 1) {
        GenerateDay();
        if (days.front()) eng::Destroy(days.front()->GetGameObject());
        days.erase(days.begin());
    }
    Day* target = nullptr;
    for (auto& d : days)
        if (d && !d->isCollected) {
            target = d.Get();
            break;
        }
    if (!target && !days.empty()) target = days.front().Get();
    if (target) target->SetDayCanCollect();
    // Redrawn after the slide because its number follows the last card: when that becomes day 7,
    // the preview moves on to 14.
    bigDay()->SetDayInfo();
}

void DayManager::ResetDay() {
    TaskDate* task = TaskDate::GetInstance();
    // Cleared before the cards are made, or GenerateDay would mark the new days 1 to 5 as
    // collected from the old run.
    task->completeDayList.Clear();
    task->SaveDayCompList();
    dayGenIndex = 1;
    signInDayCount = 0;
    for (auto& d : days)
        if (d) eng::Destroy(d->GetGameObject());
    days.clear();
    for (int i = 0; i < kWindow; ++i) GenerateDay();
    UpdateDay();
}

void DayManager::UpdateDayTitle() {
    for (auto& d : days)
        if (d) d->SetDayInfo();
    bigDay()->SetDayInfo();
}

void DayManager::IsReset() {
    Date* date = Date::GetInstance();
    TaskDate* task = TaskDate::GetInstance();
    // Saturated at INT32_MAX: a leave time never saved reads as long ago.
    leaveGameTimeCount = Timer::timer(date->leaveGameTime, eng::Clock::Now());
    const int64_t e = leaveGameTimeCount;
    const int64_t L = date->LeaveGameSecondCount();
    // Two limits split the time away. With L = 3600, up to 3600 seconds sets neither flag, 3601 to
    // 90000 sets isUpdate, and 90001 or more sets isReset.
    isReset = e > L + 86400;
    isUpdate = L < e && e <= L + 86400;
    // The flags alone do not start the day work; NewDaySinceLeave must agree too, and it is asked
    // only when one of them is set.
    if ((isReset || isUpdate) && date->NewDaySinceLeave("DayManager")) {
        newDayDue = true;
        task->IsTodayCollectSignInDouble(false);
    }
    if (MyUIManager::GetInstance()->IsExist<Multi_FuncPanel>())
        if (auto page = Multi_FuncPanel::GetInstance()->signInPanel; page && page->cheng2Image)
            page->cheng2Image->GetGameObject()->SetActive(task->IsTodayCollectSignInDouble());
}

void DayManager::IsTodayFristWinReset() {
    TaskDate* task = TaskDate::GetInstance();
    if (!task->IsTodayFristWin()) task->IsTodayFristWin(true);
}

void DayManager::IsGiftLevelListReset() {
    TaskDate* task = TaskDate::GetInstance();
    task->GiftLevelIndexList.Clear();
    DataFile::Save("GiftLevelIndexList", task->GiftLevelIndexList);
}

void DayManager::IsDiscountTimesReset() { TaskDate::GetInstance()->DiscountTimes(0); }

void DayManager::VisitRefs(eng::RefVisitor& v) {
    v(preDay);
    v(collectDay);
    for (auto& d : days) v(d);
    v(ownBigDay);
}

}  // namespace game
