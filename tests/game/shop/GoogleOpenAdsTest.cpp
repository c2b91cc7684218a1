// App-open ads: switched off, the client's operations reach nothing; switched
// on before start-up, they reach the app-open object. The stand-alone bridge
// answers each callback once.
#include <gtest/gtest.h>

#include "engine/android/UiThread.h"
#include "engine/core/Time.h"
#include "game/shop/ConfigUtilityClient.h"
#include "game/shop/GoogleOpenAds.h"
#include "tests/game/shop/AdTestSupport.h"

namespace game {
namespace {
using testing::CountLog;
using testing::LibraryCalls;

TEST(OpenAds, ClientOperationsFollowTheSwitch) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "USEOPEN" : "off");
        eng::test::WorldConfig config;
        config.settings["ads.mode"] = "scripted";
        eng::test::World world(config);
        // The switch is static and has to be set before the client is made and started; the
        // operations follow the state it had then.
        ConfigUtilityClient::USEOPEN = on;
        auto* host = testing::MakeHost();
        auto client = std::make_shared<ConfigUtilityClient>();
        host->client = client;
        client->initialize(host, nullptr);
        // Lets the start-up finish, so that its library calls fall before the count taken next.
        world.RunFor(1.0, 0.25);
        // The log runs on from start-up; the calls from this index on belong to the operations
        // below.
        size_t before = LibraryCalls(world).size();
        client->LoadOpenAd();
        world.RunFor(1.5, 0.25);
        std::vector<bool> answers;
        host->StartRoutine(client->IsOpenAdLoadedCo(1, [&](bool v) { answers.push_back(v); }));
        world.StepFrames(2);
        EXPECT_EQ(client->IsOpenAdLoaded(1), on);
        // This show uses up the loaded ad, which is why the routine after it answers false even
        // with the switch on.
        EXPECT_EQ(client->ShowOpenAd(1), on);
        host->StartRoutine(client->ShowOpenAdCo(1, [&](bool v) { answers.push_back(v); }));
        world.StepFrames(2);
        EXPECT_EQ(answers, (std::vector<bool>{on, false}));  // the second show finds nothing loaded
        auto calls = LibraryCalls(world);
        std::vector<std::string> made(calls.begin() + before, calls.end());
        if (on) {
            // One load, two queries and two shows, each on the UI thread. The last show is passed
            // on to the library too, and the library's answer is what makes it false.
            EXPECT_EQ(made, (std::vector<std::string>{"load@ui", "isLoaded@ui", "isLoaded@ui", "showOpenAd@ui", "showOpenAd@ui"}));
        } else {
            EXPECT_TRUE(made.empty());
            EXPECT_EQ(CountLog(world, "initial error"), 4u);
        }
    }
}

TEST(OpenAds, GoogleOpenAdsAnswersEachCallbackOnceWithTheLibrarysAnswer) {
    eng::test::WorldConfig config;
    config.settings["ads.mode"] = "scripted";
    eng::test::World world(config);
    auto* host = testing::MakeHost();
    GoogleOpenAds ads;
    ASSERT_FALSE(ads.googleOpenAds.IsNull());
    EXPECT_EQ(ads.googleOpenAds.ClassName(), "com.utility.ad.google.OpenAdsBridge");

    std::vector<std::string> answers;
    // The tag and the answer become one string, such as "available=0", so a single list checks the
    // order, the values and that no callback ran twice.
    auto note = [&](const char* what) { return [&answers, what](bool v) { answers.push_back(std::string(what) + (v ? "=1" : "=0")); }; };
    // Asked before anything is fetched, for the 0 that the same question must turn into 1 later.
    host->StartRoutine(ads.isAdAvailable(note("available")));
    world.StepFrames(2);
    ads.fetchAd();
    // Gives the scripted load time to finish.
    world.RunFor(1.5, 0.25);
    host->StartRoutine(ads.isAdAvailable(note("available")));
    world.StepFrames(2);
    host->StartRoutine(ads.showAdIfAvailable(note("shown")));
    world.StepFrames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"available=0", "available=1", "shown=1"}));
    EXPECT_STREQ(Version::Build, "2.0");
    EXPECT_STREQ(Version::IosVersion, "3.4.8");
}

}  // namespace
}  // namespace game
