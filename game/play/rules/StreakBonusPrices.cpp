// The prices of a level and its coin rewards. Every amount is a multiple of
// the ticket, computed in single precision and truncated toward zero; some
// are then rounded down to 50 or 100.
#include <algorithm>

#include "engine/math/Num.h"
#include "engine/math/Random.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

int Trunc(float v) { return eng::num::TruncToInt(v); }
// Integer division drops the remainder, so Down(4375, 100) gives 4300 and an exact multiple stays
// as it is. The step must not be zero.
int Down(int v, int step) { return v / step * step; }
// 10 x trunc(x / 10), computed as x x 100 / 1000.
int Tens(float x) { return Trunc(x * 100.f / 1000.f) * 10; }

}  // namespace

// The bounds are inclusive and tested in ascending order, so level 20 costs 1000 and level 21
// costs 1500. Past 390 the integer division adds 100 for each full 50 levels: 439 still gives
// 3000, 440 gives 3100.
float StreakBonus::TicketPriceJudgeTemp(int level) {
    if (level <= 20) return 1000;
    if (level <= 60) return 1500;
    if (level <= 100) return 2000;
    if (level <= 170) return 2200;
    if (level <= 210) return 2500;
    if (level <= 250) return 2600;
    if (level <= 300) return 2700;
    if (level <= 345) return 2800;
    if (level <= 390) return 2900;
    return 3000.f + 100.f * static_cast<float>((level - 390) / 50);
}

// Stores the result in ticket, which the other prices and rewards here read; it must be set before
// them.
float StreakBonus::TicketPriceJudge(int level) { return ticket = TicketPriceJudgeTemp(level); }

// Overwrites the same ticket, but from the number of open levels instead of a given level.
float StreakBonus::NowTicketPrice() { return ticket = TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount()); }

// Works from the stored ticket and the count of paid undos. With a ticket of 2200 the raw shares
// 220, 440 and 660 become 200, 400 and 650.
int StreakBonus::RevokePriceJudge() {
    const float factor = revokeTimes == 0 ? 0.1f : revokeTimes == 1 ? 0.2f : 0.3f;
    revokePrice = Down(Trunc(ticket * factor), 50);
    PlayPanel::GetInstance()->revokePriceString = std::to_string(revokePrice);
    return revokePrice;
}

void StreakBonus::RevokePriceHandle() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // A stored undo leaves revokeTimes alone, so using one does not raise the price of the next
    // paid undo.
    if (player->RevokeCount() > 0) {
        player->RevokeCount(player->RevokeCount() - 1);
    } else {
        ++revokeTimes;
        // Charges the price worked out earlier and shown on the panel. It must come before the
        // recalculation below, or the player would pay the next, higher price.
        player->ChangeMoneyInUI(player->Money() - revokePrice);
    }
    RevokePriceJudge();
}

int StreakBonus::PriceLevelId() const {
    if (MyGameManager::GetInstance()->isFertileFieldMode) {
        FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
        // Without a current field level the id falls back to currentLevel, even in field mode.
        if (ff->currentFFLevel) return ff->currentFFLevel->ID;
    }
    return currentLevel;
}

// The id picks the factor while the amount comes from ticket, so both must belong to the level
// being priced. With id 200 and a ticket of 2500, 6250 is rounded down to 6200. Up to id 60 the
// ticket is used without rounding.
int StreakBonus::WildCardPriceJudge() {
    const int id = PriceLevelId();
    if (id <= 60)
        wildCardPrice = Trunc(ticket);
    else if (id <= 100)
        wildCardPrice = Down(Trunc(ticket * 1.5f), 100);
    else if (id <= 170)
        wildCardPrice = Down(Trunc(ticket * 2.f), 100);
    else if (id <= 210)
        wildCardPrice = Down(Trunc(ticket * 2.5f), 100);
    else
        wildCardPrice = Down(3 * Trunc(ticket), 100);
    PlayPanel::GetInstance()->wildCardPriceText = std::to_string(wildCardPrice);
    return wildCardPrice;
}

int StreakBonus::AddCardPriceJudge() const {
    const int id = PriceLevelId();
    // The factor stops rising at the third purchase; the clamp also keeps the array index within 0
    // to 2.
    const int nth = std::clamp(add5times, 0, 2);
    if (id <= 20) {
        const float f[3] = {0.5f, 0.75f, 1.f};
        return Trunc(ticket * f[nth]);
    }
    // This tier is not rounded to 100: a ticket of 1500 gives 900, 1350 and 1800.
    if (id <= 60) {
        if (nth == 1) return Trunc(ticket * 9.f * 0.1f);
        return Trunc(ticket * (nth == 0 ? 0.6f : 1.2f));
    }
    float f[3];
    if (id <= 100)
        f[0] = 0.75f, f[1] = 1.125f, f[2] = 1.5f;
    else if (id <= 170)
        f[0] = 1.f, f[1] = 1.5f, f[2] = 2.f;
    else if (id <= 210)
        f[0] = 1.75f, f[1] = 2.625f, f[2] = 3.5f;
    else
        f[0] = 2.f, f[1] = 3.f, f[2] = 4.f;
    // With id 200 and a ticket of 2500 the three prices are 4300, 6500 and 8700.
    return Down(Trunc(ticket * f[nth]), 100);
}

int StreakBonus::FertileFieldLoseMoney() const {
    const float r = eng::Random::Range(0.05f, 0.1f);
    // Coins already collected reduce the reward until they reach 0.3 of the ticket; from there the
    // 0.35 floor holds. With ticket 2000, collectMoney 195 and r 0.08, 160 + 1105 = 1265 becomes
    // 1260.
    return Tens(r * ticket + std::max(0.65f * ticket - static_cast<float>(collectMoney), 0.35f * ticket));
}

// Needs ticket and collectMoney to be final, as the reward is derived from both.
void StreakBonus::LevelCompleteMoneyCul() {
    WinPanel* win = WinPanel::GetInstance();
    if (MyGameManager::GetInstance()->isFertileFieldMode) {
        levelCpMoney = FertileFieldLoseMoney();
        // A second call draws a new random share, so the two amounts can differ.
        challengeMoney = FertileFieldLoseMoney();
        win->ChallengeCpMoney = challengeMoney;
    } else if (LevelManager::getinstance()->currentLevel >= 201) {
        const float r = eng::Random::Range(0.05f, 0.1f);
        // The floor of 0.6 applies once collectMoney reaches 0.65 of the ticket. Ticket 2500, 1000
        // collected and r 0.06 give 150 + 2125 = 2275, cut to 2270.
        levelCpMoney = Tens(r * ticket + std::max(1.25f * ticket - static_cast<float>(collectMoney), 0.6f * ticket));
    } else {
        // k is a percentage of the ticket, higher while the collected coins are below the ticket
        // price. Ticket 2000 with k 107 pays 2140.
        const int k = ticket > static_cast<float>(collectMoney) ? eng::Random::RangeInclusive(105, 109)
                                                                : eng::Random::RangeInclusive(85, 95);
        levelCpMoney = Trunc(ticket * static_cast<float>(k) / 1000.f * 10.f);
    }
    const int addition = PlayerInfo::GetInstance()->MoneyAddition();
    if (addition == 1 || addition == 2) {
        const float factor = addition == 1 ? 110.f : 130.f;
        // Holds just the extra part, 10% or 30%: for a levelCpMoney of 2000 that is 200 or 600.
        // levelCpMoney itself stays unchanged.
        win->addtionMoney = Trunc(factor * static_cast<float>(levelCpMoney) / 1000.f * 10.f) - levelCpMoney;
    }
}

// Draws a new random amount on each call and replaces the stored one.
int StreakBonus::SetLevelCompleteMoneyLose() { return levelCpMoney = FertileFieldLoseMoney(); }

int StreakBonus::SetChallengeMoneyLose() { return challengeMoney = FertileFieldLoseMoney(); }

}  // namespace game
