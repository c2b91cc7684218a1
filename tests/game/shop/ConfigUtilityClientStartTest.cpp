// The Android ad client's start-up: the local configuration by experiment
// group, the library calls in order and on their threads, the completion's
// frame within the waiting limits, a failing creation step and the clean-up.
#include <gtest/gtest.h>

#include "engine/android/UiThread.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "game/core/data/PlayerInfo.h"
#include "game/shop/ConfigUtilityClient.h"
#include "tests/game/shop/AdTestSupport.h"

namespace game {
namespace {
using testing::AdHost;
using testing::CountCalls;
using testing::CountLog;
using testing::LibraryCalls;
using testing::MakeHost;

// Expected for the empty group, with an interstitial and two rewarded entries. The test compares
// the whole text, so key order and spacing count as much as the ids.
const std::string kDefaultConfig =
    R"({"ad":{"inter":{"type":"priority","ad":[{"type":"max","id":"qb-max-inter"}],"_orient":true},)"
    R"("_rewarded":{"type":"priority","ad":[{"type":"max","id":"qb-max-reward"},{"type":"google","id":"qb-admob-reward"}]}}})";
// Group A has its own ids and one rewarded entry where the default has two.
const std::string kConfigA =
    R"({"ad":{"inter":{"type":"priority","ad":[{"type":"max","id":"qb-max-inter-a"}],"_orient":true},)"
    R"("_rewarded":{"type":"priority","ad":[{"type":"max","id":"qb-max-reward-a"}]}}})";
// Has no "inter" section, so under this configuration no interstitial object is requested.
const std::string kConfigS = R"({"ad":{"_rewarded":{"type":"priority","ad":[{"type":"max","id":"qb-max-reward-s"}]}}})";

TEST(ConfigUtilityClient, StartUpByExperimentGroup) {
    struct Case {
        std::string group, config;
        bool inter;
    };
    // Group B has no text of its own here and is expected to start with the same configuration as
    // S.
    for (const Case& c : {Case{"", kDefaultConfig, true}, Case{"A", kConfigA, true}, Case{"S", kConfigS, false},
                          Case{"B", kConfigS, false}}) {
        SCOPED_TRACE("group '" + c.group + "'");
        eng::test::World world;
        // The group must be stored before initialize, which chooses the configuration by it.
        PlayerInfo::GetInstance()->Exp_inter21Group_new(c.group);
        auto* host = MakeHost();
        auto client = std::make_shared<ConfigUtilityClient>();
        host->client = client;
        int completions = 0;
        // The completion must come on the main thread, although the creation step before it runs
        // on the UI thread. Counting the calls also catches a second completion.
        client->initialize(host, [&] {
            EXPECT_TRUE(eng::MainThread::IsMainThread());
            ++completions;
        });
        world.RunFor(1.0, 0.25);
        EXPECT_EQ(world.Sdk().Ads().LocalConfig(), c.config);
        EXPECT_EQ(CountLog(world, c.config), 1u);
        // The switch follows the configuration: on when it has an "inter" section and off for S
        // and B. The library call and the client's object must agree with it.
        EXPECT_EQ(ConfigUtilityClient::USEINTER.load(), c.inter);
        EXPECT_EQ(CountCalls(world, "getInterstitialAd"), c.inter ? 1u : 0u);
        EXPECT_EQ(static_cast<bool>(client->interad), c.inter);
        EXPECT_EQ(completions, 1);

        // The full start-up sequence with its threads. It is compared as a whole, so adding,
        // dropping or reordering a library call in the client means changing this list.
        std::vector<std::string> expected = {
            "getInstance@main", "setAdjustEnabled@main", "initialize@main", "getConfigCenter@main",
            "setOnConfigCenterUpdateListener@main", "checkConfigUD@main",
            // the waiting routine's first later frame
            "<init>@main", "setFirebaseEnabled@main", "setPreferedBannerSize@main",
            // the creation step on the UI thread
            "applyData@ui", "setMediationInitListener@ui", "onCreate@ui"};
        // The interstitial is requested between onCreate and onStart, so its entry has to be added
        // before those two.
        if (c.inter) expected.push_back("getInterstitialAd@ui");
        expected.insert(expected.end(), {"onStart@ui", "onResume@ui"});
        EXPECT_EQ(LibraryCalls(world), expected);
    }
}

TEST(ConfigUtilityClient, CompletionFrameWithinTheWaitingLimits) {
    struct Case {
        const char* name;
        bool due;
        // Seconds until each event; -1 means that it never happens.
        double updateDelay, mediationDelay;
        bool host;
        double requestAt;  // game time of the frame the ad manager was requested in
        const char* requestThread;
        // Game time of the completion, which is measured in frames of 0.25 s.
        double completeAt;
        size_t configTimeouts;  // "timeout for wait config update" lines
    };
    // Without an update due the request comes at the first later frame, 0.25, and a mediation
    // ready 0.5 s later completes at 0.75. The update wait ends at 3.25 and the mediation wait
    // adds 3 s, giving 6.25. An update at 1 s moves the request forward, but with the mediation
    // never ready the completion still comes at 6.25, not at 4.
    const Case cases[] = {
        {"no update due", false, 1.0, 0.5, true, 0.25, "main", 0.75, 1},
        {"no update due, mediation never ready", false, 1.0, -1, true, 0.25, "main", 3.25, 1},
        {"update at 1 s", true, 1.0, 0.5, true, 1.0, "other", 1.5, 0},
        {"update at 1 s, mediation never ready", true, 1.0, -1, true, 1.0, "other", 6.25, 1},
        {"update never arrives", true, -1, 0.5, true, 3.25, "main", 3.75, 1},
        {"update never arrives, mediation never ready", true, -1, -1, true, 3.25, "main", 6.25, 1},
        {"host gone", true, 1.0, 0.5, false, 0.0, "main", 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::World world;
        auto& ads = world.Sdk().Ads();
        auto script = ads.Script();
        script.configUpdateDue = c.due;
        script.configUpdateDelay = c.updateDelay;
        script.mediationDelay = c.mediationDelay;
        ads.SetScript(script);
        AdHost* host = MakeHost();
        auto client = std::make_shared<ConfigUtilityClient>();
        host->client = client;
        std::vector<double> completions;
        double requestAt = -1;
        // Looks at the end of each frame for the first sign of the ad manager's request and keeps
        // that frame's time. The check on requestAt stops later frames from overwriting it.
        eng::App::Current().AddHook(eng::FrameStep::EndOfFrame, 0, [&] {
            if (requestAt < 0 && CountCalls(world, "setFirebaseEnabled") > 0) requestAt = eng::Time::TimeAsDouble();
        });
        client->initialize(c.host ? host : nullptr, [&] {
            EXPECT_TRUE(eng::MainThread::IsMainThread());
            completions.push_back(eng::Time::TimeAsDouble());
        });
        // Without a host there is nothing to run the waiting routine, so the request and the
        // completion both happen inside initialize at time 0, before any frame.
        if (!c.host) {
            EXPECT_EQ(CountCalls(world, "setFirebaseEnabled"), 1u);
            EXPECT_EQ(completions, std::vector<double>{0.0});
            continue;
        }
        // Runs past the latest expected completion at 6.25, so a second one would be caught too.
        world.RunFor(8.0, 0.25);
        EXPECT_DOUBLE_EQ(requestAt, c.requestAt);
        auto calls = LibraryCalls(world);
        EXPECT_EQ(CountCalls(world, "setFirebaseEnabled"), 1u);
        // The thread shows who made the request: "main" for the waiting routine, "other" for the
        // update callback.
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("setFirebaseEnabled@") + c.requestThread), calls.end());
        // Exact comparison of doubles works here because multiples of 0.25 have no rounding error.
        EXPECT_EQ(completions, std::vector<double>{c.completeAt});
        EXPECT_EQ(CountLog(world, "timeout for wait config update"), c.configTimeouts);
        // The routine's time-out after the callback's request only logs.
        EXPECT_EQ(CountLog(world, "Enter initialAdManager"), c.due && c.updateDelay >= 0 && c.mediationDelay < 0 ? 2u : 1u);
        // Expected exactly when the mediation never becomes ready, whichever way the request was
        // made.
        EXPECT_EQ(CountLog(world, "final timeout for wait initialAdManager"), c.mediationDelay < 0 ? 1u : 0u);
    }
}

TEST(ConfigUtilityClient, ACreationStepThatThrowsLeavesTheClientCreatedWithoutObjects) {
    eng::test::World world;
    auto& ads = world.Sdk().Ads();
    auto script = ads.Script();
    // Makes the library throw at onCreate, which comes before the interstitial is requested, so no
    // ad object is made.
    script.onCreateThrows = true;
    ads.SetScript(script);
    AdHost* host = MakeHost();
    auto client = std::make_shared<ConfigUtilityClient>();
    host->client = client;
    client->initialize(host, nullptr);
    world.RunFor(0.5, 0.25);

    // The flag says that the step has ended, not that it succeeded, so code that needs an ad
    // object must check the object itself.
    EXPECT_TRUE(client->adCreatingFinished);
    EXPECT_FALSE(client->interad);
    EXPECT_EQ(CountLog(world, "java.lang.IllegalStateException: AdManager.onCreate failed"), 1u);
    // The stack trace is logged as well as the message, each on a line of its own.
    EXPECT_EQ(CountLog(world, "  at AdManager.onCreate"), 1u);
    // The exception skips the rest of the creation step, including the onStart that normally
    // follows.
    EXPECT_EQ(CountCalls(world, "onStart"), 0u);

    size_t before = LibraryCalls(world).size();
    EXPECT_FALSE(client->IsInterstitialLoaded(1));
    EXPECT_FALSE(client->ShowInterstitial(1));
    // One line for each of the two queries above; both answer false without reaching the library.
    EXPECT_EQ(CountLog(world, "initial error"), 2u);
    EXPECT_EQ(LibraryCalls(world).size(), before);
}

TEST(ConfigUtilityClient, QuittingCleansUpOnTheUiThreadAndBlockingQueriesAnswer) {
    // Runs once where the rewarded ad loads and once where nothing does, as the clean-up must be
    // the same in both.
    for (bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "scripted" : "none");
        eng::test::WorldConfig config;
        if (scripted) config.settings["ads.mode"] = "scripted";
        eng::test::World world(config);
        AdHost* host = MakeHost();
        auto client = std::make_shared<ConfigUtilityClient>();
        host->client = client;
        // The load is requested from the completion, when the ad objects exist. The lambda holds
        // its own reference to the client.
        client->initialize(host, [client] { client->LoadRewardVideo(); });
        world.RunFor(2.0, 0.25);
        EXPECT_EQ(client->IsRewardLoaded(), scripted);
        // The client's answer is also compared with the ad service's own state, not only with the
        // expected value.
        EXPECT_EQ(client->IsRewardLoaded(), world.Sdk().Ads().IsLoaded(eng::sdk::AdKind::Reward));

        world.Quit();
        auto calls = LibraryCalls(world);
        // Only the last three calls matter here: pause, stop and destroy, in that order and on the
        // UI thread.
        std::vector<std::string> tail(calls.end() - 3, calls.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"onPause@ui", "onStop@ui", "onDestroy@ui"}));
    }
}

TEST(ConfigUtilityClient, LateBannerSizeIsAnError) {
    eng::test::World world;
    auto client = std::make_shared<ConfigUtilityClient>();
    // Before initialize the size can be set freely, so nothing is logged yet.
    client->SetPreferedBannerSize(BannerSize::Banner_320_50);
    const std::string line = "SetPreferedBannerSize should called before ConfigUtilityClient.initialize()";
    EXPECT_EQ(CountLog(world, line), 0u);
    // Neither a host nor a completion is needed; being initialized is enough to make the next call
    // late.
    client->initialize(nullptr, nullptr);
    client->SetPreferedBannerSize(BannerSize::Banner_Smart);
    EXPECT_EQ(CountLog(world, line), 1u);
    // The late call logs its error but still stores the new size.
    EXPECT_EQ(client->preferedBannerSize, BannerSize::Banner_Smart);
}

}  // namespace
}  // namespace game
