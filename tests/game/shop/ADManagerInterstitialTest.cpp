// The interstitial rule when a level is left, and the continuation of
// ShowInterstitialAd, with the scripted ad library.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "tests/game/shop/AdSceneSupport.h"
#include "tests/game/shop/AdTestSupport.h"

namespace game {
namespace {
using eng::sdk::AdKind;
using testing::AdsMode;
using testing::BuildAdScene;
using testing::CountLog;
using testing::OpenLevels;

enum class Video { None, Watched, ClosedEarly, NotShown };

struct InterRow {
    const char* name;
    int open;  // open levels: 20 leaves level 21 locked
    bool firstPurchase, boughtSomething;
    Video video;
    const char* group;
    bool shown;
};

TEST(ADManagerInterstitial, ShownWhenTheHudClosesOnlyUnderTheRule) {
    const InterRow rows[] = {
        {"level 21 locked", 20, false, false, Video::None, "A", false},
        {"level 20 won", 21, false, false, Video::None, "A", true},
        {"first purchase bought", 21, true, false, Video::None, "A", false},
        {"something bought", 21, false, true, Video::None, "A", false},
        {"video watched in the level", 21, false, false, Video::Watched, "A", false},
        {"video closed early", 21, false, false, Video::ClosedEarly, "A", false},
        {"video not shown", 21, false, false, Video::NotShown, "A", false},
        {"group S", 21, false, false, Video::None, "S", true},
        {"no group", 21, false, false, Video::None, "", true},
    };
    for (const InterRow& row : rows) {
        SCOPED_TRACE(row.name);
        eng::test::World world(AdsMode("scripted"));
        if (row.video == Video::NotShown) world.Sdk().Ads().SetKind(AdKind::Reward, {.showFails = true});
        if (row.video == Video::ClosedEarly) world.Sdk().Ads().QueueWatched(false);
        auto* ads = BuildAdScene();
        OpenLevels(row.open);
        Date::GetInstance()->IsFirstPurChase(row.firstPurchase);
        PlayerInfo::GetInstance()->IsHaveBuySth(row.boughtSomething);
        PlayerInfo::GetInstance()->Exp_inter21Group_new(row.group);
        world.RunFor(2.0, 0.1);

        ads->SetCanShowInter();  // the HUD opens
        if (row.video != Video::None) {
            ads->rewardVideoType = RewardVideoType::add3_button;
            ads->showRewardAd();
            world.RunFor(2.5, 0.1);
        }
        ads->TryShowInterAD();  // the HUD closes
        EXPECT_EQ(CountLog(world, "Ad stand-in: show inter: shown"), row.shown ? 1u : 0u);
        std::string inter = std::string("exp_inter21_2_") + row.group + "_inter";
        bool sent = !eng::sdk::Analytics::Get().EventsNamed(inter).empty();
        EXPECT_EQ(sent, row.shown && *row.group);
    }
}

TEST(ADManagerInterstitial, FiveEligibleLevelsInARowGiveFiveInterstitials) {
    eng::test::World world(AdsMode("scripted"));
    auto* ads = BuildAdScene();
    OpenLevels(30);
    world.RunFor(2.0, 0.1);
    auto* hud = PlayPanel::GetInstance();
    for (int level = 0; level < 5; ++level) {
        ads->SetCanShowInter();
        hud->isActiving = true;
        world.RunFor(1.0, 0.1);
        hud->Close();  // the level is left
        hud->Close();  // a closed HUD shows nothing more
        world.RunFor(3.5, 0.1);  // closed after 2 s, the next one loaded a second later
    }
    EXPECT_EQ(CountLog(world, "Ad stand-in: show inter: shown"), 5u);
}

struct ContinuationRow {
    const char* name;
    eng::sdk::AdKindScript inter;
    bool shown;
    double runsAfter;  // seconds from the show to the frame the continuation runs in
};

TEST(ADManagerInterstitial, TheContinuationRunsExactlyOnce) {
    const ContinuationRow rows[] = {
        {"closed at 1 s", {.showSeconds = 1.0}, true, 1.1},
        {"still open at 2 s", {.showSeconds = 3.0}, true, 2.1},
        {"never closed", {.showSeconds = -1}, true, 2.1},
        {"not shown", {.showFails = true}, false, 0},
    };
    for (const ContinuationRow& row : rows) {
        SCOPED_TRACE(row.name);
        eng::test::World world(AdsMode("scripted"));
        world.Sdk().Ads().SetKind(AdKind::Interstitial, row.inter);
        auto* ads = BuildAdScene();
        world.RunFor(2.0, 0.1);
        std::vector<double> ran;
        double shownAt = eng::Time::TimeAsDouble();
        EXPECT_EQ(ads->ShowInterstitialAd([&] { ran.push_back(eng::Time::TimeAsDouble()); }), row.shown);
        if (!row.shown) {
            ASSERT_EQ(ran.size(), 1u);  // at once
            EXPECT_NEAR(ran[0], shownAt, 1e-9);
        }
        world.RunFor(4.0, 0.1);
        ASSERT_EQ(ran.size(), 1u);
        // The 2-s check sums the frame times from the frame after the show (in
        // float, so 2 s may be passed one frame early).
        EXPECT_LE(ran[0] - shownAt, row.runsAfter + 1e-6);
        EXPECT_GE(ran[0] - shownAt, row.runsAfter - (row.runsAfter > 2 ? 0.1 : 0) - 1e-6);
        EXPECT_TRUE(ads->InterstDismiss.empty());
    }
}

TEST(ADManagerInterstitial, WithoutAContinuationTheShowStillCounts) {
    eng::test::World world(AdsMode("scripted"));
    auto* ads = BuildAdScene();
    PlayerInfo::GetInstance()->Exp_inter21Group_new("A");
    world.RunFor(2.0, 0.1);
    EXPECT_TRUE(ads->ShowInterstitialAd(nullptr));
    world.RunFor(3.0, 0.1);
    EXPECT_TRUE(ads->InterstDismiss.empty());
    EXPECT_EQ(eng::sdk::Analytics::Get().EventsNamed("exp_inter21_2_A_inter").size(), 1u);
}

}  // namespace
}  // namespace game
