// The client without ads: its answers, its routines and its listeners.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/shop/AdClientChoice.h"
#include "game/shop/ConfigUtilityClient.h"
#include "game/shop/DummyConfigUtilityClient.h"
#include "tests/game/shop/AdTestSupport.h"

namespace game {
namespace {

// Each operation of the client is called once or more and the bridge's call log is read last, so a
// single Android call from any of them fails the test.
TEST(DummyConfigUtilityClient, AnswersThatNothingIsLoadedOrShown) {
    eng::test::World world;
    auto* host = testing::MakeHost();
    DummyConfigUtilityClient c;
    int completed = 0;
    // The count is checked right after this call with no frame run in between, so the completion
    // has to be called inside initialize, exactly once.
    c.initialize(host, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(c.hostRef.Get(), host);
    c.UpdateOrientation(1);
    c.ShowBanner(1, BannerPosition::Top);
    c.SetBannerVisibility(true);
    c.SetBannerVisibility(true, true);
    c.SetPreferedBannerSize(BannerSize::Banner_Smart);
    c.ForceUpdateBannerPosition(BannerPosition::Bottom);
    c.LoadInterstitial();
    c.LoadRewardVideo();
    c.LoadOpenAd();
    c.LoadNativeAd();
    c.ReloadNativeAd({});
    c.CleanUp();
    EXPECT_EQ(c.getSuggestBannerAdHeight(), 150);
    EXPECT_EQ(c.getCurrentSuggestBannerAdHeight(), 150);
    // The show calls stand beside the loaded queries because they must answer false as well. The
    // list is filled before the loop starts, so all eight calls have been made by the first check.
    for (bool answer : {c.IsBannerLoaded(), c.IsInterstitialLoaded(1), c.ShowInterstitial(1), c.IsRewardLoaded(),
                        c.ShowRewardAd(), c.IsOpenAdLoaded(1), c.ShowOpenAd(1), c.IsNativeAdLoaded()})
        EXPECT_FALSE(answer);
    EXPECT_TRUE(c.GetValidNativeAd().IsNull());
    EXPECT_EQ(DummyConfigUtilityClient::BannerADID, std::vector<std::string>{"dummyid"});
    EXPECT_EQ(DummyConfigUtilityClient::InterADID, std::vector<std::string>{"dummyid"});
    EXPECT_TRUE(world.Android().Calls().empty());
}

TEST(DummyConfigUtilityClient, RoutinesAnswerFalseOnceOnTheFrameAfterTheyStart) {
    eng::test::World world;
    auto* host = testing::MakeHost();
    DummyConfigUtilityClient c;
    c.initialize(host, nullptr);
    world.Step();
    // Each answer is kept with the frame it came on, so one comparison covers the value, the
    // timing and the number of answers.
    std::vector<std::pair<int, bool>> answers;
    auto record = [&](bool v) { answers.emplace_back(eng::Time::FrameCount(), v); };
    std::vector<eng::Routine> routines;
    routines.push_back(c.IsBannerLoadedCo(record));
    routines.push_back(c.IsInterstitialLoadedCo(1, record));
    routines.push_back(c.ShowInterstitialCo(1, record));
    routines.push_back(c.IsRewardLoadedCo(record));
    routines.push_back(c.ShowRewardAdCo(record));
    routines.push_back(c.IsOpenAdLoadedCo(1, record));
    routines.push_back(c.ShowOpenAdCo(1, record));
    // Read before the routines start, with no step in between, so it is the frame they start on.
    int frame = eng::Time::FrameCount();
    for (auto& r : routines) host->StartRoutine(std::move(r));
    EXPECT_TRUE(answers.empty());
    // A routine that is made but not handed to the host must stay silent. If making it were enough
    // to run it, an eighth answer would show up below.
    auto neverRun = c.ShowRewardAdCo(record);
    // The answers are due on the first of these frames; the other two would bring out a repeated
    // one.
    world.StepFrames(3);
    // Seven routines give seven equal pairs: started on frame 5, each entry is (6, false).
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>(7, {frame + 1, false})));
}

TEST(DummyConfigUtilityClient, ListenersAreMadeWithoutACompletionAndNeverFire) {
    eng::test::World world;
    DummyConfigUtilityClient c;
    c.initialize(nullptr, nullptr);
    ASSERT_TRUE(c.interadListener && c.rewardListener && c.bannerListener);
    EXPECT_FALSE(c.nativeListener);
    EXPECT_FALSE(c.openadListener);
    auto id = c.rewardListener->OnSuccess.Add([](IAdListener*, const AdEventArgs&) {});
    EXPECT_TRUE(c.rewardListener->OnSuccess.HasListeners());
    c.rewardListener->OnSuccess.Remove(id);
    EXPECT_FALSE(c.rewardListener->OnSuccess.HasListeners());
}

TEST(AdClientChoice, DummyModeGivesTheClientWithoutAds) {
    // "dummy" alone selects the client without ads; "none" and "scripted" both give the
    // ConfigUtilityClient.
    for (const char* mode : {"dummy", "none", "scripted"}) {
        SCOPED_TRACE(mode);
        eng::test::WorldConfig config;
        config.settings["ads.mode"] = mode;
        // The world takes the setting before the client is made, since the choice depends on it.
        eng::test::World world(config);
        auto client = MakeConfigUtilityClient();
        bool dummy = std::string(mode) == "dummy";
        EXPECT_EQ(dynamic_cast<DummyConfigUtilityClient*>(client.get()) != nullptr, dummy);
        EXPECT_EQ(dynamic_cast<ConfigUtilityClient*>(client.get()) != nullptr, !dummy);
    }
}

}  // namespace
}  // namespace game
