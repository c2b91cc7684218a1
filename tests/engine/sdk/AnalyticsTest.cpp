// Analytics, remote configuration, attribution and notifications.
#include <thread>

#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Notifications.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/test/World.h"
#include "engine/time/Clock.h"

namespace eng {
namespace {
using sdk::DependencyStatus;

// Asynchronous results settle as the world is stepped, so a task is not done in the frame that
// asked for it, even without a scripted delay.
TEST(Analytics, TheCheckIsReadyNextFrameAndEventsAreRecordedInOrder) {
    test::World world;
    auto& analytics = world.Sdk().Analytics();
    auto check = analytics.CheckAndFixDependenciesAsync();
    EXPECT_FALSE(check.IsDone());
    world.Step();
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_EQ(check.Result(), DependencyStatus::Available);

    // Applies to the next check. The first task has already completed with its own result.
    analytics.ScriptDependencies(DependencyStatus::UnavailableMissing, 0.5);
    auto late = analytics.CheckAndFixDependenciesAsync();
    // Stops at 0.4 s, short of the 0.5 s delay; the 0.2 s below carry it to 0.6 s, past the delay.
    world.RunFor(0.4, 0.1);
    EXPECT_FALSE(late.IsDone());
    world.RunFor(0.2, 0.1);
    EXPECT_EQ(late.Result(), DependencyStatus::UnavailableMissing);

    analytics.LogEvent("exp_inter21_2_A");
    analytics.LogEvent("reward_video_play", {{"video_type", "free_coins"}, {"level", "map"}, {"max_level", "12"}});
    analytics.LogEvent("purchase_succeed", {{"transactionId", "QB.000"}});
    // Stops the test here if an event is missing, since the lines below index the list.
    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Events()[0].name, "exp_inter21_2_A");
    EXPECT_TRUE(analytics.Events()[0].params.empty());
    // Compares names, values and their order in one go.
    EXPECT_EQ(analytics.Events()[1].params,
              (sdk::EventParams{{"video_type", "free_coins"}, {"level", "map"}, {"max_level", "12"}}));
    EXPECT_EQ(analytics.EventsNamed("purchase_succeed").size(), 1u);
    // Values stay out of the log.
    for (auto& line : world.Logs()) EXPECT_EQ(line.text.find("QB.000"), std::string::npos) << line.text;
}

TEST(RemoteConfig, DefaultsFetchAndActivation) {
    test::World world;
    auto& config = world.Sdk().RemoteConfig();
    config.SetDefaultsAsync({{"fromIAPAD", false}, {"fromIAAAD", false}});
    EXPECT_FALSE(config.GetBool("fromIAPAD"));
    // A key without a default or a fetched value reads as false and does not fail.
    EXPECT_FALSE(config.GetBool("unknown"));

    // A fetch that fails keeps the defaults.
    config.ScriptFetch(false);
    auto failed = config.FetchAsync(TimeSpan::Zero);
    // The status changes as soon as the fetch is asked for, before any frame has run.
    EXPECT_EQ(config.LastFetchStatus(), sdk::FetchStatus::Pending);
    world.StepFrames(2);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(config.LastFetchStatus(), sdk::FetchStatus::Failure);

    // A fetch that succeeds changes nothing until activated.
    config.ScriptFetch(true, {{"fromIAPAD", true}}, 0.3);
    // Sets the game's clock to a known time, so the fetch time recorded below can be checked.
    world.Clock().Set(DateTime(2025, 1, 6, 13, 0, 0));
    auto fetched = config.FetchAsync(TimeSpan::Zero);
    world.RunFor(0.5, 0.1);
    ASSERT_TRUE(fetched.IsCompletedSuccessfully());
    EXPECT_EQ(config.LastFetchStatus(), sdk::FetchStatus::Success);
    // Not an exact match, because the clock may move on while the fetch takes its 0.3 s.
    EXPECT_GE(config.FetchTime(), DateTime(2025, 1, 6, 13, 0, 0));
    // The fetch has succeeded, but its values are held back and the default still answers.
    EXPECT_FALSE(config.GetBool("fromIAPAD"));
    auto activated = config.ActivateAsync();
    world.Step();
    EXPECT_TRUE(activated.Result());
    EXPECT_TRUE(config.GetBool("fromIAPAD"));
    // The fetch did not name this key, so activation leaves its default in place.
    EXPECT_FALSE(config.GetBool("fromIAAAD"));
    // The failed fetch counts as well.
    EXPECT_EQ(config.FetchCount(), 2);
}

TEST(Attribution, AnswersAfterItsDelayOrNotAtAll) {
    test::World world;
    auto& attribution = world.Sdk().Attribution();
    struct Case {
        // No value means the service answers without any attribution, which is not the same as
        // giving no answer.
        std::optional<sdk::AttributionInfo> answer;
        double delay;
    };
    // Covers an answer with data and one without; both must call back once their delay is over.
    for (const Case& c : {Case{sdk::AttributionInfo{"TapJoy", "Summer IAP"}, 0.5}, Case{std::nullopt, 0.2}}) {
        attribution.ScriptAttribution(c.answer, c.delay);
        bool answered = false;
        std::optional<sdk::AttributionInfo> got;
        // Captures this round's locals by reference. That holds because the callback has run
        // before the round ends, or the ASSERT below leaves the test.
        attribution.GetAttribution([&](const std::optional<sdk::AttributionInfo>& a) {
            answered = true;
            got = a;
        });
        // Stops one step short: 0.4 s of a 0.5 s delay, or 0.1 s of 0.2 s. The single step after
        // it reaches the delay exactly.
        world.RunFor(c.delay - 0.1, 0.1);
        EXPECT_FALSE(answered);
        world.Step(0.1);
        ASSERT_TRUE(answered);
        EXPECT_EQ(got.has_value(), c.answer.has_value());
        if (got) {
            EXPECT_EQ(got->campaign, "Summer IAP");
        }
    }
    // A negative delay means the callback does not come at all, which a game must cope with too.
    attribution.ScriptAttribution(sdk::AttributionInfo{"Organic", ""}, -1);
    bool never = false;
    attribution.GetAttribution([&](const auto&) { never = true; });
    // Ten times the longest delay used above, to tell no answer from a late one.
    world.RunFor(5, 0.5);
    EXPECT_FALSE(never);

    attribution.TrackEvent("qe7lbn");
    attribution.TrackEvent("d2pwoj");
    EXPECT_EQ(attribution.TrackedEvents(), (std::vector<std::string>{"qe7lbn", "d2pwoj"}));
}

TEST(StandInScripts, SettingsScriptTheServicesAndOffThreadEventsAreDropped) {
    test::WorldConfig config;
    // These settings do what the Script calls do in the other tests. Under "remoteConfig.",
    // "fetch" decides whether the fetch succeeds and a key's own name gives the value it brings.
    config.settings = {{"analytics.dependencies", "UnavailableUpdating"}, {"analytics.delay", "0.3"},
                       {"attribution.network", "mistplay"}, {"attribution.campaign", "Winter IAP"},
                       {"attribution.delay", "0.2"}, {"remoteConfig.fetch", "true"},
                       {"remoteConfig.fromIAAAD", "true"}};
    test::World world(config);
    auto check = world.Sdk().Analytics().CheckAndFixDependenciesAsync();
    std::optional<sdk::AttributionInfo> got;
    world.Sdk().Attribution().GetAttribution([&](const auto& a) { got = a; });
    auto fetched = world.Sdk().RemoteConfig().FetchAsync(TimeSpan::Zero);
    // Longer than both scripted delays, 0.3 s for the check and 0.2 s for the attribution.
    world.RunFor(0.5, 0.1);
    EXPECT_EQ(check.Result(), DependencyStatus::UnavailableUpdating);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->network, "mistplay");
    EXPECT_EQ(got->campaign, "Winter IAP");
    ASSERT_TRUE(fetched.IsCompletedSuccessfully());
    // The activated value can be read right away; the returned task is what needs a frame to
    // complete.
    world.Sdk().RemoteConfig().ActivateAsync();
    EXPECT_TRUE(world.Sdk().RemoteConfig().GetBool("fromIAAAD"));

    // Faulted service steps, as tests script them.
    world.Sdk().RemoteConfig().ScriptDefaultsFault(true);
    // Both faults are set before the calls below, which then return tasks that end as faulted.
    world.Sdk().RemoteConfig().ScriptActivateFault(true);
    auto defaults = world.Sdk().RemoteConfig().SetDefaultsAsync({{"x", true}});
    auto activate = world.Sdk().RemoteConfig().ActivateAsync();
    world.Step();
    EXPECT_TRUE(defaults.IsFaulted());
    EXPECT_TRUE(activate.IsFaulted());
    // A faulted call stores nothing, so "x" still reads as an unknown key.
    EXPECT_FALSE(world.Sdk().RemoteConfig().GetBool("x"));

    auto& analytics = world.Sdk().Analytics();
    // The join makes sure the call is over before the list is read, so an empty list means the
    // event was dropped and not still on its way.
    std::thread other([&analytics] { analytics.LogEvent("off_thread"); });
    other.join();
    EXPECT_TRUE(world.Sdk().Analytics().Events().empty());
}

TEST(Notifications, AReminderRecordsItsDueLocalTimeAndCancelRemovesIt) {
    test::WorldConfig cfg;
    // Late in the evening, so each delay below crosses midnight and the date has to roll over
    // along with the time.
    cfg.now = DateTime(2025, 1, 6, 23, 30, 0);
    test::World world(cfg);
    auto& n = world.Sdk().Notifications();
    Color green{0, 0.5f, 0, 1};
    // Scheduled at 23:30 local for 09:00 tomorrow.
    n.Schedule(202304, TimeSpan::FromHours(9.5), "Quillbrook", "Your daily bonus is ready", "Ticker", true, true, true,
               "icon_0", green, "app_icon");
    // 2100 s are 35 minutes: 23:30 becomes 00:05 on the next day.
    n.Schedule(999, TimeSpan::FromSeconds(2100), "Quillbrook", "Harvest", "Ticker", true, true, true, "icon_0", green,
               "app_icon");
    // 33.5 hours from 23:30 on the 6th is 09:00 on the 8th, a day after the first reminder.
    n.Schedule(202301, TimeSpan::FromHours(33.5), "Quillbrook", "Come back", "Ticker", true, true, true, "icon_0", green,
               "app_icon");
    // Find gives null for an id that is not pending, so this check must come before the pointer is
    // used.
    ASSERT_NE(n.Find(202304), nullptr);
    EXPECT_EQ(n.Find(202304)->due, DateTime(2025, 1, 7, 9, 0, 0));
    EXPECT_EQ(n.Find(999)->due, DateTime(2025, 1, 7, 0, 5, 0));
    EXPECT_EQ(n.Find(202304)->largeIcon, "app_icon");

    n.Cancel(999);
    EXPECT_EQ(n.Find(999), nullptr);
    // Cancelling takes out the one id; the other two reminders stay.
    EXPECT_EQ(n.Pending().size(), 2u);
    n.CancelAll();
    EXPECT_TRUE(n.Pending().empty());
    // History keeps all three reminders, including the cancelled ones, so a test can still see
    // what was scheduled.
    EXPECT_EQ(n.History().size(), 3u);
}

}  // namespace
}  // namespace eng
