// The charity gift on its built-in template: offered by the launch queue only
// to a player who never bought and is short of the ticket, the box opening
// on its schedule, and the collect that credits everything with the flag.
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/CharityPanel.h"
#include "game/ui/EventQueue.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;

namespace {

// Drives the gift popup through a simulated UI world: SetUp puts the shared player and task
// singletons one coin under the ticket, and each test then changes one condition or moves the
// world's time on. The first test goes through the launch queue, the second opens the popup
// directly and samples its animation, and the third taps collect and compares the saved values
// with the live ones. Singletons, saved data and the queue outlive a loop pass, so passes reset
// what they depend on and close the popup before the next one.
struct Charity : ::testing::Test {
    uitest::UiWorld w;
    PlayerInfo* player = PlayerInfo::GetInstance();
    TaskDate* task = TaskDate::GetInstance();

    void SetUp() override {
        EventQueue::Clear();
        uitest::OpenLevels(20, 200);  // a ticket of 1000
        task->IsCharity(false);
        task->IsShowHarvestBtn(false);
        player->IsHaveBuySth(false);
        Date::GetInstance()->IsFirstPurChase(false);
        // One coin under the 1000 ticket, the highest balance that still gets the offer.
        player->Money(999);
        player->FreePlayCount(1);
        auto& dic = LocalizationManager::GetInstance()->dic;
        // The box test reads these two strings back from content1 and content2 once the rewards
        // are in.
        dic.Set("赠送窗口文本3", "Here is your gift!");
        dic.Set("享受你的农场时光", "Enjoy your time on the farm!");
    }
    void TearDown() override { EventQueue::Clear(); }

    eng::Ref<CharityPanel> Panel() { return w.ui->GetPanel<CharityPanel>(); }
    static float Alpha(const eng::Graphic* g) { return g->color.a; }
    // The popup shown and its box opened, the rewards all in.
    eng::Ref<CharityPanel> Opened() {
        auto panel = Panel();
        panel->ShowPanel();
        w.world.RunFor(0.5);
        w.world.Tap("View/CharityPanel/bg/box/gift/giftImage");
        // The split comes at 1.1 s and the button at 2.1 s; 5.2 s also covers the fade-in of the
        // rewards.
        w.world.RunFor(5.2);
        return panel;
    }
};

TEST_F(Charity, TheLaunchOffersItOnlyToAPlayerShortOfTheTicketWhoNeverBought) {
    struct Case {
        int coins;
        bool bought, firstPurchase, offered;
    };
    // The first row meets every condition and each later row breaks exactly one, so a refusal
    // points at a single rule. 1000 coins pay for the ticket exactly and count as enough.
    const Case cases[] = {
        {999, false, false, true},
        {1000, false, false, false},
        {999, true, false, false},
        {999, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        SCOPED_TRACE(c.bought ? "bought" : c.firstPurchase ? "first purchase" : "never bought");
        EventQueue::Clear();
        player->Money(c.coins);
        player->IsHaveBuySth(c.bought);
        Date::GetInstance()->IsFirstPurChase(c.firstPurchase);
        EventQueue::EventOnLaunch();
        // Each Dequeue moves on to the next launch step. The limit of ten keeps the loop finite if
        // a step keeps the queue from emptying.
        for (int i = 0; i < 10 && EventQueue::EventCount() > 0; ++i) EventQueue::Dequeue();
        // IsExist is asked first, so Panel() is not called when no popup was made.
        const bool shown = w.ui->IsExist<CharityPanel>() && Panel()->isActiving;
        EXPECT_EQ(shown, c.offered);
        if (shown) {
            // Without this close an offered case would leave its popup up, and the refused cases
            // after it would read as shown.
            Panel()->CharityPanelActive(false);
            w.world.RunFor(1);
            EXPECT_FALSE(w.ui->IsExist<CharityPanel>() && Panel()->isActiving);
        }
    }
}

TEST_F(Charity, TheBoxSplitsAt1_1SecondsAndTheRewardsAndButtonComeAt2_1) {
    // Both passes use the popup again, so the second also proves that reopening puts back the
    // closed box, the first text and the hidden button.
    for (bool harvest : {false, true}) {
        SCOPED_TRACE(harvest ? "with the harvest button" : "without the harvest button");
        task->IsShowHarvestBtn(harvest);
        auto panel = Panel();
        panel->ShowPanel();
        w.world.RunFor(0.5);
        w.world.Tap("View/CharityPanel/bg/box/gift/giftImage");
        panel->ClickAnim();  // a second tap starts nothing more
        // 1.0 s after the tap, just before the split: the box is still whole and its top half
        // invisible.
        w.world.RunFor(1.0);
        EXPECT_EQ(Alpha(panel->giftTop.Get()), 0);
        EXPECT_EQ(Alpha(panel->gift.Get()), 1);
        // 1.15 s after the tap. The halves are checked against 0.8 and not 1, as they may already
        // be fading 0.05 s past the split.
        w.world.RunFor(0.15);
        EXPECT_EQ(Alpha(panel->gift.Get()), 0);
        EXPECT_GT(Alpha(panel->giftTop.Get()), 0.8f);
        EXPECT_GT(Alpha(panel->giftButtom.Get()), 0.8f);
        EXPECT_FALSE(panel->collectBtn->GetGameObject()->ActiveSelf());
        EXPECT_EQ(panel->content1->Key(), "A gift just for you!");
        // 2.05 s after the tap, still short of the button; the next 0.1 s crosses 2.1 s.
        w.world.RunFor(0.9);
        EXPECT_FALSE(panel->collectBtn->GetGameObject()->ActiveSelf());
        w.world.RunFor(0.1);
        EXPECT_TRUE(panel->collectBtn->GetGameObject()->ActiveSelf());
        EXPECT_EQ(Alpha(panel->giftButtom.Get()), 0);
        EXPECT_EQ(panel->content1->text->text, "Here is your gift!");
        EXPECT_EQ(panel->content2->text->text, "Enjoy your time on the farm!");
        // 5.25 s after the tap, when the fades have ended and alphas can be compared exactly.
        w.world.RunFor(3.1);
        EXPECT_EQ(Alpha(panel->gifts[0].Get()), 1);
        EXPECT_EQ(Alpha(panel->gifts[1].Get()), 1);
        EXPECT_EQ(Alpha(panel->giftsTexts[1].Get()), 1);
        // The speed-up shows only with the harvest button on the map.
        EXPECT_EQ(Alpha(panel->gifts[2].Get()), harvest ? 1 : 0);
        EXPECT_EQ(Alpha(panel->giftsTexts[2].Get()), harvest ? 1 : 0);
        EXPECT_EQ(Alpha(panel->collectImage.Get()), 1);
        panel->CharityPanelActive(false);
        w.world.RunFor(1);
    }
}

TEST_F(Charity, CollectCreditsTheWholeGiftWithTheFlagAndADropKeepsIt) {
    for (bool harvest : {false, true}) {
        SCOPED_TRACE(harvest ? "with the harvest button" : "without the harvest button");
        EventQueue::Clear();
        int continued = 0;
        // A counter waiting in the queue: it runs when the popup's close moves the queue on.
        EventQueue::AddLast([&] { ++continued; });
        // The first pass's collect set the flag, so the second has to clear it along with the
        // balances.
        task->IsCharity(false);
        task->IsShowHarvestBtn(harvest);
        player->Money(999);
        player->FreePlayCount(1);
        // A default DateTime stands for no speed-up; any other value after the collect means one
        // was granted.
        const eng::DateTime noSpeedUp;
        player->DaoJuHarvestSpeedUpTime(noSpeedUp);
        auto panel = Opened();
        w.world.Tap("View/CharityPanel/bg/collectBtn");
        w.world.RunFor(0.5);
        // Dropped here: the disk already holds the flag and the whole gift.
        EXPECT_TRUE(DataFile::Load<bool>("isCharity"));
        // The gift is 6500 coins and five free plays: 999 becomes 7499 and 1 becomes 6.
        EXPECT_EQ(DataFile::Load<int>("money"), 999 + 6500);
        EXPECT_EQ(DataFile::Load<int>("freePlayCount"), 6);
        EXPECT_EQ(player->DaoJuHarvestSpeedUpTime() != noSpeedUp, harvest);
        EXPECT_FALSE(w.ui->IsShowCharityPanelAtStart()) << "never offered again";
        panel->CollectBtnClick();
        EXPECT_EQ(player->Money(), 999 + 6500) << "a second collect pays nothing";
        EXPECT_EQ(player->FreePlayCount(), 6);
        // The popup is still closing 0.5 s after the tap, so the queue has to wait; by 1.6 s it
        // has moved on once.
        EXPECT_EQ(continued, 0);
        w.world.RunFor(1.1);
        // The reference may be empty by now if the closed popup was destroyed, so it is tested
        // before use.
        EXPECT_FALSE(panel && panel->isActiving);
        EXPECT_EQ(continued, 1) << "the queue goes on when the gift closes";
        w.world.RunFor(1);
        EXPECT_FALSE(w.ui->IsExist<CharityPanel>() && Panel()->isActiving);
    }
}

}  // namespace
