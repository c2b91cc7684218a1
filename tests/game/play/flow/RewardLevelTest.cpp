// The reward level's board builder, entered from the test: the columns, the
// scroll's extra columns, the wild stock, the time display and the coins.
#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "engine/math/Num.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/rules/StreakBonus.h"

using namespace game;
using flowtest::PlayWorld;

namespace {

// Builds the reward level directly through LevelManager instead of entering level text. The reward
// type is set first, so it is in place when LoadRewardLevel runs. The state is already Gaming
// before the load, so the wait also needs Settled(), which holds until no card is moving. A failed
// ASSERT here returns from this helper only, not from the calling test.
void EnterReward(PlayWorld& p, int rewardType) {
    LevelDate::GetInstance()->rewardType = rewardType;
    p.levels->currentLevel = -1;
    p.flow->TurnGameState(GameState::Gaming);
    p.levels->LoadRewardLevel();
    PlayPanel::GetInstance()->OpenForLevel();
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming && p.Settled(); }, 10));
}

// The board cards' rows by column (local x / 154).
std::map<int, std::set<int>> Columns(PlayWorld& p) {
    // Rounding absorbs float error in the positions, and the set merges cards that share a row, so
    // the map's size is the number of distinct columns.
    std::map<int, std::set<int>> columns;
    for (const auto& c : p.model->tableCard) {
        const eng::Vector3 at = c->GetTransform()->LocalPosition();
        columns[static_cast<int>(std::lround(at.x / 154))].insert(static_cast<int>(std::lround(at.y)));
    }
    return columns;
}

// True when columns is the smallest count whose width, less 308, covers room. For a room of 1000,
// 9 columns give 1078 and 8 give only 924, so only 9 passes.
bool Fills(int columns, float room) { return room <= static_cast<float>(columns) * 154 - 308 && room > static_cast<float>(columns - 1) * 154 - 308; }

}  // namespace

TEST(RewardLevel, ColumnsFillTheCanvasAndTheScrollAddsMore) {
    PlayWorld p;
    EnterReward(p, 0);
    auto columns = Columns(p);
    // Rows lie 232 apart: -190, 42 and 274. A column holds the upper two, the lower two or all
    // three.
    EXPECT_EQ(columns[0], (std::set<int>{42, 274}));
    EXPECT_EQ(columns[3], (std::set<int>{-190, 42}));
    EXPECT_EQ(columns[5], (std::set<int>{42, 274}));
    EXPECT_EQ(columns[2], (std::set<int>{-190, 42, 274}));
    // The room right of the roll check point.
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    const float W = layout->canvasSize.x -
                    (layout->rollCheckPoint ? layout->rollCheckPoint->GetTransform()->LocalPosition().x : 0.f);
    const int built = p.levels->rewardLevelColumn;
    EXPECT_TRUE(Fills(built, W)) << built;
    EXPECT_EQ(static_cast<int>(columns.size()), built);

    // 300 is more than one column step of 154, so the smallest filling count must rise by one or
    // two.
    p.levels->RollRewardLevelGenerateCardsOneGroup(300);
    EXPECT_TRUE(Fills(p.levels->rewardLevelColumn, W + 300)) << p.levels->rewardLevelColumn;
    EXPECT_GT(p.levels->rewardLevelColumn, built);
    EXPECT_EQ(static_cast<int>(Columns(p).size()), p.levels->rewardLevelColumn);
    EXPECT_EQ(p.levels->levelModel, LevelModel::Roll);
}

TEST(RewardLevel, StockTimeAndFreeCardsByRewardType) {
    struct Case {
        int type, stock;
        const char* time;
    } cases[] = {{0, 3, "Unlimited"}, {1, 10, "03:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PlayWorld p;
        EnterReward(p, c.type);
        // Both lists are summed so that a stock card already drawn by the deal still counts.
        EXPECT_EQ(p.model->handCardList.Count() + p.model->removeCard.Count(), c.stock);
        for (const auto& s : p.model->handCardList) EXPECT_EQ(s->type, CardType::WildCard);
        PlayPanel* panel = PlayPanel::GetInstance();
        // The test world's dictionary loads after the deal's first frame: show the time again.
        panel->UpdateRewardTime();
        // For type 0 the expected text goes through the dictionary, so it holds in whichever
        // language is loaded.
        const std::string time = c.type == 0 ? LocalizationManager::GetInstance()->GetValue("Unlimited") : c.time;
        EXPECT_EQ(panel->rewardTimeText->text, time);
        EXPECT_TRUE(panel->rewardTimeGo->ActiveSelf());
        EXPECT_TRUE(panel->rewardConisGo->ActiveSelf());
        EXPECT_FALSE(panel->ladder->ActiveSelf());
        for (const auto& card : p.model->tableCard) {
            EXPECT_EQ(card->tokenFactor, TokenFactor::Free);
            EXPECT_EQ(card->faceUp, 1);
            EXPECT_GE(card->rewardLevel, 0);
            EXPECT_LE(card->rewardLevel, 2);
        }
        panel->SetRewardTimeColorRed(true);
        EXPECT_EQ(panel->rewardTimeText->color.g, 0);
    }
}

TEST(RewardLevel, APlayedCardPaysByItsGradeAndAnEmptyClockRefusesMoves) {
    PlayWorld p;
    EnterReward(p, 1);
    ASSERT_NE(p.Open(), nullptr);
    Card* card = p.model->tableCard[0].Get();
    // Grade and ticket price are read before the tap, so the expected payment cannot pick up
    // changes made by the play.
    const int grade = card->rewardLevel;
    const float ticket = p.levels->streakBonus->NowTicketPrice();
    p.TapAndSettle(card);
    ASSERT_EQ(p.Open(), card);
    // Grades 0, 1 and 2 pay 1%, 1.5% and 2% of the ticket price, cut to whole coins: a price of
    // 1050 at grade 1 gives 15.75, so 15.
    EXPECT_EQ(p.flow->rewardCoins, eng::num::TruncToInt(ticket * (0.01f + 0.005f * static_cast<float>(grade))));

    p.flow->rewardTimes = 0;
    Card* next = nullptr;
    // The next card must be one rank away, with 12 joining ranks 1 and 13, so that the refusal
    // below comes from the empty clock and not from a mismatch.
    for (const auto& c : p.model->tableCard)
        if (c && (std::abs(c->rank - card->rank) == 1 || std::abs(c->rank - card->rank) == 12)) next = c.Get();
    ASSERT_NE(next, nullptr);
    const int coins = p.flow->rewardCoins;
    p.TapAndSettle(next);
    EXPECT_EQ(p.Open(), card);
    EXPECT_EQ(p.flow->rewardCoins, coins);
}
