// A level won through taps up to its win screen, which is left by a tap on Collect.
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/EventQueue.h"
#include "game/ui/WinPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;

// Plays a three-card level through to its win in a simulated world and checks the player's money
// before and after the win panel closes. EventQueue and PlayerInfo are shared static state, so the
// queue and its call counter are reset before the level is dealt. Waits for a state have a time
// limit, so a stalled flow fails the test instead of hanging it.
TEST(WinScenario, AWonLevelSettlesItsCoinsAndCollectLeavesToTheMapStars) {
    flowtest::PlayWorld p;
    uitest::UiParts ui = uitest::BuildUi();
    EventQueue::Clear();
    EventQueue::backMainCalls = 0;
    EventQueue::Instance().lowEvents.clear();
    p.world.Step();
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->Money(30000);
    p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 5, 1, {1, 2}},
                      {1, -75, 60, CardType::FixedCard, 4, 2},
                      {2, 75, 60, CardType::FixedCard, 6, 3}},
                     {{3, 4}, {7, 4}}, 2));
    // The entry paid its ticket; the level's coins are counted from here.
    const int before = player->Money() - p.levels->streakBonus->collectMoney;
    p.TapAndSettle(p.Card(1));
    p.TapAndSettle(p.model->handCardList[0].Get());
    p.TapAndSettle(p.Card(2));
    // The last move is a plain Tap, because the RunUntil after it does the waiting.
    p.Tap(p.Card(0));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Win; }, 6));
    WinPanel* win = WinPanel::GetInstance();
    EXPECT_TRUE(win->isActiving);
    ASSERT_TRUE(p.world.RunUntil([&] { return win->Interactable(); }, 3));
    p.world.RunFor(1.5);
    const int collected = p.levels->streakBonus->collectMoney;
    EXPECT_GT(win->levelCpMoney, 0);
    EXPECT_EQ(win->sumText->text, std::to_string(collected + win->levelCpMoney));
    // The coins collected at the start were taken out of before, so adding the full amount counts
    // them once. With 29000 coins and 100 already collected, before is 28900; 500 collected and 50
    // from the panel must then give 29450.
    EXPECT_EQ(player->Money(), before + collected + win->levelCpMoney);
    // The stored balance must already match here, before Collect is tapped.
    EXPECT_EQ(DataFile::Load<int>("money"), player->Money());

    win->newWin = true;
    p.world.Tap(win->btn_collect->GetGameObject()->Path());
    EXPECT_EQ(EventQueue::backMainCalls, 1);
    EXPECT_EQ(EventQueue::lastBackMainWin, 2);
    EXPECT_FALSE(win->isActiving);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::AccountMapStar; }, 2));
    EXPECT_EQ(EventQueue::EventCount(), 0);
}
