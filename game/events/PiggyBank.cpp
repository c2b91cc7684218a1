#include "game/events/PiggyBank.h"

#include <algorithm>
#include <cstdio>

#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/core/data/DataFile.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void PiggyBank::LoadData() {
    level = DataFile::Load<int>("PiggyBankLevel", 0);
    endTime = DataFile::Load<eng::DateTime>("PiggyBankEndTime", eng::DateTime::MinValue);
    active = DataFile::Load<bool>("PiggyBankActive", false);
    amount = DataFile::Load<int>("PiggyBankAmount", 0);
    target1 = DataFile::Load<int>("PiggyBankTarget1", 0);
    target2 = DataFile::Load<int>("PiggyBankTarget2", 0);
}

void PiggyBank::RereshLevel() {}

void PiggyBank::Amount(int value) {
    if ((amount < target1 && value >= target1) || (amount < target2 && value >= target2)) NewStage = true;
    amount = value;
    if (NewStage)
        if (auto ui = MyUIManager::GetInstance(); ui && ui->mainPanel) ui->mainPanel->ShowPiggyBankBtn(true);
    DataFile::Save("PiggyBankAmount", amount);
}

bool PiggyBank::IsCanAdd() { return active && amount < target2 && eng::Clock::Now() < endTime; }

int PiggyBank::MoneyMax(int money) { return std::min(target2 - amount, money); }

int PiggyBank::Star2Money(int ticket) {
    struct Tier {
        int upTo, low, high;
    };
    static constexpr Tier tiers[] = {{3000, 800, 1200},   {5000, 1500, 1700},  {7000, 2300, 2700},
                                     {10000, 3500, 4500}, {15000, 5500, 6500}, {20000, 8000, 12000}};
    for (const Tier& t : tiers)
        if (ticket <= t.upTo) return eng::Random::RangeInclusive(t.low, t.high);
    return eng::Random::RangeInclusive(14000, 18000);
}

}  // namespace game

namespace game {

bool PiggyBank::TimeEnd() { return eng::Clock::Now() >= endTime; }

std::string PiggyBank::TimerStr() {
    const long long left = std::max<long long>(0, static_cast<long long>((endTime - eng::Clock::Now()).TotalSeconds()));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
    return text;
}

void PiggyBank::Close() {
    active = false;
    DataFile::Save("PiggyBankActive", active);
    if (auto ui = MyUIManager::GetInstance(); ui && ui->mainPanel) ui->mainPanel->ShowPiggyBankBtn(false);
}

void PiggyBank::Open() {
    active = true;
    endTime = eng::Clock::Now().AddDays(7);
    DataFile::Save("PiggyBankActive", active);
    DataFile::Save("PiggyBankEndTime", endTime);
}

}  // namespace game
