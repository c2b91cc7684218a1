// The pass reward tables: the shipped five keep their rules, and each broken
// rule is named.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/content/PassTables.h"

using namespace content;

namespace {

// A missing table reads as an empty string, which the test of the shipped tables refuses before
// checking any rule.
std::string Shipped(const std::string& name) {
    std::ifstream f(std::string(QB_SOURCE_DIR) + "/content/tables/pass/" + name + ".json", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A gold table of 30 coin rows with rows replaced.
std::string Table(std::vector<std::pair<int, std::string>> rows, int count = 30) {
    nlohmann::json j;
    j["missionAwards"] = nlohmann::json::array();
    for (int i = 0; i < count; ++i) j["missionAwards"].push_back({{"type", 0}, {"count", "100"}});
    // Overwrites from the first row on, so the length stays at count as long as rows is no longer
    // than that. Counts are strings, as in the shipped files.
    for (size_t i = 0; i < rows.size(); ++i) j["missionAwards"][i] = {{"type", rows[i].first}, {"count", rows[i].second}};
    return j.dump();
}

// True if any error holds the part, so a table that breaks several rules still matches on the one
// under test.
bool Names(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(PassTables, TheShippedTablesKeepTheRules) {
    for (const auto& name : PassTableNames()) {
        SCOPED_TRACE(name);
        const std::string text = Shipped(name);
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(CheckPassTable(name, text).empty());
        // No effect code twice on one track (a merge would add "30%" to "30%").
        std::map<int, int> seen;
        const auto table = nlohmann::json::parse(text);
        for (const auto& row : table["missionAwards"]) {
            const int t = row["type"].get<int>();
            if (t >= 9 && t <= 14) {
                // A new code starts at 0 in the map, so its first row gives 1 and a second row
                // gives 2 and fails.
                EXPECT_EQ(++seen[t], 1) << t;
            }
        }
    }
    // The album tables hold the packs.
    EXPECT_NE(Shipped("missionAwardGoldConfig4").find("\"type\": 19"), std::string::npos);
    // Searches the raw text, so the single space after the colon matters.
    EXPECT_NE(Shipped("missionAwardFreeConfig3").find("\"type\": 17"), std::string::npos);
}

TEST(PassTables, EachBrokenRuleIsNamed) {
    struct Case {
        const char* what;
        std::string name, json, part;
    };
    const std::string gold = "missionAwardGoldConfig2", free = "missionAwardFreeConfig2";
    // The table name is part of each case: effects such as code 9 are refused on a free table, and
    // pack 18 on a gold table that is not an album one. Unparsable text is reported as a missing
    // list. The last case has one row of the wrong shape, with its count as a number instead of a
    // string.
    const Case cases[] = {
        {"29 rows", gold, Table({}, 29), "29 rows, not 30"},
        {"not json", gold, "{", "no list missionAwards"},
        {"pack 15", gold, Table({{15, "1"}}), "grants nothing"},
        {"pack 16", gold, Table({{16, "1"}}), "grants nothing"},
        {"code 20", gold, Table({{20, "1"}}), "grants nothing"},
        {"effect on free", free, Table({{9, "30%"}}), "belongs on a gold table"},
        {"effect twice", gold, Table({{12, "10%"}, {12, "10%"}}), "repeats"},
        {"pack off album", gold, Table({{18, "1"}}), "album tables"},
        {"text count", gold, Table({{0, "1,000"}}), "no positive integer"},
        {"zero count", gold, Table({{2, "0"}}), "no positive integer"},
        {"count as number", gold, R"({"missionAwards":[{"type":0,"count":5}]})", "a row is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Names(CheckPassTable(c.name, c.json), c.part));
    }
    // The accepted counterpart: the effect and the pack refused above pass together on a gold
    // album table, so those refusals depend on the table and not on the codes alone.
    EXPECT_TRUE(CheckPassTable("missionAwardGoldConfig4", Table({{9, "30%"}, {18, "1"}})).empty());
}
