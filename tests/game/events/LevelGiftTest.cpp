// The thousand-level gift: granted and recorded when it shows, the milestone
// rule, and the collect that only shows the coins arriving.
#include <gtest/gtest.h>

#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/LevelGiftPanel.h"
#include "game/ui/EventQueue.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;

namespace {

struct LevelGift : ::testing::Test {
    uitest::UiWorld w;
    // Fetched after w is built, since members are initialised in order and the player belongs to
    // the world that w sets up.
    PlayerInfo* player = PlayerInfo::GetInstance();

    void SetUp() override {
        EventQueue::Clear();
        Open(1001);
        player->_thousandLevelStatus.Clear();
        // The record is emptied on disk as well as in memory, because the tests read the saved
        // list back.
        DataFile::Save("ThousandLevelStatus", player->_thousandLevelStatus);
        // Known starting balances make the grant readable in the checks: 500 becomes 10500, one
        // free play 3, one wild card 2 and one undo 6.
        player->Money(500);
        player->FreePlayCount(1);
        player->WildCardCount(1);
        player->RevokeCount(1);
        auto& dic = LocalizationManager::GetInstance()->dic;
        // The panel fills {0} with the level passed, {1} with a line break and {2} with the second
        // phrase.
        dic.Set("千关说明1", "You passed level {0}!{1}{2}");
        dic.Set("千关说明2", "Here is a gift to celebrate!");
        dic.Set("恭喜", "Congratulations!");
    }
    void TearDown() override { EventQueue::Clear(); }
    // Makes n levels open with 0 stars and adds five closed ones marked -1. Open(1001) gives 1006
    // marks, of which indices 0 to 1000 are open.
    static void Open(int n) {
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < n + 5; ++i) marks.Add(i < n ? 0 : -1);
    }
    eng::Ref<LevelGiftPanel> Panel() { return w.ui->GetPanel<LevelGiftPanel>(); }
};

TEST_F(LevelGift, TheMilestoneIsEachThousandthLevelNotYetRecorded) {
    struct Case {
        int open;
        std::vector<int> recorded;
        bool due;
    };
    // The level passed is one below the open one, so 1001 stands for 1000. At 1002 a missed gift
    // is no longer due, at 2001 only a record of 2000 matters, and open level 1 is not due
    // although 0 also divides by 1000.
    const Case cases[] = {
        {1000, {}, false}, {1001, {}, true}, {1002, {}, false}, {1001, {1000}, false},
        {2001, {1000, 2000}, false}, {2001, {1000}, true}, {1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        player->_thousandLevelStatus.Clear();
        for (int level : c.recorded) player->_thousandLevelStatus.Add(level);
        EXPECT_EQ(player->HasThousandLevelReward(c.open), c.due);
    }
}

TEST_F(LevelGift, ShowingGrantsAndRecordsAtOnce) {
    auto panel = Panel();
    ASSERT_TRUE(panel);
    panel->LevelGift_PANEL_ACTIVE(true);
    EXPECT_TRUE(panel->isActivating);
    // Saved before any tap: a restart now keeps the gift and finds nothing more due.
    EXPECT_EQ(DataFile::Load<int>("money"), 10500);
    EXPECT_EQ(DataFile::Load<int>("freePlayCount"), 3);
    EXPECT_EQ(player->WildCardCount(), 2);
    EXPECT_EQ(DataFile::Load<int>("revokeCount"), 6);
    EXPECT_EQ(DataFile::Load<eng::List<int>>("ThousandLevelStatus", {}).Count(), 1);
    EXPECT_FALSE(player->HasThousandLevelReward(1001));
    EXPECT_EQ(panel->context->text, "You passed level 1000!\nHere is a gift to celebrate!");
    EXPECT_EQ(panel->titleText->text, "Congratulations!");
    panel->LevelGift_PANEL_ACTIVE(true);  // a second opening grants nothing more
    EXPECT_EQ(player->Money(), 10500);
}

TEST_F(LevelGift, CollectFliesTheIconsHidesAfterASecondAndTheQueueGoesOnAtTheHideEnd) {
    int continued = 0;
    // Stands in for the next queued event; its counter shows when, and how often, the panel lets
    // the queue go on.
    EventQueue::AddLast([&] { ++continued; });
    auto panel = Panel();
    panel->LevelGift_PANEL_ACTIVE(true);
    w.world.RunFor(0.5);
    panel->OnCollectBtnClick();
    // A double tap must not start a second collect; the button is already disabled by the first.
    panel->OnCollectBtnClick();
    EXPECT_FALSE(panel->collectBtn->interactable);
    // Stops just short of the second; the further 0.1 brings the total to 1.05 and crosses it,
    // which pins the delay from both sides.
    w.world.RunFor(0.95);
    EXPECT_TRUE(panel->isActiving);
    w.world.RunFor(0.1);
    EXPECT_FALSE(panel->isActivating);
    EXPECT_EQ(continued, 0) << "the queue waits for the hide's end";
    w.world.RunFor(0.5);
    EXPECT_EQ(continued, 1);
    // A repeated end-of-hide call must not advance the queue again, or the following event would
    // be skipped.
    panel->OnOutAnimComplete();
    EXPECT_EQ(continued, 1);
    // The collect changed no balance: exactly 10000 more, in memory and on disk.
    EXPECT_EQ(player->Money(), 10500);
    EXPECT_EQ(DataFile::Load<int>("money"), 10500);
}

}  // namespace
