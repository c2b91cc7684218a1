/*
 * Fills the statistics screen from the saved level data and player counters whenever it is opened.
 * Map levels and fertile-field levels go through one shared fill routine, which turns raw counts
 * into percentage texts and a circle fill. Closing uses the same entry point with false and
 * returns before any data is read. The settings come back in a separate step, OutAnimComplete,
 * which is registered by name.
 */
#include "game/ui/StatisticsPanel.h"

#include <algorithm>
#include <cstdio>

#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

namespace game {

namespace {

// A label the template left unset is skipped, so callers need no check of their own.
void Write(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void Write(const eng::Ref<eng::Text>& text, int value) { Write(text, std::to_string(value)); }

struct Group {
    eng::Ref<eng::Text> rate, total, completed, one, two, three;
    eng::Ref<eng::Image> circle;
};

// The win rate comes from the player's counters, while the star shares are taken from the
// completed levels in data, so the two percentages have different bases.
void Fill(const Group& g, const LevelDate::StatisticsData& data, int total, int wins) {
    Write(g.rate, StatisticsPanel::WinRateText(wins, total));
    Write(g.total, total);
    if (g.circle) g.circle->SetFillAmount(StatisticsPanel::WinRateFill(wins, total));
    Write(g.completed, data.levelCompleted);
    Write(g.one, StatisticsPanel::StarShareText(data.oneStarCount, data.levelCompleted));
    Write(g.two, StatisticsPanel::StarShareText(data.twoStarCount, data.levelCompleted));
    Write(g.three, StatisticsPanel::StarShareText(data.threeStarCount, data.levelCompleted));
}

}  // namespace

std::string StatisticsPanel::WinRateText(int wins, int total) {
    // The counters are saved apart, so wins may stand without a total.
    if (wins == 0 || total == 0) return "0%";
    // The division runs in double; in int, 2 wins of 3 would give 0 before the multiplication.
    return std::to_string(static_cast<int>(static_cast<double>(wins) / total * 100)) + "%";
}

float StatisticsPanel::WinRateFill(int wins, int total) {
    return total == 0 ? 0.f : static_cast<float>(wins) / static_cast<float>(total);
}

std::string StatisticsPanel::StarShareText(int count, int completed) {
    if (count == 0) return "0%";
    char buffer[32];
    // Needs completed above zero once count is, since it divides by it. 1 of 3 completed levels
    // gives "33.33%".
    std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(count) / completed * 100);
    return buffer;
}

void StatisticsPanel::Awake() {
    eng::Ref<StatisticsPanel> self(this);
    if (closeBtn)
        closeBtn->onClick.Add([self] {
            // The Ref is tested at click time, because the callback can outlive the panel.
            if (self) self->OnCloseBtnClick();
        });
}

void StatisticsPanel::Statistics_PANEL_ACTIVE(bool b) {
    isActivating = b;
    setPanelActive(statisticsPanel, b, panelID);
    // The mask follows the panel both ways, so this must stand before the early return for hiding.
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (!b) return;
    const LevelDate* levels = LevelDate::GetInstance();
    const PlayerInfo* player = PlayerInfo::GetInstance();
    const auto farm = levels->GetStatisticsData(true);
    const auto ff = levels->GetStatisticsData(false);
    Fill({farmWinRate, farmTotal, farmCompleted, farmOneStar, farmTwoStar, farmThreeStar, farmWinRateCircle}, farm,
         player->FarmTotalCount(), player->FarmWinCount());
    Fill({ffWinRate, ffTotal, ffCompleted, ffOneStar, ffTwoStar, ffThreeStar, ffWinRateCircle}, ff,
         player->FFTotalCount(), player->FFWinCount());
    Write(ffStreakTask, player->FFStreakTaskCompletedCount());
    Write(totalStar, farm.totalStar + ff.totalStar);
    Write(streakCompleted, player->StreakBonusCompletedCount());
    Write(highScoreReward, player->HighScoreCompletedCount());
    // A combo still running counts.
    Write(highCombo, std::max(player->BestComboCount(), player->TempComboCount()));
    Write(harvestCollect, player->HarvestMoney());
    Write(highWinStreak, player->BestStreakWinCount());
    Write(curWinStreak, player->CurrentStreakWinCount());
}

void StatisticsPanel::OnCloseBtnClick() { Statistics_PANEL_ACTIVE(false); }

void StatisticsPanel::OutAnimComplete() {
    if (auto settings = MyUIManager::GetInstance()->setPanel()) settings->SET_PANEL_ACTIVE(true);
}

}  // namespace game
