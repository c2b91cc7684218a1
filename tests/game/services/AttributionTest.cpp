// The attribution start-up over scripted stand-ins: the player's purchase
// and offerwall classes, the test cohort, failures along the way, and the
// attribution service's milestone and purchase events.
#include <optional>

#include <gtest/gtest.h>

#include "engine/sdk/Attribution.h"
#include "engine/sdk/RemoteConfig.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/ADTest.h"
#include "game/services/AdjustManager.h"
#include "game/services/AttributionStatus.h"
#include "game/services/AttributionUtility.h"
#include "tests/game/services/ServicesWorld.h"

namespace {

using eng::sdk::AttributionInfo;
using servicestest::ServicesWorld;

// Each default describes an ordinary organic start, so a test changes only the fields it is about.
// The member order matters: the rows of the classification test fill this struct by position, so
// in {AttributionInfo{"mistplay", ""}, false, true} the two flags are fromIAPAD and then
// fromIAAAD. An empty optional scripts a service that gives no attribution.
struct Script {
    std::optional<AttributionInfo> answer = AttributionInfo{"Organic", ""};
    bool fromIAPAD = false, fromIAAAD = false;
    std::string country = "US";
    int firstInVersion = 23100;
};

// One start-up run in its own world.
class StartUpRun {
public:
    ServicesWorld w;
    game::AttributionUtility* utility = nullptr;

    // Everything the start-up reads is scripted here, before the component exists, because Start()
    // creates the component and the run begins from there. A test that needs other player values
    // or another script sets them between this constructor and Start() or Finish().
    explicit StartUpRun(const Script& s, double answerDelay = 0.5) {
        w.world.Sdk().Attribution().ScriptAttribution(s.answer, answerDelay);
        eng::sdk::ConfigValues server;
        // A false flag is left out of the server's values rather than sent as false.
        if (s.fromIAPAD) server["fromIAPAD"] = true;
        if (s.fromIAAAD) server["fromIAAAD"] = true;
        w.world.Sdk().RemoteConfig().ScriptFetch(true, server);
        game::ADTest::Country(s.country);
        w.Hub()->firstInVersion = s.firstInVersion;
        // Without this the run would stay in its wait for the analytics service and never
        // classify.
        game::FirebaseInit::IsOK(true);
    }
    void Start() {
        utility = eng::GameObject::Create("AttributionUtility")->AddComponent<game::AttributionUtility>().Get();
    }
    // Creates the utility only if the test has not called Start() itself, so a test can look at
    // the run halfway and then finish it. The result is false when the limit passes first, which
    // one test expects.
    bool Finish(double seconds = 5) {
        if (!utility) Start();
        return w.world.RunUntil([this] { return utility->finished; }, seconds);
    }
    // The one parameter of the one event of that name, else "<count>".
    std::string Para(const std::string& event) {
        // The count in brackets makes a wrong number of events readable in a failure: none gives
        // "<0>" and two give "<2>". A single event whose parameter count is not one gives "<1>".
        // Only the parameter's value is returned, so its key is not checked.
        auto e = w.Events(event);
        return e.size() == 1 && e[0].params.size() == 1 ? e[0].params[0].second
                                                        : "<" + std::to_string(e.size()) + ">";
    }
    game::PlayerInfo& Player() { return *w.Player(); }
};

TEST(Attribution, ClassifiesByNetworkCampaignAndRemoteFlags) {
    struct Row {
        const char* what;
        Script script;
        std::string platform;
        // 1 means yes and -1 means no; 0 is the value of a player who has not been classified yet.
        int iap, offerwall;
    };
    // The campaign counts as a purchase campaign when "IAP" comes after its beginning: "Spring
    // IAP" gives 1, while "IAP spring" gives -1. Network names are matched without regard to case.
    // The remote flags win over the service's answer: with fromIAAAD the platform "mistplay"
    // becomes "Google Ads", and the offerwall class it would have had is lost.
    const std::vector<Row> rows = {
        {"organic", {}, "Organic", -1, -1},
        {"no answer", {std::nullopt}, "Organic", -1, -1},
        {"offerwall network in other case, IAP campaign", {AttributionInfo{"TapJoy", "Spring IAP"}}, "TapJoy", 1, 1},
        {"campaign beginning with IAP", {AttributionInfo{"Unity", "IAP spring"}}, "Unity", -1, -1},
        {"fromIAPAD", {AttributionInfo{"Organic", ""}, true}, "Google Ads", 1, -1},
        {"fromIAAAD over an offerwall network", {AttributionInfo{"mistplay", ""}, false, true}, "Google Ads", -1, -1},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        StartUpRun r(row.script);
        ASSERT_TRUE(r.Finish());
        EXPECT_EQ(r.utility->status->platform, row.platform);
        EXPECT_EQ(r.Player().IsIAPUser(), row.iap);
        EXPECT_EQ(r.Player().IsOfferwallUser(), row.offerwall);
        EXPECT_EQ(r.Para("attribution_platform"), row.platform);
        EXPECT_EQ(r.Para("offerwall_attribution"), row.offerwall > 0 ? "yes" : "no");
        EXPECT_EQ(r.w.Events("first_purchase_attribution").size(), 0u);  // "US": not the cohort
        EXPECT_FALSE(r.Player().Google_CA_GB_22600());
        EXPECT_EQ(r.w.LogsContaining("Remote data loaded and ready for use. Last fetch time "), 1);
        EXPECT_EQ(r.w.LogsContaining("platform : " + row.platform + ", iaa: "), 1);
    }
}

TEST(Attribution, TheCohortIsCanadaAndGrenadaFrom22600) {
    struct Row {
        std::string country;
        int firstInVersion;
        bool cohort;
    };
    // Country and version must both fit. 22600 itself is inside and 22599 is outside. "GB" stays
    // out although the player's flag has GB in its name; the code that is accepted is "GD".
    for (auto row : {Row{"CA", 22600, true}, Row{"GD", 23100, true}, Row{"GB", 22600, false}, Row{"CA", 22599, false}}) {
        SCOPED_TRACE(row.country + " " + std::to_string(row.firstInVersion));
        Script s;
        // Makes every row a purchase user, so the cohort's event has to say "yes" and a row
        // outside the cohort shows up as no event at all.
        s.fromIAPAD = true;
        s.country = row.country;
        s.firstInVersion = row.firstInVersion;
        StartUpRun r(s);
        ASSERT_TRUE(r.Finish());
        EXPECT_EQ(r.Player().IsIAPUser(), 1);
        EXPECT_EQ(r.Player().Google_CA_GB_22600(), row.cohort);
        EXPECT_EQ(r.Para("first_purchase_attribution"), row.cohort ? "yes" : "<0>");
    }
}

TEST(Attribution, ALaterRunFlipsTheClassAndKeepsTheCohortFlag) {
    for (std::string country : {"CA", "GB"}) {
        SCOPED_TRACE(country);
        Script s;
        s.country = country;
        StartUpRun r(s);
        // Stands for the result of an earlier run. The default script is organic, which classifies
        // as -1, so both classes have to flip.
        r.Player().IsIAPUser(1);
        r.Player().IsOfferwallUser(1);
        // Set for "GB" too, a country that would not earn the flag by itself, to show that a later
        // run does not clear it.
        r.Player().Google_CA_GB_22600(true);
        ASSERT_TRUE(r.Finish());
        EXPECT_EQ(r.Player().IsIAPUser(), -1);
        EXPECT_TRUE(r.Player().Google_CA_GB_22600());
        // Both countries hold the stored flag, yet only "CA" sends the purchase change. The event
        // therefore depends on the country and version of the present run, not on the flag.
        EXPECT_EQ(r.Para("purchase_attribution_changed"), country == "CA" ? "yes2no" : "<0>");
        EXPECT_EQ(r.Para("offerwall_attribution_changed"), "yes2no");
        EXPECT_EQ(r.w.Events("first_purchase_attribution").size(), 0u);
        EXPECT_EQ(r.w.Events("offerwall_attribution").size(), 0u);
    }
    // An unchanged class sends nothing.
    StartUpRun same(Script{});
    // The organic script gives -1 again, so old and new class are equal.
    same.Player().IsIAPUser(-1);
    same.Player().IsOfferwallUser(-1);
    ASSERT_TRUE(same.Finish());
    EXPECT_EQ(same.w.Events("purchase_attribution_changed").size() + same.w.Events("offerwall_attribution_changed").size(), 0u);
}

TEST(Attribution, AFailedFetchLogsAndClassifiesWithTheDefaults) {
    Script s;
    s.answer = AttributionInfo{"tyrads", ""};
    StartUpRun r(s);
    // Replaces the successful fetch scripted by the constructor. The failed one still carries
    // fromIAPAD, so if its values were used the platform would be "Google Ads" and the purchase
    // class 1.
    r.w.world.Sdk().RemoteConfig().ScriptFetch(false, {{"fromIAPAD", true}});
    ASSERT_TRUE(r.Finish());
    EXPECT_EQ(r.w.LogsContaining("FetchComplete was unsuccessful\nLastFetchStatus: Failure"), 1);
    EXPECT_EQ(r.w.LogsContaining("Remote data loaded"), 0);
    EXPECT_EQ(r.utility->status->platform, "tyrads");
    EXPECT_EQ(r.Player().IsIAPUser(), -1);
    EXPECT_EQ(r.Player().IsOfferwallUser(), 1);
}

TEST(Attribution, AThrowingStepEndsItsTaskAndTheRunStillClassifies) {
    for (bool inDefaults : {true, false}) {
        SCOPED_TRACE(inDefaults ? "setting the defaults" : "activation");
        Script s;
        // Chosen so that each stage of the run leaves a different result: this answer alone gives
        // 1 and 1, and no answer gives "Organic" with -1 and -1. The remote override, had it been
        // reached, would give "Google Ads" with -1 and -1.
        s.answer = AttributionInfo{"tapjoy", "Autumn IAP"};
        s.fromIAAAD = true;
        StartUpRun r(s);
        if (inDefaults)
            r.w.world.Sdk().RemoteConfig().ScriptDefaultsFault(true);
        else
            r.w.world.Sdk().RemoteConfig().ScriptActivateFault(true);
        ASSERT_TRUE(r.Finish());
        EXPECT_TRUE(r.utility->status->Faulted());
        EXPECT_EQ(r.w.LogsContaining("Attribution step failed"), 1);
        // The values gathered so far: no answer yet, or the answer without the remote override.
        EXPECT_EQ(r.utility->status->platform, inDefaults ? "Organic" : "tapjoy");
        EXPECT_EQ(r.Player().IsIAPUser(), inDefaults ? -1 : 1);
        EXPECT_EQ(r.Player().IsOfferwallUser(), inDefaults ? -1 : 1);
    }
}

TEST(Attribution, ALateAnswerWaitsWithWaitingLines) {
    StartUpRun r(Script{}, 20);
    // Started by hand because the unfinished state has to be seen first; Finish() then goes on
    // with the same utility.
    r.Start();
    r.w.world.RunFor(19);
    EXPECT_FALSE(r.utility->finished);
    EXPECT_EQ(r.w.LogsContaining("waiting for the attribution data (1000 frames)"), 1);
    // The 19 seconds already run and these 3 pass the scripted delay of 20.
    ASSERT_TRUE(r.Finish(3));
    EXPECT_EQ(r.Player().IsIAPUser(), -1);
}

TEST(Attribution, AnAnalyticsServiceThatNeverBecomesReadyClassifiesNothing) {
    StartUpRun r(Script{});
    // Undoes the constructor's ready mark, so that readiness depends on the scripted dependency
    // check of the component created below.
    game::FirebaseInit::IsOK(false);
    r.w.Analytics().ScriptDependencies(eng::sdk::DependencyStatus::UnavailableMissing);
    eng::GameObject::Create("FirebaseInit")->AddComponent<game::FirebaseInit>();
    EXPECT_FALSE(r.Finish(40));
    EXPECT_GE(r.w.LogsContaining("waiting for the analytics service"), 2);
    EXPECT_EQ(r.Player().IsIAPUser(), 0);
    EXPECT_EQ(r.Player().IsOfferwallUser(), 0);
}

TEST(Attribution, MilestonesAreTrackedOnTheFirstWinOfTheirLevel) {
    ServicesWorld w;
    auto* progress = w.Levels();
    progress->levelStarMark.Clear();
    // The first six levels are open without stars (0) and the other fourteen are closed (-1), so
    // level 6 is the last open one and winning it is a first win.
    for (int i = 0; i < 20; ++i) progress->levelStarMark.Add(i < 6 ? 0 : -1);
    game::LevelDate::LEVEL_COUNT = 20;
    auto* flow = game::MyGameManager::GetInstance();
    flow->OpennNextLevel(6);  // level 6 won: level 7 opens
    flow->OpennNextLevel(6);  // a replay opens nothing new
    flow->OpennNextLevel(7);  // level 7 has no milestone
    // Three calls leave a single event: the repeated win of level 6 adds none, and neither does
    // level 7, which has no token.
    EXPECT_EQ(w.world.Sdk().Attribution().TrackedEvents(), (std::vector<std::string>{"qe7lbn"}));

    for (int level : {15, 30, 60, 150, 250, 500, 750}) EXPECT_EQ(game::AdjustManager::LevelToken(level).size(), 6u);
    EXPECT_EQ(game::AdjustManager::LevelToken(7), "");
}

TEST(Attribution, PurchaseEventsOfTheTableSendTheShortenedTransactionId) {
    ServicesWorld w;
    game::FirebaseInit::IsOK(true);
    auto* adjust = game::AdjustManager::Instance();
    // The identifier is cut to its first six characters, here "GPA.33". The next one, "abc123", is
    // exactly six long and passes whole.
    adjust->PurchaseEvent("iap_coin10", "GPA.3312-7789-0456-12345");
    adjust->PurchaseEvent("19.99", "abc123");
    // The table is matched by exact case, so the upper-case name sends nothing, just like the
    // unlisted name after it.
    adjust->PurchaseEvent("IAP_COIN10", "ignored-1");
    adjust->PurchaseEvent("iap_coin11", "ignored-2");
    auto events = w.Events("purchase_succeed");
    // Has to be an ASSERT, since the lines below index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].params[0].second, "GPA.33");
    EXPECT_EQ(events[1].params[0].second, "abc123");
    EXPECT_DOUBLE_EQ(game::AdjustManager::PurchasePrice("iap_pack100"), 99.99);
}

}  // namespace
