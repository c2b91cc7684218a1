// The start-up step of the device country: the first-run records, the
// experiment group of the four countries, and the 22800 migration.
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "game/services/ADTest.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/services/ServicesWorld.h"

namespace {

using servicestest::ServicesWorld;

hubtest::HubOptions WithCountry(const std::string& country) {
    hubtest::HubOptions o;
    o.world.settings["locale.country"] = country;
    o.world.settings["app.version"] = "2.31.0";  // version code 23100
    return o;
}

void RunStep() { eng::GameObject::Create("ADTest")->AddComponent<game::ADTest>(); }

std::vector<std::string> GroupEvents(ServicesWorld& w) {
    std::vector<std::string> out;
    for (auto& n : w.EventNames())
        if (n.rfind("exp_inter21_2_", 0) == 0) out.push_back(n);
    return out;
}

TEST(Country, FirstAndLaterRunsByCountry) {
    struct Row {
        std::string locale;
        bool firstRun;
        int draw;  // the coin; -1 when none may be drawn
        std::string country, group;
    };
    const std::vector<Row> rows = {
        {"gb", true, 1, "GB", "A"}, {"gb", true, 0, "GB", "S"}, {"FR", true, 1, "FR", "A"},
        {"US", true, -1, "US", ""}, {"DE", false, -1, "DE", ""}, {"", true, -1, "", ""},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.locale + (row.firstRun ? " first run" : " later run"));
        ServicesWorld w(WithCountry(row.locale));
        game::FirebaseInit::IsOK(true);
        if (!row.firstRun) w.Hub()->version_Previous = "2.30.0";
        if (row.draw >= 0) w.world.Random().ScriptInts({row.draw});
        const eng::DateTime now = eng::Clock::Now();
        RunStep();
        EXPECT_EQ(game::ADTest::Country(), row.country);
        EXPECT_EQ(game::ADTest::GetLocalCountry(), row.locale);
        EXPECT_EQ(w.Player()->Exp_inter21Group_new(), row.group);
        EXPECT_EQ(w.Has("exp_inter21_new"), !row.group.empty());
        if (row.group.empty())
            EXPECT_TRUE(GroupEvents(w).empty());
        else
            EXPECT_EQ(GroupEvents(w), (std::vector<std::string>{"exp_inter21_2_" + row.group}));
        EXPECT_EQ(w.Has("firstInVersion"), row.firstRun);
        if (row.firstRun) {
            EXPECT_EQ(w.Get<int>("firstInVersion"), 23100);
            EXPECT_EQ(w.Hub()->firstInVersion, 23100);
            EXPECT_EQ(w.Get<eng::DateTime>("fristInGameTime"), now);
        }
    }
}

TEST(Country, AReloadBeforeTheFirstSaveKeepsTheFirstRunRecords) {
    ServicesWorld w(WithCountry("GB"));
    game::FirebaseInit::IsOK(true);
    w.world.Random().ScriptInts({0});
    RunStep();
    const eng::DateTime first = w.Get<eng::DateTime>("fristInGameTime");
    ASSERT_EQ(w.Player()->Exp_inter21Group_new(), "S");

    // A cloud download reloads the scene while the saved version still reads "0".
    w.world.RunFor(5);
    w.Reload();
    ASSERT_EQ(w.Hub()->Version_Previous(), "0");
    w.world.Random().ScriptInts({1});
    RunStep();
    EXPECT_EQ(w.Player()->Exp_inter21Group_new(), "S");
    EXPECT_EQ(GroupEvents(w).size(), 1u);
    EXPECT_EQ(w.Get<eng::DateTime>("fristInGameTime"), first);
    EXPECT_EQ(game::ADTest::Country(), "GB");  // steps 1, 2 and 4 run again
}

TEST(Country, TheMirrorTipMigrationOnlyFrom22800WithMoreThan42OpenLevels) {
    struct Row {
        int savedVersionCode, openLevels;
        bool tipSet;
    };
    for (auto row : {Row{22800, 42, false}, Row{22800, 43, true}, Row{22700, 43, false}, Row{0, 43, false}}) {
        SCOPED_TRACE(std::to_string(row.savedVersionCode) + " with " + std::to_string(row.openLevels));
        ServicesWorld w(WithCountry("US"));
        w.Hub()->version_Previous = "2.28.0";
        w.Hub()->VersionCode = row.savedVersionCode;
        auto& marks = w.Levels()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 100; ++i) marks.Add(i < row.openLevels ? 0 : -1);
        ASSERT_EQ(w.Levels()->OpenLevelCount(), row.openLevels);
        w.Tasks()->IsReflectionCardTips(false);
        RunStep();
        EXPECT_EQ(w.Tasks()->IsReflectionCardTips(), row.tipSet);
    }
}

}  // namespace
