// The welcome of a new player and the end-of-map dialog: the welcome's OK
// prices and starts level 1, the dialog's text and button by the stars, its
// safe reading of the level count, and the stars of a challenge level.
#include <gtest/gtest.h>

#include "engine/test/World.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WaitPanel.h"
#include "game/ui/WelcomePanel.h"
#include "tests/game/ui/EntranceWorld.h"

using namespace game;
using entrytest::EntranceWorld;
using entrytest::SmallLevel;

TEST(WelcomeDialog, OkPricesLevelOneAndStartsItOnceTheDialogShows) {
    EntranceWorld w({{"Level1", SmallLevel()}});
    TaskDate* task = TaskDate::GetInstance();
    task->isWelcome = false;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->money = 5000;
    player->freePlayCount = 0;
    w.levels->currentLevel = 1;
    w.levels->streakBonus->ticket = 0;  // nothing priced yet
    // The flag was cleared above because making the dialog sets it; a true left from before would
    // prove nothing.
    WelcomePanel* welcome = WelcomePanel::GetInstance();
    EXPECT_TRUE(task->isWelcome) << "set when the dialog is made";
    // OK before the dialog shows (or while it closes) does nothing.
    welcome->BtnClick();
    EXPECT_EQ(player->Money(), 5000);
    welcome->ShowWelcomePanel();
    ASSERT_TRUE(welcome->isActiving);
    // The same call now pays and starts the level at once, with no world step between: the money
    // falls by 1000, the dialog closes, the flow enters Licensing and the play panel opens.
    welcome->BtnClick();
    EXPECT_EQ(player->Money(), 4000);
    EXPECT_FALSE(welcome->isActiving);
    EXPECT_EQ(w.flow->gameState, GameState::Licensing);
    EXPECT_TRUE(PlayPanel::GetInstance()->isActiving);
}

TEST(WaitDialog, TheMapsLevelNumbers) {
    // The inner pair is a map's first and last level. Maps 3 and 5 fit (map - 1) * 10 to map * 10,
    // so 3 gives 20 and 30; map 1 and the start of map 2 do not follow that rule.
    const std::pair<int, std::pair<int, int>> cases[] = {{1, {1, 11}}, {2, {12, 20}}, {3, {20, 30}}, {5, {40, 50}}};
    for (const auto& [map, levels] : cases) EXPECT_EQ(WaitPanel::MapLevels(map), levels) << map;
}

TEST(WaitDialog, AllStarOverSmallListsAndACountTheListDoesNotHold) {
    eng::test::World world;
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    const int savedCount = LevelDate::LEVEL_COUNT;
    // Expected 0 means a mark of 0 or below was read, 1 that the marks read all have stars but not
    // all three, 2 that none falls short of three. Marks 3, 3, 0 with a count of 2 give 2, as the
    // third is not read; a count of 9 over two marks stops at the list's end.
    struct Case {
        std::vector<int> marks;
        int count, expected;
    } cases[] = {
        {{3, 3, 0}, 3, 0},  {{3, 2, 3}, 3, 1}, {{3, 3, 3}, 3, 2}, {{3, -1}, 2, 0},
        {{3, 3}, 0, 2},     {{3, 3}, -4, 2},   {{3, 3}, 9, 2},    {{3, 3, 0}, 2, 2},
    };
    for (const Case& c : cases) {
        marks.Clear();
        for (int m : c.marks) marks.Add(m);
        LevelDate::LEVEL_COUNT = c.count;
        EXPECT_EQ(WaitPanel::IsAllStar(), c.expected) << c.count;
    }
    LevelDate::LEVEL_COUNT = savedCount;
}

TEST(WaitDialog, EachStateShowsItsTextAndButton) {
    EntranceWorld w({});
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    const int savedCount = LevelDate::LEVEL_COUNT;
    WaitPanel* wait = WaitPanel::GetInstance();
    struct Case {
        std::vector<int> marks;
        int count;
        const char* key;
        // The hub flag is true where the count leads to a last entry with stars, and false for a
        // count of 0, a count past the list and a locked last level.
        bool ok, more, challenge, hubChallenge;
    } cases[] = {
        {{3, 0, -1}, 3, "完成场景窗口文本", true, false, false, false},
        {{3, 2, 1}, 3, "重复玩窗口文本1", false, true, false, true},
        {{3, 3, 3}, 3, "重复玩窗口文本2", false, false, true, true},
        // A count of 0 reads no entry: the challenge text and no hub button.
        {{3, 3, 3}, 0, "重复玩窗口文本2", false, false, true, false},
        {{3, 3, 3}, 7, "重复玩窗口文本2", false, false, true, false},
    };
    // Map 2 runs from level 12 to 20, the two text parameters checked in the first case.
    Date::GetInstance()->MapNum(2);
    for (const Case& c : cases) {
        marks.Clear();
        for (int m : c.marks) marks.Add(m);
        LevelDate::LEVEL_COUNT = c.count;
        // The same panel serves all the cases, so a button left on by one case would fail the
        // next.
        wait->ShowWaitPanel();
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(wait->isActiving);
        EXPECT_TRUE(TaskDate::GetInstance()->IsWait());
        EXPECT_EQ(wait->content->Key(), c.key);
        EXPECT_EQ(wait->okBtn->GetGameObject()->ActiveSelf(), c.ok);
        EXPECT_EQ(wait->moreStarBtn->GetGameObject()->ActiveSelf(), c.more);
        EXPECT_EQ(wait->challengeBtn->GetGameObject()->ActiveSelf(), c.challenge);
        EXPECT_EQ(wait->hubChallengeShown, c.hubChallenge);
        if (c.ok) {
            EXPECT_EQ(wait->content->parameter[0], "12");
            EXPECT_EQ(wait->content->parameter[1], "20");
        }
        wait->WAIT_PANEL_ACTIVE(false);
        EXPECT_FALSE(wait->isActiving);
    }
    LevelDate::LEVEL_COUNT = savedCount;
}

// The limits depend on the level, and not in one direction: 0.75 earns two stars on level 60 but
// one on 61, while 0.38 already earns one on 61 and 0.41 still none on 60.
TEST(WaitDialog, ChallengeStarsByLevelAndScore) {
    const struct {
        int level;
        float percent;
        int stars;
    } cases[] = {{60, 0.75f, 2}, {61, 0.75f, 1}, {60, 1.f, 3}, {200, 1.f, 3}, {60, 0.41f, 0}, {61, 0.38f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(WaitPanel::ChallengeStars(c.level, c.percent), c.stars) << c.level << " at " << c.percent;
}
