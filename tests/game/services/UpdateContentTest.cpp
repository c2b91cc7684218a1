// The what's-new panel: when the launch shows it, its one reward and its
// rebuild after each hide; and the rating prompt's place after a first win.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/ui/PanelAnimation.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/services/CommentPanel.h"
#include "game/services/UpdateContentPanel.h"
#include "game/ui/EventQueue.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;

namespace {

struct WhatsNew : ::testing::Test {
    uitest::UiWorld w;
    void SetUp() override { EventQueue::Clear(); }
};

TEST_F(WhatsNew, ShownForPlayersComingFromBefore21100Only) {
    struct Case {
        const char* previous;
        int savedCode, shownAt;
        bool shows;
    } cases[] = {
        {"2.10.99", 21099, 0, true},
        {"2.11.0", 21100, 0, false},
        {"0", 0, 0, false},  // a first run
        {"2.10.99", 21099, 21100, false},
    };
    for (const auto& c : cases) {
        Date* date = Date::GetInstance();
        date->version_Previous = c.previous;
        date->VersionCode = c.savedCode;
        TaskDate::GetInstance()->ShowUpdateContentPanelVersion(c.shownAt);
        EXPECT_EQ(UpdateContentPanel::IsShowAtLaunch(), c.shows) << c.previous << " " << c.savedCode;
    }
}

TEST_F(WhatsNew, ADoublePressPaysOnceAndEachShowAfterAHideIsANewPanel) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int coins = player->Money();
    UpdateContentPanel::ShowPanel();
    w.world.RunFor(1);
    auto first = w.ui->GetPanel<UpdateContentPanel>();
    ASSERT_TRUE(first && first->isActiving);
    EXPECT_EQ(first->text_coinCount->text, "2,000");
    EXPECT_EQ(DataFile::Load<int>("showUpdateContentPanelVersion"), eng::Application::VersionCode());
    first->btn_ok->onClick.Invoke();
    first->btn_ok->onClick.Invoke();
    EXPECT_EQ(player->Money(), coins + 2000);
    EXPECT_EQ(DataFile::Load<int>("money"), coins + 2000);
    EXPECT_FALSE(first->isActiving);
    w.world.RunFor(2);
    EXPECT_FALSE(first);  // destroyed when its hide ended

    UpdateContentPanel::ShowPanel();
    w.world.RunFor(1);
    auto second = w.ui->GetPanel<UpdateContentPanel>();
    ASSERT_TRUE(second && second->isActiving);
    EXPECT_FALSE(second->isGetReward);
    second->CloseBtnClick();
    EXPECT_EQ(player->Money(), coins + 2000);
}

TEST_F(WhatsNew, AFirstWinOfLevel28QueuesTheRatingPromptAnd29DoesNot) {
    CommentPanel::showTimes = 0;
    TaskDate::GetInstance()->IsAlbumOpenedTips(true);  // the album's first-win tip is not due
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    for (int i = 0; i < 60; ++i) marks.Add(i < 28 ? 3 : 0);
    LevelManager::getinstance()->currentLevel = 29;
    EventQueue::EventOnBackMain(2);
    const int without = EventQueue::EventCount();
    EventQueue::Clear();
    LevelManager::getinstance()->currentLevel = 28;
    EventQueue::EventOnBackMain(1);  // a win of a level won before: no prompt
    EXPECT_EQ(EventQueue::EventCount(), without);
    EventQueue::Clear();
    EventQueue::EventOnBackMain(2);
    ASSERT_EQ(EventQueue::EventCount(), without + 1);
    EventQueue::Dequeue();
    EXPECT_TRUE(w.ui->GetPanel<CommentPanel>()->isActiving);
}

}  // namespace
