/*
 * Decides whether a returning player gets the come-back popup, then fills, credits and plays it.
 * PANEL_ACTIVE credits the coins on opening; the tap only starts Collect, whose tiles call
 * GetAward on landing to animate the total. OutAnimations clears the tiles for the next opening.
 * IsShowComeBack also counts the showing it allows, so call it only when the popup will follow.
 */
#include "game/events/ComebackPanel.h"

#include "engine/core/Log.h"
#include "engine/math/Num.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"

namespace game {

bool ComebackPanel::IsShowComeBack() {
    Date* date = Date::GetInstance();
    const eng::DateTime now = eng::Clock::Now();
    if ((now - date->leaveGameTime).Days() <= 4) return false;
    // Comes before the popup limits, so a long absence sets this even when the popup is refused.
    PlayerInfo::GetInstance()->EasyGameCount(5);
    // Five showings in total are allowed: a count of 4 passes and becomes 5, which then refuses.
    if (date->ComebackAllCount() > 4) return false;
    const eng::DateTime last = date->ComebackTime();
    // The year is compared too, so the same month of another year starts a new count. Within one
    // month a count of 1 still passes and 2 refuses.
    if (now.Year() == last.Year() && now.Month() == last.Month()) {
        if (date->ComebackCount() > 1) return false;
        date->ComebackCount(date->ComebackCount() + 1);
    } else {
        date->ComebackCount(1);
    }
    date->ComebackTime(now);
    date->ComebackAllCount(date->ComebackAllCount() + 1);
    return true;
}

void ComebackPanel::PANEL_ACTIVE(bool b) {
    if (!b) {
        ClosePopup();
        return;
    }
    OpenPopup();
    LevelManager* levels = LevelManager::getinstance();
    const float ticket = levels->streakBonus ? levels->streakBonus->NowTicketPrice()
                                             : StreakBonus::TicketPriceJudgeTemp(levels->GetLatestLevel(2));
    // A ticket price of 1000 gives between 2000 and 2500 coins, with the fraction cut off.
    const int coins = eng::num::TruncToInt(ticket * eng::Random::Range(2.f, 2.5f));
    rewards.clear();
    rewards[RewadType::Coins] = coins;
    // Credited and saved now, so a quit before the tap keeps the reward already counted.
    PlayerInfo::GetInstance()->AddMoney(coins);
    collect = false;
    if (items0) items0->SetActive(false);
    size_t k = 0;
    for (const auto& [kind, count] : rewards) {
        // Rewards beyond the number of tiles are not shown.
        if (k >= item1s.size()) break;
        const auto index = static_cast<size_t>(kind);
        const eng::Ref<eng::Sprite> sprite = index < propSps.size() ? propSps[index] : eng::Ref<eng::Sprite>();
        if (item1s[k]) item1s[k]->SetProp(static_cast<int>(kind), sprite, GetPropText(kind, count));
        ++k;
    }
}

void ComebackPanel::OnClick() {
    // The flag is cleared only on opening, so repeated taps cannot start a second Collect.
    if (collect || !isActiving) return;
    collect = true;
    StartRoutine(Collect());
}

eng::Routine ComebackPanel::Collect() {
    for (auto* row : {&item0s, &item1s})
        for (const auto& item : *row)
            if (item && item->GetGameObject()->ActiveSelf()) {
                item->Move();
                co_await eng::Seconds(0.1);
            }
    // The last tile started 0.1 s before this wait and flies for 1 s, so it lands about 0.1 s
    // before the panel closes.
    co_await eng::Seconds(1.0);
    PANEL_ACTIVE(false);
}

void ComebackPanel::GetAward(RewadType kind) {
    if (kind != RewadType::Coins) {
        eng::Log::Warning("ComebackPanel::GetAward: no grant for reward kind " +
                          std::to_string(static_cast<int>(kind)));
        return;
    }
    // The coins were credited when the popup filled; this only shows them arriving.
    auto it = rewards.find(kind);
    // Rewards are looked up by kind, so a tile whose kind was not filled in this opening shows
    // nothing.
    if (it == rewards.end()) return;
    ANAManager::GetInstance()->PlayNativeHitsTaskAudio(4);
    PlayerInfo::GetInstance()->ChangeMoneyInUITweening(it->second);
}

std::string ComebackPanel::GetPropText(RewadType, int count) { return " " + std::to_string(count); }

void ComebackPanel::OutAnimations() {
    for (auto* row : {&item0s, &item1s})
        for (const auto& item : *row)
            if (item) item->Clear();
}

}  // namespace game
