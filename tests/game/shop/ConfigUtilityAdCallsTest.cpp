// The Android ad client's operations: answers and where the library was
// reached with the ad objects present and absent, the routine shape, and a
// library call that throws inside a blocking query.
#include <gtest/gtest.h>

#include <functional>

#include "engine/android/UiThread.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "game/shop/ConfigUtilityClient.h"
#include "tests/game/shop/AdTestSupport.h"

namespace game {
namespace {
using eng::sdk::AdKind;
using testing::AdHost;
using testing::CountLog;
using testing::LibraryCalls;
using testing::MakeHost;

// With this setting ads load once they are requested. A World built without it stays in `none`
// mode, where nothing loads.
eng::test::WorldConfig Scripted() {
    eng::test::WorldConfig c;
    c.settings["ads.mode"] = "scripted";
    return c;
}

struct Started {
    // A plain pointer that nothing in this file deletes; the client beside it is shared with the
    // host.
    AdHost* host;
    std::shared_ptr<ConfigUtilityClient> client;
};

// Connects host and client, initializes, and by default runs 1 s in quarter-second frames so that
// the creation step finishes. With step false it returns before that step, which leaves the ad
// objects absent.
Started Start(eng::test::World& world, bool step = true) {
    Started s{MakeHost(), std::make_shared<ConfigUtilityClient>()};
    s.host->client = s.client;
    s.client->initialize(s.host, nullptr);
    if (step) world.RunFor(1.0, 0.25);
    return s;
}

// Counts the jobs handed to the Android UI thread. Comparing the count before and after an
// operation shows whether it posted anything, even if the library was never reached.
size_t Posts(eng::test::World& world) { return world.Android().CallsTo("eng.android.PlayerActivity", "runOnUiThread").size(); }

struct Op {
    const char* name;
    std::function<int(ConfigUtilityClient&)> run;  // the answer (0 for operations without one)
    // Each entry is the library method and the thread it ran on, in call order, such as "load@ui".
    std::vector<std::string> reached;              // library calls when the object is present
    bool initialError;                             // logged when the object is absent
};

std::vector<Op> Ops() {
    using C = ConfigUtilityClient&;
    // Interstitial, rewarded and app-open calls are expected on the UI thread. Banner and native
    // calls run on the main thread, except IsBannerLoaded, which asks on the UI thread. Boolean
    // answers are cast to int so that one signature fits them all.
    return {
        {"LoadInterstitial", [](C c) { c.LoadInterstitial(); return 0; }, {"load@ui"}, false},
        {"IsInterstitialLoaded", [](C c) { return int(c.IsInterstitialLoaded(3)); }, {"isLoaded@ui"}, true},
        {"ShowInterstitial", [](C c) { return int(c.ShowInterstitial(3)); }, {"showInterAd@ui"}, true},
        {"ShowBanner", [](C c) { c.ShowBanner(1, BannerPosition::Top); return 0; }, {"setPosition@main", "load@main"}, false},
        {"SetBannerVisibility", [](C c) { c.SetBannerVisibility(true); return 0; }, {"setVisibility@main"}, false},
        {"SetBannerVisibility2", [](C c) { c.SetBannerVisibility(true, false); return 0; }, {"setVisibility@main"}, false},
        {"ForceUpdateBannerPosition", [](C c) { c.ForceUpdateBannerPosition(BannerPosition::Bottom); return 0; },
         {"setPosition@main"}, false},
        {"IsBannerLoaded", [](C c) { return int(c.IsBannerLoaded()); }, {"isLoaded@ui"}, false},
        {"getCurrentSuggestBannerAdHeight", [](C c) { return c.getCurrentSuggestBannerAdHeight(); }, {"getSuggestHeight@main"},
         false},
        {"LoadRewardVideo", [](C c) { c.LoadRewardVideo(); return 0; }, {"loadRewardAd@ui"}, false},
        {"IsRewardLoaded", [](C c) { return int(c.IsRewardLoaded()); }, {"isRewardAdLoaded@ui"}, false},
        {"ShowRewardAd", [](C c) { return int(c.ShowRewardAd()); }, {"showReward@ui"}, false},
        {"LoadOpenAd", [](C c) { c.LoadOpenAd(); return 0; }, {"load@ui"}, false},
        {"IsOpenAdLoaded", [](C c) { return int(c.IsOpenAdLoaded(2)); }, {"isLoaded@ui"}, true},
        {"ShowOpenAd", [](C c) { return int(c.ShowOpenAd(2)); }, {"showOpenAd@ui"}, true},
        {"LoadNativeAd", [](C c) { c.LoadNativeAd(); return 0; }, {"load@main"}, false},
        {"IsNativeAdLoaded", [](C c) { return int(c.IsNativeAdLoaded()); }, {"isLoaded@main"}, false},
        {"GetValidNativeAd", [](C c) { return int(!c.GetValidNativeAd().IsNull()); }, {"getFirstValidAd@main"}, false},
    };
}

// Every operation gets its own World in both rounds, so no loaded ad, log line or call carries
// over from one to the next.
TEST(ConfigUtilityAdCalls, EachOperationWithItsObjectPresentAndAbsent) {
    for (bool present : {true, false}) {
        for (const Op& op : Ops()) {
            SCOPED_TRACE(std::string(op.name) + (present ? " present" : " absent"));
            eng::test::World world;
            if (present) {
                // These switches are set before Start because the creation step it runs is what
                // makes the ad objects.
                ConfigUtilityClient::USEBANNER = true;
                ConfigUtilityClient::USENATIVE = true;
                ConfigUtilityClient::USEOPEN = true;
            }
            // Absent: before the creation step ran, with banners, native and app-open ads off.
            auto s = Start(world, present);
            // Taken after Start, so the library calls and posts of the start-up itself are not
            // counted.
            size_t before = LibraryCalls(world).size(), posts = Posts(world);
            EXPECT_EQ(op.run(*s.client), 0);  // nothing loads in `none` mode
            // Operations without an answer may return before their posted work has run, so the UI
            // thread is emptied before the calls are read.
            eng::android::UiThread::Drain();
            auto calls = LibraryCalls(world);
            std::vector<std::string> made(calls.begin() + before, calls.end());
            EXPECT_EQ(made, present ? op.reached : std::vector<std::string>{});
            // Without its object an operation must not even post to the UI thread, which is
            // stricter than making no library call.
            if (!present) {
                EXPECT_EQ(Posts(world), posts);
            }
            EXPECT_EQ(CountLog(world, "initial error"), !present && op.initialError ? 1u : 0u);
        }
    }
}

TEST(ConfigUtilityAdCalls, BlockingQueriesAnswerWhatTheLibrarySays) {
    eng::test::World world(Scripted());
    auto s = Start(world);
    s.client->LoadRewardVideo();
    s.client->LoadInterstitial();
    // Gives both requested ads time to load before the blocking queries ask for them.
    world.RunFor(1.5, 0.25);
    EXPECT_TRUE(s.client->IsRewardLoaded());
    EXPECT_TRUE(s.client->IsInterstitialLoaded(1));
    EXPECT_TRUE(s.client->ShowInterstitial(1));
    // Showing the interstitial used it up, so the same query that was true two lines earlier is
    // now false.
    EXPECT_FALSE(s.client->IsInterstitialLoaded(1));

    // A library call that throws inside a blocking query answers false and does not hang.
    auto script = world.Sdk().Ads().Script();
    script.throwingCalls = {"AdManager.isRewardAdLoaded", "inter.isLoaded"};
    // The script was copied out above, so the change takes effect only once it is set back.
    world.Sdk().Ads().SetScript(script);
    EXPECT_FALSE(s.client->IsRewardLoaded());
    EXPECT_FALSE(s.client->IsInterstitialLoaded(1));
    // The exceptions hit the queries alone. The rewarded ad is still loaded and showing it is not
    // in the throwing list, so the client goes on working after them.
    EXPECT_TRUE(s.client->ShowRewardAd());
}

TEST(ConfigUtilityAdCalls, RoutinesAnswerOnceByTheFrameAfterTheirStep) {
    eng::test::World world(Scripted());
    auto s = Start(world);
    s.client->LoadRewardVideo();
    world.RunFor(1.5, 0.25);

    std::vector<std::pair<int, bool>> answers;
    // Keeps the frame number with each answer, so the checks cover when an answer came as well as
    // what it was.
    auto record = [&](bool v) { answers.emplace_back(eng::Time::FrameCount(), v); };
    int frame = eng::Time::FrameCount();
    s.host->StartRoutine(s.client->IsRewardLoadedCo(record));
    // Runs more frames than the answer needs, so that a second answer would show up in the size
    // check.
    world.StepFrames(3, 0.25);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].second);
    EXPECT_LE(answers[0].first, frame + 1);

    // Without a callback the routine ends at once and its step still runs.
    size_t before = LibraryCalls(world).size();
    auto handle = s.host->StartRoutine(s.client->ShowRewardAdCo(nullptr));
    // Nothing waits for the result, so the routine is over as soon as it is started, while its
    // posted step may still be pending until the drain below.
    EXPECT_FALSE(handle.IsRunning());
    eng::android::UiThread::Drain();
    EXPECT_EQ(LibraryCalls(world).size(), before + 1);
    EXPECT_EQ(LibraryCalls(world).back(), "showReward@ui");

    // No banner view: false on the next frame.
    answers.clear();
    frame = eng::Time::FrameCount();
    s.host->StartRoutine(s.client->IsBannerLoadedCo(record));
    // The answer must not come inside StartRoutine; the check below then pins it to exactly the
    // next frame.
    EXPECT_TRUE(answers.empty());
    world.StepFrames(2, 0.25);
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{frame + 1, false}}));

    // Interstitial routines without the object answer false at the first check.
    ConfigUtilityClient::USEINTER = false;
    // This client is never initialized, so it has no interstitial object; its routine merely
    // borrows the running host.
    auto bare = std::make_shared<ConfigUtilityClient>();
    answers.clear();
    s.host->StartRoutine(bare->ShowInterstitialCo(1, record));
    // No frame has run since StartRoutine, so the answer came from within that call.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(CountLog(world, "initial error"), 1u);
}

TEST(ConfigUtilityAdCalls, RewardedCallsBeforeTheCreationStepPostNothing) {
    eng::test::World world(Scripted());
    // Stops after initialize and before the creation step, so the client exists without its ad
    // objects.
    auto s = Start(world, false);
    // Counted after initialize, so only posts made by the rewarded calls themselves would change
    // it.
    size_t posts = Posts(world);
    EXPECT_FALSE(s.client->ShowRewardAd());
    EXPECT_FALSE(s.client->IsRewardLoaded());
    std::vector<bool> answers;
    auto handle = s.host->StartRoutine(s.client->ShowRewardAdCo([&](bool v) { answers.push_back(v); }));
    // Answered inside StartRoutine without a frame passing, just as the two blocking calls return
    // at once.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Posts(world), posts);
}

}  // namespace
}  // namespace game
