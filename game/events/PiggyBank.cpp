/*
 * Runs a savings bank that is first scheduled for a level, then open for seven days, then closed.
 * RereshLevel picks the level, Open starts the bank with sums taken from the ticket tier, Amount
 * records its growth and Close ends it. The setters save each value as it changes, and LoadData
 * has to run first to bring the saved state back.
 */
#include "game/events/PiggyBank.h"

#include <algorithm>
#include <cstdio>

#include "engine/math/Num.h"
#include "engine/math/Random.h"
#include "engine/text/SpanFormat.h"
#include "engine/time/Clock.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/CropManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ADTest.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

struct Tier {
    int upTo, start, target1, target2;
};
// By the entry ticket of the bank's level; the last row is every ticket above 20000.
constexpr Tier kTiers[] = {{3000, 2000, 50000, 80000},       {5000, 4000, 80000, 130000},
                           {7000, 6000, 130000, 200000},     {10000, 8500, 200000, 320000},
                           {15000, 12500, 320000, 500000},   {20000, 17500, 500000, 800000},
                           {INT32_MAX, 20000, 800000, 1300000}};

// The first row whose limit is not below the ticket wins, so the rows must stay in ascending
// order: 3000 takes the first row, 3001 the second.
const Tier& TierOf(int ticket) {
    for (const Tier& t : kTiers)
        if (ticket <= t.upTo) return t;
    return kTiers[std::size(kTiers) - 1];
}

void ShowButton(bool show) {
    if (auto ui = MyUIManager::GetInstance(); ui && ui->mainPanel) ui->mainPanel->ShowPiggyBankBtn(show);
}

}  // namespace

void PiggyBank::LoadData() {
    // Writes the fields directly, because the setters would save again and Amount could report a
    // new stage.
    level = DataFile::Load<int>("PiggyBankLevel", 0);
    endTime = DataFile::Load<eng::DateTime>("PiggyBankEndTime", eng::DateTime::MinValue);
    active = DataFile::Load<bool>("PiggyBankActive", false);
    amount = DataFile::Load<int>("PiggyBankAmount", 0);
    target1 = DataFile::Load<int>("PiggyBankTarget1", 0);
    target2 = DataFile::Load<int>("PiggyBankTarget2", 0);
}

void PiggyBank::Level(int value) {
    level = value;
    DataFile::Save("PiggyBankLevel", level);
}

void PiggyBank::Active(bool value) {
    active = value;
    DataFile::Save("PiggyBankActive", active);
}

void PiggyBank::Target1(int value) {
    target1 = value;
    DataFile::Save("PiggyBankTarget1", target1);
}

void PiggyBank::Target2(int value) {
    target2 = value;
    DataFile::Save("PiggyBankTarget2", target2);
}

void PiggyBank::RereshLevel() {
    const eng::DateTime now = eng::Clock::Now();
    if (active) {
        // A bank past its time stays active while there is something to collect.
        if (now < endTime || CanCollect()) return;
        // Ended below its first target: over; endTime stays the end of its window.
        Active(false);
    }
    const int n = LevelDate::GetInstance()->OpenLevelCount();
    // A level already behind the player is dropped, so a new one can be chosen below.
    if (level < n) Level(0);
    if (level > 0 || unShowCount.count(ADTest::Country())) return;
    if (now - endTime <= eng::TimeSpan::FromDays(2)) return;
    // With n = 50 this gives 52 to 55; with n = 10 the minimum of 45 applies.
    int L = std::max(n + eng::Random::RangeInclusive(2, 5), 45);
    Level(L);
    // Never right after a harvest level, nor on a level carrying a map stamp pack.
    while (L < LevelDate::LEVEL_COUNT && (CropManager::IsHarvestLevel(L - 1) || AlbumCtrl::IsMapStampPackLevel(L) > 0))
        Level(++L);
    // No suitable level is left; 0 means none is scheduled.
    if (L >= LevelDate::LEVEL_COUNT) Level(0);
}

void PiggyBank::Open() {
    // Must be read before Level(0) below clears the level.
    const int ticket = eng::num::TruncToInt(StreakBonus::TicketPriceJudgeTemp(level));
    const Tier& tier = TierOf(ticket);
    endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(7);
    DataFile::Save("PiggyBankEndTime", endTime);
    Amount(tier.start);
    Target1(tier.target1);
    Target2(tier.target2);
    Level(0);
    Active(true);
}

void PiggyBank::Close() {
    // Restarts the two-day pause from the moment of closing.
    endTime = eng::Clock::Now();
    DataFile::Save("PiggyBankEndTime", endTime);
    Active(false);
    ShowButton(false);
}

bool PiggyBank::TimeEnd() { return eng::Clock::Now() >= endTime; }

eng::TimeSpan PiggyBank::offestTime() { return eng::Clock::Now() - endTime; }

std::string PiggyBank::TimerStr() {
    if (TimeEnd()) return LocalizationManager::GetInstance()->GetValue("END");
    const eng::TimeSpan left = endTime - eng::Clock::Now();
    // The part below a whole day; 2 days and 3 hours left reads "2d 03:00:00".
    const eng::TimeSpan rest(left.Ticks() % eng::TimeSpan::TicksPerDay);
    return std::to_string(left.Days()) + "d " + eng::text::SpanFormat(rest, "hh\\:mm\\:ss");
}

// Compares old and new amounts before storing: with a first target of 50000, going from 49000 to
// 51000 sets NewStage, going on to 52000 does not.
void PiggyBank::Amount(int value) {
    if ((amount < target1 && value >= target1) || (amount < target2 && value >= target2)) NewStage = true;
    amount = value;
    if (NewStage) ShowButton(true);
    DataFile::Save("PiggyBankAmount", amount);
}

bool PiggyBank::IsCanAdd() { return active && amount < target2 && eng::Clock::Now() < endTime; }

// Cuts a gain to the room left: 79500 of 80000 takes 500 out of 1000. Check IsCanAdd first, as a
// bank above target2 would give a negative result.
int PiggyBank::MoneyMax(int money) { return std::min(target2 - amount, money); }

int PiggyBank::Star2Money(int ticket) {
    struct Range {
        int upTo, low, high;
    };
    static constexpr Range tiers[] = {{3000, 800, 1200},   {5000, 1500, 1700},  {7000, 2300, 2700},
                                      {10000, 3500, 4500}, {15000, 5500, 6500}, {20000, 8000, 12000}};
    for (const Range& t : tiers)
        if (ticket <= t.upTo) return eng::Random::RangeInclusive(t.low, t.high);
    return eng::Random::RangeInclusive(14000, 18000);
}

}  // namespace game
