// The free-coins hub: its reward page, the watch button (the video, or a notice
// followed by the 50/80 sale, the first-purchase offer or nothing), the payment
// of a video with its bar, the daily chances and their midnight refill, and the tabs.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "engine/content/AssetBundle.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/DataFile.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/NoAdsPanel.h"

using namespace game;
using shoptest::ShopWorld;

namespace {

using DT = eng::DateTime;

// A cohort player under the daily limit (fewer than four run-outs so far).
void Cohort(ShopWorld& s, int chances, int runOuts = 0) {
    // The cohort flag is set first, and the run-out count is written both before and after the
    // chances. Setting the chances to 0 counts a run-out by itself: with chances 0 and runOuts 3
    // the count would stand at 4 without the second save.
    s.Player()->Google_CA_GB_22600(true);
    DataFile::Save("FreeCoinChance0Count", runOuts);
    s.Player()->FreeCoinChance(chances);
    DataFile::Save("FreeCoinChance0Count", runOuts);  // a 0 above counted once more
}

// The hub made, shown on its reward page and past its first frame and its show animation.
Multi_FuncPanel* OpenHub(ShopWorld& s) {
    LocalizationManager::GetInstance()->Init();  // the English texts
    Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance();
    hub->MULTI_FUNC_PANEL_ACTIVE(true);
    s.w.world.RunFor(0.6);
    return hub;
}

// Active objects of that name: the flying copies (their templates stay inactive).
int Copies(const std::string& name) {
    int n = 0;
    eng::GameObject::ForEachRoot([&](eng::GameObject* root) {
        for (const auto& t : root->GetComponentsInChildren<eng::Transform>(false))
            if (t->GetGameObject()->Name() == name) ++n;
    });
    return n;
}

TEST(FreeCoinsHub, TheRewardPageShowsTheCoinsPerVideoTheBarAndTheChancesLeft) {
    // The coins are the ticket plus 500: 1000 gives 1,500, 2500 gives 3,000. The limit holds for a
    // player of either cohort and is lifted when three things meet: more than 120 levels open, at
    // least four run-outs, and neither a purchase nor the first-purchase flag. The rows change one
    // of these at a time around the unlimited row, so each condition is seen to matter.
    struct Case {
        const char* name;
        int open;
        bool ios, android;
        bool bought, firstPurchase;
        int runOuts;
        const char* coins;
        bool limited;
    } cases[] = {
        {"outside the cohort, ticket 1000", 20, false, false, false, false, 0, "1,500", false},
        {"cohort, ticket 2500", 200, false, true, false, false, 0, "3,000", true},
        {"cohort at 120 levels, four run-outs", 120, false, true, false, false, 4, "2,700", true},
        {"other cohort past 120, three run-outs", 121, true, false, false, false, 3, "2,700", true},
        {"cohort past 120, four run-outs", 121, false, true, false, false, 4, "2,700", false},
        {"cohort past 120, four run-outs, bought", 121, false, true, true, false, 4, "2,700", true},
        {"cohort past 120, four run-outs, first purchase", 121, true, false, false, true, 4, "2,700", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld s;
        ShopWorld::OpenLevels(c.open);
        ShopWorld::LeftToday();
        // Three of five videos fill the bar to 3 / 5 = 0.6.
        TaskDate::GetInstance()->WatchVideoCount(3);
        Cohort(s, 2, c.runOuts);
        // Cohort has just switched this flag on, so the case's own value must be written after it.
        // In the other order the first row would count as a cohort player.
        s.Player()->Google_CA_GB_22600(c.android);
        s.Player()->IOSCA22300(c.ios);
        s.Player()->IsHaveBuySth(c.bought);
        Date::GetInstance()->IsFirstPurChase(c.firstPurchase);
        // Asked before the hub is opened: the limit follows from the player's data and needs no
        // panel.
        EXPECT_EQ(Multi_FuncPanel::FreeCoinRewardLimit(), c.limited);
        Multi_FuncPanel* hub = OpenHub(s);
        EXPECT_EQ(hub->text_title->text, "REWARD VIDEO");
        EXPECT_TRUE(hub->Obj_RewardPanel->ActiveSelf());
        EXPECT_EQ(hub->awardMoneyText->text, c.coins);
        EXPECT_EQ(hub->sliderText->text, "3 / 5");
        EXPECT_FLOAT_EQ(hub->slider->Value(), 0.6f);
        // The chances text is visible exactly when the limit holds, so its wording is compared in
        // those rows alone.
        EXPECT_EQ(hub->freeCoinChanceText->GetGameObject()->ActiveSelf(), c.limited);
        if (c.limited) {
            EXPECT_EQ(hub->freeCoinChanceText->text, "2 videos left today");
        }
        // Put back so that the flag does not carry over into the next case.
        s.Player()->IOSCA22300(false);
    }
}

TEST(FreeCoinsHub, AVideoIsPaidAndSavedAtTheGrantWhileTheCoinsAndTheBarOnlyShowIt) {
    ShopWorld s;
    ShopWorld::LeftToday();
    TaskDate::GetInstance()->WatchVideoCount(2);
    Cohort(s, 3);
    const int money = s.Player()->Money(), done = s.Player()->FreeCoinCompleteCount();
    Multi_FuncPanel* hub = OpenHub(s);
    hub->WatchAward();
    // Read with no frame in between: the chance is taken and the text redrawn inside WatchAward.
    EXPECT_EQ(hub->freeCoinChanceText->text, "2 videos left today");
    // All ten coins exist from the start, although they leave one after another.
    EXPECT_EQ(Copies("preRotateMoney"), 10);
    s.w.world.RunFor(0.5);
    // What a reload after the process is dropped here would read: ticket 1500 + 500.
    EXPECT_EQ(ShopWorld::Saved("money"), money + 2000);
    // Half a second in, the bar is still on its one-second run. The saved count is already 3 while
    // the text below still reads 2 / 5, so the display lags behind the data and not the other way
    // round.
    EXPECT_EQ(ShopWorld::Saved("watchVideoCount"), 3);
    EXPECT_EQ(ShopWorld::Saved("_FreeCoinChance"), 2);
    EXPECT_EQ(s.Player()->FreeCoinCompleteCount(), done + 1);
    EXPECT_TRUE(hub->isAwarding);
    EXPECT_EQ(hub->sliderText->text, "2 / 5");
    // Now 1.1 s after the award, just past the end of the bar's run. The guard drops with the bar,
    // while the coins are still in flight.
    s.w.world.RunFor(0.6);
    EXPECT_EQ(hub->sliderText->text, "3 / 5");
    EXPECT_NEAR(hub->slider->Value(), 0.6f, 1e-4);
    EXPECT_FALSE(hub->isAwarding);
    // The last coin leaves at 2.4 s and lands half a second later.
    s.w.world.RunFor(2.0);
    // At 3.1 s the last coin, due at 2.9 s, has landed and its copy is gone.
    EXPECT_EQ(Copies("preRotateMoney"), 0);
    // The same sum as at the grant: a landing coin adds nothing, so the video is not paid twice.
    EXPECT_EQ(s.Player()->Money(), money + 2000);
}

TEST(FreeCoinsHub, TheFifthVideoPaysAWildCardAndTheBarRunsBackToZero) {
    ShopWorld s;
    ShopWorld::LeftToday();
    // Four videos are behind, so the next one completes the bar of five.
    TaskDate::GetInstance()->WatchVideoCount(4);
    const int money = s.Player()->Money(), wild = s.Player()->WildCardCount();
    Multi_FuncPanel* hub = OpenHub(s);
    hub->WatchAward();
    // Credited at once, like the coins.
    EXPECT_EQ(ShopWorld::Saved("wildCardCount"), wild + 1);
    // The saved count wraps to 0 at the grant, although the bar will first fill to 5 / 5 and then
    // run back.
    EXPECT_EQ(ShopWorld::Saved("watchVideoCount"), 0);
    EXPECT_EQ(ShopWorld::Saved("money"), money + 2000);
    // Just past the first one-second run, which ends full. The guard must hold here, because the
    // run back to zero still follows.
    s.w.world.RunFor(1.05);
    EXPECT_EQ(hub->sliderText->text, "5 / 5");
    EXPECT_EQ(Copies("preWildCard"), 1);
    EXPECT_TRUE(hub->isAwarding);
    // At 2.15 s the second run is over as well, and with it the guard.
    s.w.world.RunFor(1.1);
    EXPECT_EQ(hub->sliderText->text, "0 / 5");
    EXPECT_NEAR(hub->slider->Value(), 0.f, 1e-4);
    EXPECT_FALSE(hub->isAwarding);
    // The flying card is for show, like the coins: the count stays at the one card credited at the
    // grant.
    EXPECT_EQ(s.Player()->WildCardCount(), wild + 1);
    s.w.world.RunFor(1.0);
    EXPECT_EQ(Copies("preWildCard"), 0);
}

// A guard left standing would make the next press of the watch button answer with the no-video
// notice, as the "coins flying" case further down shows, so closing must clear it without waiting
// for the bar.
TEST(FreeCoinsHub, ClosingTheHubEndsTheAwardGuardWithItsHideAnimation) {
    ShopWorld s;
    ShopWorld::LeftToday();
    Multi_FuncPanel* hub = OpenHub(s);
    hub->WatchAward();
    hub->MULTI_FUNC_PANEL_ACTIVE(false);
    s.w.world.RunFor(0.6);  // before the bar's 1 s run ends
    EXPECT_FALSE(hub->isAwarding);
}

TEST(FreeCoinsHub, TheFourthRunOutOfAPlayerPast120LevelsLiftsTheLimitAndHidesTheChances) {
    ShopWorld s;
    ShopWorld::OpenLevels(121);
    ShopWorld::LeftToday();
    // One chance left and three run-outs behind: the next video is the one that brings the fourth.
    Cohort(s, 1, 3);
    Multi_FuncPanel* hub = OpenHub(s);
    EXPECT_EQ(hub->freeCoinChanceText->text, "1 videos left today");
    // The payment takes the chance from 1 to 0, which counts as run-out number four. With 121
    // levels open and nothing bought that lifts the limit, and the text is hidden within the same
    // call.
    hub->WatchAward();
    EXPECT_EQ(s.Player()->FreeCoinChance0Count(), 4);
    EXPECT_FALSE(Multi_FuncPanel::FreeCoinRewardLimit());
    EXPECT_FALSE(hub->freeCoinChanceText->GetGameObject()->ActiveSelf());
}

// The bar is cleared once after a leave that spanned midnight, not at every
// new hub made while that leave time stands.
TEST(FreeCoinsHub, TheBarIsClearedOncePerLeaveAcrossMidnight) {
    ShopWorld s;
    s.w.world.Clock().Set(DT(2025, 1, 7, 0, 10, 0));
    Date* date = Date::GetInstance();
    // The leave is at 23:50 and the clock stands at 0:10 the next day, so 1200 seconds have passed
    // against a leaveGameSecondCount of 599.
    date->leaveGameTime = DT(2025, 1, 6, 23, 50, 0);
    date->leaveGameSecondCount = 599;
    TaskDate::GetInstance()->WatchVideoCount(3);
    Multi_FuncPanel* hub = OpenHub(s);
    EXPECT_EQ(hub->sliderText->text, "0 / 5");
    // The cleared count is saved as well, so a later load does not bring the 3 back.
    EXPECT_EQ(ShopWorld::Saved("watchVideoCount"), 0);
    // Gives the bar a new step after the clearing, which the second hub must not wipe.
    hub->WatchAward();
    s.w.world.RunFor(3.1);
    hub->MULTI_FUNC_PANEL_ACTIVE(false);
    s.w.world.RunFor(0.6);
    // A new hub (the old one gone) keeps the step.
    eng::Destroy(hub->GetGameObject());
    // The step lets the destruction take effect, so that OpenHub gets a new hub and not the old
    // one.
    s.w.world.Step();
    hub = OpenHub(s);
    EXPECT_EQ(hub->watchCount, 1);
    EXPECT_EQ(hub->sliderText->text, "1 / 5");
    // A later leave across another midnight clears it again.
    date->leaveGameTime = DT(2025, 1, 7, 0, 5, 0);
    // The clock is left alone; the new leave time is what stands for another leave. At least 300
    // seconds lie between it and the clock, against a count of 1.
    date->leaveGameSecondCount = 1;
    // Runs the opening check again on the same hub, so the clearing is tied to the leave and not
    // to the making of a hub.
    hub->FreeCoinPanelStart();
    EXPECT_EQ(hub->sliderText->text, "0 / 5");
}

TEST(FreeCoinsHub, TheChancesRefillOnceAtMidnightWhileTheRewardPageShows) {
    struct Case {
        const char* name;
        bool stall;  // ten minutes without a frame across midnight
    };
    for (const Case& c : {Case{"running", false}, Case{"stalled", true}}) {
        SCOPED_TRACE(c.name);
        ShopWorld s;
        // The running case starts ten seconds before midnight. The stalled one starts at 23:55:50,
        // so that its jump of ten minutes ends at about 0:05:50, well past midnight with no frame
        // near it.
        s.w.world.Clock().Set(DT(2025, 1, 6, 23, c.stall ? 55 : 59, 50));
        ShopWorld::LeftToday();
        Cohort(s, 1);
        // A count other than 0, so that its reset with the refill can be seen.
        s.Player()->FreeCoinCompleteCount(4);
        Multi_FuncPanel* hub = OpenHub(s);
        EXPECT_FALSE(hub->timeToUpdate);
        if (c.stall) {
            // The clock moves without a frame. A refill that waited for a frame at midnight itself
            // would miss it; it has to notice that midnight has passed.
            s.w.world.Clock().Advance(eng::TimeSpan(0, 10, 0));
            s.w.world.RunFor(0.5);
        } else {
            // Measured from the current time, since opening the hub has already used up part of
            // the ten seconds.
            s.w.world.RunFor((DT(2025, 1, 7, 0, 0, 5) - eng::Clock::Now()).TotalSeconds());
        }
        EXPECT_TRUE(hub->timeToUpdate);
        // The refill sets the chances to 5 whatever was left, here 1.
        EXPECT_EQ(s.Player()->FreeCoinChance(), 5);
        EXPECT_EQ(s.Player()->FreeCoinCompleteCount(), 0);
        EXPECT_EQ(hub->freeCoinChanceText->text, "5 videos left today");
        // One refill per run.
        hub->WatchAward();
        // The video above took the chances from 5 to 4. A second refill in these thirty seconds
        // would put them back to 5.
        s.w.world.RunFor(30.0);
        EXPECT_EQ(s.Player()->FreeCoinChance(), 4);
    }
}

TEST(FreeCoinsHub, TheChancesStayWhileThePageIsClosedAtMidnight) {
    ShopWorld s;
    s.w.world.Clock().Set(DT(2025, 1, 6, 23, 59, 50));
    ShopWorld::LeftToday();
    Cohort(s, 1);
    Multi_FuncPanel* hub = OpenHub(s);
    // The hub itself stays open; moving to the share tab closes the reward page, and the refill
    // depends on that page.
    hub->toggle_Share->SetIsOn(true);
    // Fifteen seconds from shortly before 23:59:51 reach past midnight.
    s.w.world.RunFor(15.0);
    EXPECT_FALSE(hub->timeToUpdate);
    EXPECT_EQ(s.Player()->FreeCoinChance(), 1);
}

TEST(FreeCoinsHub, TheDailyTabShowsAfterTheFirstSignInLevelOrLevelSeven) {
    struct Case {
        bool firstSignIn;
        int open;
        // Either condition is enough: the sign-in flag at level 6, or level 7 without the flag.
        bool shown;
    } cases[] = {{false, 6, false}, {true, 6, true}, {false, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        ShopWorld s;
        ShopWorld::OpenLevels(c.open);
        TaskDate::GetInstance()->IsFristInSiwLevel(c.firstSignIn);
        Multi_FuncPanel* hub = OpenHub(s);
        EXPECT_EQ(hub->toggle_Daily->GetGameObject()->ActiveSelf(), c.shown);
        // Only the reward tab is drawn selected.
        EXPECT_EQ(hub->img_toggls_bgs[0]->color, hub->color_togglesFade[0]);
        EXPECT_EQ(hub->img_toggls_bgs[1]->color, hub->color_togglesFade[1]);
        EXPECT_EQ(hub->text_toggls_descs[2]->color, hub->color_togglesFade[1]);
        TaskDate::GetInstance()->IsFristInSiwLevel(false);
    }
}

TEST(FreeCoinsHub, TheShareTabOpensTheSharePage) {
    ShopWorld s;
    ShopWorld::LeftToday();
    // The title sprites compared below come from the asset bundles, so the test cannot go on
    // without them.
    ASSERT_TRUE(ShopWorld::LocalAssets());
    Multi_FuncPanel* hub = OpenHub(s);
    ASSERT_TRUE(hub->img_titleBG->sprite);
    EXPECT_EQ(hub->img_titleBG->sprite->Name(), "蓝色标题");
    s.w.world.Tap("View/Multi_FuncPanel/toggle_Share");
    s.w.world.Step();
    EXPECT_TRUE(hub->toggle_Share->IsOn());
    // The two toggles exclude each other: choosing one switches the other off without a tap of its
    // own.
    EXPECT_FALSE(hub->toggle_Reward->IsOn());
    EXPECT_TRUE(hub->Obj_SharePanel->ActiveSelf());
    EXPECT_FALSE(hub->Obj_RewardPanel->ActiveSelf());
    EXPECT_EQ(hub->text_title->text, "SHARE");
    EXPECT_EQ(hub->img_titleBG->sprite->Name(), "浅蓝标题");
    EXPECT_TRUE(hub->sharePanel->isActiving);
    EXPECT_EQ(hub->img_toggls_bgs[1]->color, hub->color_togglesFade[0]);
    EXPECT_EQ(hub->img_toggls_bgs[0]->color, hub->color_togglesFade[1]);
    s.w.world.Tap("View/Multi_FuncPanel/Obj_SharePanel/shareBtn");
    EXPECT_EQ(MyGameManager::GetInstance()->gameState, GameState::Share);
    // Back on the reward tab, and a fresh showing always starts there.
    s.w.world.Tap("View/Multi_FuncPanel/toggle_Reward");
    s.w.world.Step();
    EXPECT_FALSE(hub->sharePanel->isActiving);
    EXPECT_EQ(hub->text_title->text, "REWARD VIDEO");
    // The hub is closed while on the share tab, so the reward page seen after reopening can come
    // only from the showing itself.
    hub->toggle_Share->SetIsOn(true);
    hub->MULTI_FUNC_PANEL_ACTIVE(false);
    s.w.world.RunFor(0.6);
    hub->MULTI_FUNC_PANEL_ACTIVE(true);
    // Checked without a frame in between: the page is chosen inside the call that shows the hub.
    EXPECT_TRUE(hub->Obj_RewardPanel->ActiveSelf());
    EXPECT_FALSE(hub->Obj_SharePanel->ActiveSelf());
    EXPECT_EQ(hub->img_titleBG->sprite->Name(), "蓝色标题");
}

TEST(FreeCoinsHub, TheWatchButtonOnThePageStartsTheVideo) {
    ShopWorld s;
    ShopWorld::LeftToday();
    s.SetVideo(true);
    s.Player()->RewardVideoShowTimes(0);
    OpenHub(s);
    // Tapped through its place in the scene, so the wiring of the button is tested along with the
    // handler that the next test calls directly.
    s.w.world.Tap("View/Multi_FuncPanel/Obj_RewardPanel/bg/watchBtn");
    EXPECT_EQ(s.Player()->RewardVideoShowTimes(), 1);
}

// What follows a press of the watch button. Video and Nothing leave the hub open, while Sale and
// FirstPurchase close it to make room for the offer.
enum class Next { Video, Nothing, Sale, FirstPurchase };

// With no chance left a loaded video does not help: the notice names the missing chance. Without a
// video, or while an award runs, it is the no-video notice. A running sale comes next, then the
// first-purchase offer. A player who has bought gets no first offer, and otherwise the coins
// decide: few bring it, a middling sum needs enough days and a draw of 0, and many bring none.
TEST(FreeCoinsHub, TheWatchButtonFollowsTheChancesTheVideoAndTheOffers) {
    struct Case {
        const char* name;
        int chances;  // a cohort player under the limit; -1 outside the cohort
        bool video, awarding, sale, bought, offerShown;
        int tickets;  // the coins: that many entry tickets, less one coin
        int daysSinceOffer, draw;
        TipsType notice;
        Next next;
    } cases[] = {
        {"video", 3, true, false, false, false, false, 0, 0, 0, TipsType::None, Next::Video},
        {"no chance, sale runs", 0, true, false, true, false, false, 0, 0, 0, TipsType::NoFreeCoinChance, Next::Sale},
        {"no chance, bought, offer never shown", 0, true, false, false, true, false, 0, 0, 0,
         TipsType::NoFreeCoinChance, Next::Nothing},
        {"no chance", 0, true, false, false, false, false, 0, 0, 0, TipsType::NoFreeCoinChance, Next::FirstPurchase},
        {"coins flying", -1, true, true, false, false, false, 100, 0, 0, TipsType::NoAdv, Next::Nothing},
        {"no video, poor", -1, false, false, false, false, false, 5, 0, 0, TipsType::NoAdv, Next::FirstPurchase},
        {"no video, poor, bought", -1, false, false, false, true, false, 1, 0, 0, TipsType::NoAdv, Next::Nothing},
        {"no video, middling, 2 days, draw 0", -1, false, false, false, false, false, 15, 2, 0, TipsType::NoAdv,
         Next::FirstPurchase},
        {"no video, middling, 2 days, draw 1", -1, false, false, false, false, false, 15, 2, 1, TipsType::NoAdv,
         Next::Nothing},
        {"no video, middling, 1 day", -1, false, false, false, false, false, 15, 1, 0, TipsType::NoAdv,
         Next::Nothing},
        {"no video, offer shown before", -1, false, false, false, true, true, 100, 0, 0, TipsType::NoAdv,
         Next::FirstPurchase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld s;
        s.Player()->Google_CA_GB_22600(c.chances >= 0);
        // The -1 of a player outside the cohort is raised to 0 before it is stored.
        s.Player()->FreeCoinChance(std::max(c.chances, 0));
        s.Player()->RewardVideoShowTimes(0);
        const float ticket = StreakBonus::TicketPriceJudgeTemp(LevelManager::getinstance()->GetLatestLevel(2));
        // One coin below the given number of tickets, which keeps the sum just under a limit: at a
        // ticket of 1000, 15 tickets make 14,999 coins. For 0 tickets the result would be -1, so
        // it is held at 0.
        s.Player()->Money(std::max(0, static_cast<int>(ticket * static_cast<float>(c.tickets)) - 1));
        s.Player()->IsHaveBuySth(c.bought);
        TaskDate::GetInstance()->IsFiftyEightySale(c.sale);
        // The panel's static flag and the saved one are set together, so the two agree whichever
        // is read.
        FirstPurPanel::isHaveShow = c.offerShown;
        TaskDate::GetInstance()->IsFirstPurPanelHaveShow(c.offerShown);
        // The extra hour keeps the time clear of the day's edge: two days become 49 hours, which
        // is still two whole days when the test gets there.
        TaskDate::GetInstance()->FirstPurStartTime(eng::Clock::Now() - eng::TimeSpan::FromDays(c.daysSinceOffer) -
                                                   eng::TimeSpan::FromHours(1));
        eng::Random::ScriptInts({c.draw});
        // The notice of the case before would otherwise still stand and could pass for this one's.
        NoAdsPanel::GetInstance()->tipsType = TipsType::None;
        s.SetVideo(c.video);
        Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance();
        hub->MULTI_FUNC_PANEL_ACTIVE(true);
        // Set by hand after the showing, to stand for an award under way without paying one. A
        // loaded video must not start then.
        hub->isAwarding = c.awarding;
        hub->WatchBtnClick();
        EXPECT_EQ(NoAdsPanel::GetInstance()->tipsType, c.notice);
        EXPECT_EQ(s.Player()->RewardVideoShowTimes(), c.next == Next::Video ? 1 : 0);
        EXPECT_EQ(hub->isActiving, c.next == Next::Video || c.next == Next::Nothing);
        // The offer that follows is due a second later.
        EXPECT_EQ(s.ui()->fiftyEightySalePanel()->IsInvoking("ShowPanel"), c.next == Next::Sale);
        EXPECT_EQ(s.ui()->firstPurPanel()->IsInvoking("ShowFirstPurPanel"), c.next == Next::FirstPurchase);
        // Just past the one-second delay, so the sale panel must have opened by now.
        s.w.world.RunFor(1.1);
        EXPECT_EQ(s.ui()->fiftyEightySalePanel()->isActiving, c.next == Next::Sale);
        // A scripted number that was not drawn must not reach the next case or another test.
        eng::Random::ClearScripts();
        TaskDate::GetInstance()->IsFiftyEightySale(false);
        s.Player()->Google_CA_GB_22600(false);
    }
}

}  // namespace
