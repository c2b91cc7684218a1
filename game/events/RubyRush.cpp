/*
 * Runs a five-day gem race, Friday to Tuesday, between the player and 29 simulated rivals. The
 * season lives in static state: LoadData restores it, NewSeason draws it afresh, and UpdateBtn
 * renews it when a finished season holds no gems. Rivals have no timer of their own; they catch up
 * with the clock when GetRankNew builds the board. The board is a sorted list of pointers into
 * that static state, and the player's place in it decides the reward.
 */
#include "game/events/RubyRush.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/app/Resources.h"
#include "engine/json/Json.h"
#include "engine/json/JsonFields.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "engine/text/SpanFormat.h"
#include "engine/time/Clock.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

// The stored form of a rival: the date-time as its ticks.
struct GemRobtRecord {
    std::string name;
    int gems = 0;
    // A list rather than a fixed array, so a save with fewer or more days can still be read.
    std::vector<int> dayGems;
    int64_t updateTime = 0;
};
ENG_JSON_FIELDS(GemRobtRecord, name, gems, dayGems, updateTime)

namespace {

std::string L(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

// LoadData and SaveData share this key, RubyRushRobt0 to RubyRushRobt28, one record per rival.
std::string RobtKey(int i) { return "RubyRushRobt" + std::to_string(i); }

GemRobtRecord ToRecord(const GemRobt& r) {
    return {r.name, r.gems, std::vector<int>(r.dayGems.begin(), r.dayGems.end()), r.updateTime.Ticks()};
}

// Takes over what fits: surplus days are dropped, absent ones keep their default, and ticks
// outside the DateTime range are ignored instead of being converted.
GemRobt FromRecord(const GemRobtRecord& rec) {
    GemRobt r;
    r.name = rec.name;
    r.gems = rec.gems;
    for (size_t k = 0; k < r.dayGems.size() && k < rec.dayGems.size(); ++k) r.dayGems[k] = rec.dayGems[k];
    if (rec.updateTime >= 0 && rec.updateTime <= eng::DateTime::MaxTicks) r.updateTime = eng::DateTime::FromTicks(rec.updateTime);
    return r;
}

// The rival name table: groups of names, flattened in file order.
struct RivalNameGroup {
    std::string group;
    std::vector<std::string> names;
};
struct RivalNames {
    std::vector<RivalNameGroup> groups;
};
ENG_JSON_FIELDS(RivalNameGroup, group, names)
ENG_JSON_FIELDS(RivalNames, groups)

}  // namespace

// Boards hold pointers into this array, so its elements must keep their addresses. Writing a new
// rival into a slot also changes what an older board shows.
std::array<GemRobt, 29>& RubyRush::robts() {
    static std::array<GemRobt, 29> all;
    return all;
}

// Reads the table once per run. A failed read is kept too, as an empty list, and GetRobtName then
// answers with empty names; a wrong count is logged but the names are still used.
const std::vector<std::string>& RubyRush::robtNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        auto asset = eng::Resources::Load<eng::TextAsset>("rivalNames");
        if (!asset) {
            eng::Log::Error("Resource rivalNames is missing");
            return out;
        }
        RivalNames table;
        std::string error;
        if (!eng::json::FromJson(asset->Text(), table, &error)) {
            eng::Log::Error("Resource rivalNames cannot be read: " + error);
            return out;
        }
        for (const auto& g : table.groups) out.insert(out.end(), g.names.begin(), g.names.end());
        if (static_cast<int>(out.size()) != kNameCount)
            eng::Log::Error("Resource rivalNames has " + std::to_string(out.size()) + " names, not 825");
        return out;
    }();
    return names;
}

void RubyRush::OpenStart(bool value) {
    openStart = value;
    DataFile::Save("RubyRushOpenStart", openStart);
}

void RubyRush::Gems(int value) {
    gems = value;
    DataFile::Save("RubyRushGems", gems);
}

void RubyRush::WinningStreak(int value) {
    // The streak stops growing at 5, and the capped value is what gets saved.
    winningStreak = std::min(value, 5);
    DataFile::Save("RubyRushWinningStreak", winningStreak);
}

void RubyRush::LoadData() {
    startTime = DataFile::Load<eng::DateTime>("RubyRushStartTime", eng::DateTime::MinValue);
    gems = DataFile::Load<int>("RubyRushGems", 0);
    openStart = DataFile::Load<bool>("RubyRushOpenStart", false);
    winningStreak = DataFile::Load<int>("RubyRushWinningStreak", 0);
    for (int i = 0; i < 29; ++i)
        robts()[static_cast<size_t>(i)] = FromRecord(DataFile::Load<GemRobtRecord>(RobtKey(i), GemRobtRecord{}));
    robtNameIndex = DataFile::Load<int>("RubyRushRobtNameIndex", 0);
    // The rivals must be loaded by now. The rank is taken without advancing them, so the first
    // GetRankNew compares the current reward with the one that stood at the last save.
    if (gems <= 0) {
        _reward = 0;
    } else {
        std::vector<IPlayer*> rank;
        int playerIndex = 0;
        GetRank(rank, playerIndex);
        _reward = PlayerIndex2Reward(playerIndex);
    }
}

// Writes what the setters do not: the start time, the rivals and the position in the name table.
// Gems, streak and the open mark are saved by their setters at once.
void RubyRush::SaveData() {
    DataFile::Save("RubyRushStartTime", startTime);
    for (int i = 0; i < 29; ++i) DataFile::Save(RobtKey(i), ToRecord(robts()[static_cast<size_t>(i)]));
    DataFile::Save("RubyRushRobtNameIndex", robtNameIndex);
}

// Resets the player's progress, sets the season's Friday and draws all 29 rivals, the strongest
// first.
void RubyRush::NewSeason() {
    OpenStart(false);
    Gems(0);
    WinningStreak(0);
    stageReward = 0;
    _reward = 0;
    const eng::DateTime today = eng::Clock::Today();
    // Days from today to the season's Friday, by weekday (Sunday first).
    static constexpr int kToFriday[7] = {-2, -3, -4, 2, 1, 0, -1};
    startTime = today.AddDays(kToFriday[static_cast<int>(today.GetDayOfWeek())]);

    // Strength classes: daily draw bounds (times 10 gems).
    struct Bounds {
        int low, high;
    };
    // The strongest class plans 500 to 700 gems a day, the weakest 20 to 80.
    static constexpr Bounds kClass[7] = {{50, 70}, {40, 60}, {30, 50}, {20, 40}, {10, 30}, {5, 11}, {2, 8}};
    std::vector<int> pool;
    for (int h = 0; h < 29; ++h) pool.push_back(h);
    // The last index of each class; classes 4 and 5 draw their sizes as they start,
    // class 6 draws its end once class 5 is complete.
    int cls = 0, classEnd = 1;
    // Counting cls from 0, classes 0 to 2 hold two rivals each. With draws of 3, 4 and 22 the rest
    // are 6 to 8, 9 to 12, 13 to 22 and 23 to 28.
    for (int i = 0; i < 29; ++i) {
        if (i > classEnd) {
            ++cls;
            if (cls <= 2) classEnd = i + 1;
            else if (cls == 3) classEnd = i + eng::Random::RangeInclusive(2, 4) - 1;
            else if (cls == 4) classEnd = i + eng::Random::RangeInclusive(3, 5) - 1;
            else if (cls == 5) classEnd = eng::Random::RangeInclusive(21, 23);
            else classEnd = 28;
        }
        GemRobt robt;
        // Each slot is taken out once drawn, which spreads the joins over the first hours instead
        // of bunching them.
        const size_t pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())));
        const int h = pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        const int d = eng::Random::RangeInclusive(-20, 19);
        // Slots are 12 minutes apart with a random shift. The earliest join is 0 + (-20) + 20 = 0
        // minutes after the start, never before it, and the latest 336 + 19 + 20 = 375 minutes.
        const eng::DateTime join = startTime + eng::TimeSpan::FromMinutes(12 * h + d + 20);
        const std::string name = GetRobtName();
        robt.Init(name, kClass[cls].low, kClass[cls].high, join);
        robts()[static_cast<size_t>(i)] = robt;
    }
}

// Days() counts whole days, so the fifth day still runs and the season ends exactly 5 days after
// its start. The start instant itself still counts as CountDown, which covers the last 24 hours
// before the season.
RubyRush::State RubyRush::Time2State() {
    const eng::TimeSpan s = eng::Clock::Now() - startTime;
    if (s.Days() > 4) return State::End;
    if (s.Ticks() > 0) return State::Runing;
    if (s > -eng::TimeSpan::FromDays(1)) return State::CountDown;
    return State::UnShow;
}

int RubyRush::Year() { return startTime.Year(); }

// Numbers the weeks of the year from 1: a start on day 10 gives 10 / 7 + 1 = 2, and the Friday
// after it 3.
int RubyRush::Season() { return startTime.DayOfYear() / 7 + 1; }

std::string RubyRush::TimerStr() {
    if (Time2State() != State::Runing) return L("Ended");
    // With 2 days, 3 hours, 4 minutes and 5 seconds left the text is 2d03:04:05.
    const eng::TimeSpan r = startTime + eng::TimeSpan::FromDays(5) - eng::Clock::Now();
    return eng::text::Format("{0}d{1}", r.Days(), eng::text::SpanFormat(r, "hh\\:mm\\:ss"));
}

// Sets the hub's button from the season state and renews the season where that is due. Without a
// hub nothing is shown, but the renewal still happens.
void RubyRush::UpdateBtn() {
    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    auto show = [hub](bool on, const std::string& text) {
        if (!hub) return;
        if (hub->rubyRushBtn) hub->rubyRushBtn->SetActive(on);
        if (on && hub->rubyRushText) hub->rubyRushText->text = text;
    };
    if (PlayerInfo::GetInstance()->RubyRushGroup() != "A") {
        show(false, "");
        return;
    }
    const eng::DateTime now = eng::Clock::Now();
    switch (Time2State()) {
        case State::Runing: {
            const eng::TimeSpan left = startTime + eng::TimeSpan::FromDays(5) - now;
            show(true, eng::text::Format(L("Ends in {0}d{1}h"), left.Days(), left.Hours()));
            return;
        }
        case State::End:
            if (gems <= 0) {
                NewSeason();
                // Runs once more and no further: the gems are now 0 and the new start lies at most
                // 4 days back, so this branch is not reached again.
                UpdateBtn();
                return;
            }
            if ((now - startTime).Days() > 11)
                show(true, eng::text::Format(L("Ends in {0} Season {1}"), Year(), Season()));
            else
                show(true, L("Ended"));
            return;
        case State::UnShow:
        case State::CountDown:
            // Gems before the season's start: the clock went back, and the season is renewed.
            if (gems > 0) {
                NewSeason();
                UpdateBtn();
                return;
            }
            if (Time2State() == State::UnShow)
                show(false, "");
            else
                show(true, eng::text::Format(L("Starts in {0}h"), (startTime - now).Hours()));
            return;
    }
}

// Keeps the list in falling order and puts the entry ahead of equals: 300 goes into 500, 300, 0 at
// index 1. Whoever is inserted later wins a tie.
void RubyRush::Insert(IPlayer* entry, std::vector<IPlayer*>& rank) {
    const int own = entry->Gems();
    auto at = std::find_if(rank.begin(), rank.end(), [own](const IPlayer* p) { return p->Gems() <= own; });
    rank.insert(at, entry);
}

namespace {

// Rebuilds the list from nothing. Rivals without gems go to the back, the others are sorted in,
// and the player comes last and therefore stands ahead of rivals with equal gems. The index counts
// from 0.
void BuildBoard(std::vector<RubyRush::IPlayer*>& rank, int& playerIndex, bool advance) {
    rank.clear();
    for (GemRobt& r : RubyRush::robts()) {
        if (advance) r.UpdateGems(RubyRush::startTime);
        if (r.gems <= 0)
            rank.push_back(&r);
        else
            RubyRush::Insert(&r, rank);
    }
    RubyRush::Insert(&RubyRush::player, rank);
    playerIndex = static_cast<int>(std::find(rank.begin(), rank.end(), &RubyRush::player) - rank.begin());
}

}  // namespace

// Advances the rivals, then reports whether the reward changed, up or down. A move from index 3 to
// 4 stays at 8000 and returns false; from 2 to 3 it falls from 15000 to 8000 and returns true.
bool RubyRush::GetRankNew(std::vector<IPlayer*>& rank, int& playerIndex) {
    BuildBoard(rank, playerIndex, true);
    const int reward = PlayerIndex2Reward(playerIndex);
    if (reward == _reward) return false;
    _reward = reward;
    return true;
}

void RubyRush::GetRank(std::vector<IPlayer*>& rank, int& playerIndex) { BuildBoard(rank, playerIndex, false); }

int RubyRush::PlayerIndex2Reward(int index) {
    if (index == 0) return 50000;
    if (index == 1) return 30000;
    if (index == 2) return 15000;
    if (index >= 3 && index <= 5) return 8000;
    if (index >= 6 && index <= 9) return 4000;
    return 0;
}

// Marks a stage only when the latest gain crossed it, so gems must already include that gain. With
// 650 gems and Add() of 100, the 550 before lie under 600 and stage 1 is set; at 750 it is not set
// again. A gain across two stages marks the higher one.
void RubyRush::UpdateStageReward() {
    const int stage = gems >= 1800 ? 3 : gems >= 1200 ? 2 : gems >= 600 ? 1 : 0;
    if (stage == 0) return;
    if (gems - Add() < 600 * stage) stageReward = stage;
}

std::string RubyRush::GetRobtName() {
    // Steps of 1 to 26 keep the names of a season at different places in the table: 28 steps span
    // at most 728 of its 825 entries. For the same reason one subtraction is enough to wrap, e.g.
    // 820 + 10 becomes 5.
    robtNameIndex += eng::Random::RangeInclusive(1, 26);
    if (robtNameIndex >= kNameCount) robtNameIndex -= kNameCount;
    const auto& names = robtNames();
    // Covers a short or empty table and a stored index out of range.
    if (robtNameIndex < 0 || robtNameIndex >= static_cast<int>(names.size())) return "";
    return names[static_cast<size_t>(robtNameIndex)];
}

void GemRobt::Init(const std::string& newName, int gemMin, int gemMax, eng::DateTime joinTime) {
    name = newName;
    gems = 0;
    updateTime = joinTime;
    // The goals are running totals: daily draws of 600, 500 and 700 give 600, 1100 and 1800.
    dayGems[0] = 10 * eng::Random::RangeInclusive(gemMin, gemMax);
    for (size_t k = 1; k < dayGems.size(); ++k) dayGems[k] = dayGems[k - 1] + 10 * eng::Random::RangeInclusive(gemMin, gemMax);
}

// Gives the rival at most one gain per call, by the time since its last one. Before its join time,
// with the day's goal reached or under 3 minutes since the last gain, nothing changes.
void GemRobt::UpdateGems(eng::DateTime seasonStart) {
    const eng::DateTime now = eng::Clock::Now();
    if (gems >= dayGems[4] || now < updateTime) return;
    const int d = (now - seasonStart).Days();
    if (d > 4) {
        // The season is over, so the rival goes straight to its final total, or slightly past it
        // when fewer than 20 gems were left.
        gems += std::max(dayGems[4] - gems, 20);
        return;
    }
    // A gain time before the season's start (a damaged save) has no season day.
    if (d < 0) return;
    if (gems >= dayGems[static_cast<size_t>(d)]) return;
    const int64_t m = (now - updateTime).Ticks() / eng::TimeSpan::TicksPerMinute;
    if (m < 3) return;
    struct Row {
        int from;
        float p;
        int low, high;  // a drawn step of 10 × low..high
        int percent;    // else 10 × floor(percent / 100 × the day's plan)
    };
    static constexpr Row kRows[] = {{120, 1.f, 0, 0, 8},      {60, 0.85f, 0, 0, 7},    {50, 0.65f, 0, 0, 6},
                                    {40, 0.55f, 0, 0, 5},      {30, 0.45f, 0, 0, 4},    {25, 0.35f, 2, 20, 0},
                                    {20, 0.30f, 2, 16, 0},     {15, 0.25f, 2, 13, 0},    {10, 0.20f, 2, 8, 0},
                                    {5, 0.15f, 2, 6, 0},       {3, 0.10f, 2, 4, 0}};
    // The rows run from the longest wait down, so the first match is the right one. The last
    // begins at 3 minutes, the least that gets this far, so a row is always found.
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (m >= r.from) {
            row = &r;
            break;
        }
    // A rival without gems always makes its first gain.
    if (gems != 0 && eng::Random::Value() >= row->p) return;
    int step = 0;
    if (row->high > 0) {
        step = 10 * eng::Random::RangeInclusive(row->low, row->high);
    } else {
        const int inc = d == 0 ? dayGems[0] : dayGems[static_cast<size_t>(d)] - dayGems[static_cast<size_t>(d - 1)];
        // The whole-number division rounds down before the times 10: a plan of 700 at 7 percent
        // gives 49 and a step of 490.
        step = 10 * (inc * row->percent / 100);
    }
    AddGems(step, d);
}

void GemRobt::AddGems(int step, int day) {
    // Makes up for days on which no board was built. With goals 600, 1100 and 1800, a rival with
    // 400 on day 2 is first raised to 1100, and a step of 490 then brings it to 1590.
    if (day >= 1 && gems < dayGems[static_cast<size_t>(day - 1)]) gems = dayGems[static_cast<size_t>(day - 1)];
    const int g = std::min(step, dayGems[static_cast<size_t>(day)] - gems);
    // A gain is at least 20, so a rival 10 short of its goal ends 10 above it.
    gems += std::max(g, 20);
    updateTime = eng::Clock::Now();
}

}  // namespace game
