// Leaving a level played through taps reports its statistics as play left them.
#include <gtest/gtest.h>

#include "engine/sdk/Analytics.h"
#include "game/core/data/PlayerInfo.h"
#include "game/services/FirebaseInit.h"
#include "tests/game/play/flow/PlayWorld.h"

namespace {

using flowtest::LevelJson;
using game::CardType;

TEST(LevelLeave, ClosingTheHudAfterAWonLevelSendsItsStatisticsThenTheGroupEvent) {
    flowtest::PlayWorld p;
    game::FirebaseInit::IsOK(true);
    // This value comes back as the "S" in the group event's name checked below.
    game::PlayerInfo::GetInstance()->exp_inter21_new = "S";  // in memory: this world has no save hub
    // Card 0 (5) under 1 (4) and 2 (6); the stock draws a 3, then a 7.
    p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 5, 1, {1, 2}},
                      {1, -75, 60, CardType::FixedCard, 4, 2},
                      {2, 75, 60, CardType::FixedCard, 6, 3}},
                     {{3, 4}, {7, 4}}, 2));
    // The 4 goes on the 3, the stock tap turns up the 7, then the 6 and the 5 follow. Card 0 has
    // to be last because both other cards cover it, and the stock is used up by then.
    p.TapAndSettle(p.Card(1));
    p.TapAndSettle(p.model->handCardList[0].Get());
    p.TapAndSettle(p.Card(2));
    p.Tap(p.Card(0));
    // The last tap is not settled; the test waits up to 3 seconds for both the win and the end of
    // the jump.
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isJumping && p.flow->isWin; }, 3));

    auto& analytics = p.world.Sdk().Analytics();
    // Drops what was sent during play, so the two events counted below come from closing the
    // panel.
    analytics.ClearEvents();
    game::PlayPanel::GetInstance()->Close();
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[1].name, "exp_inter21_2_S_game");
    const auto& state = analytics.Events()[0];
    ASSERT_EQ(state.name, "game_state_2");
    ASSERT_EQ(state.params.size(), 9u);
    EXPECT_EQ(state.params[0], (std::pair<std::string, std::string>{"level", "level_5"}));
    // Parameters are checked by position, so their order matters. With nothing left in stock or on
    // the table, the first remaining card is reported as -1.
    EXPECT_EQ(state.params[6], (std::pair<std::string, std::string>{"left_hands", "0"}));
    EXPECT_EQ(state.params[7], (std::pair<std::string, std::string>{"left_cards", "0"}));
    EXPECT_EQ(state.params[8], (std::pair<std::string, std::string>{"left_cards_first", "-1"}));
}

}  // namespace
