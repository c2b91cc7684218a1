// The generator is deterministic: a file regenerated from the committed curve
// and pins has the committed bytes, and the same plan always gives the same
// text. The curve gives each level its target and card count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levelgen/Curve.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/LevelRules.h"
#include "tools/levelgen/Plan.h"

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct Content {
    Curve curve;
    Pins pins;
    Content() {
        fs::path levels = fs::path(QB_SOURCE_DIR) / "content/levels";
        std::string error;
        EXPECT_TRUE(ParseCurve(Read(levels / "curve.json"), curve, error)) << error;
        EXPECT_TRUE(ParsePins(Read(levels / "pins.json"), pins, error)) << error;
    }
};

}  // namespace

TEST(Generator, RegeneratedFilesMatchTheCommittedBytes) {
    Content c;
    // A plain early level, a pinned numbered card, the first chain-lock level,
    // a replay and an ice variant.
    for (const char* name : {"Level6", "Level51", "Level74", "Level-42", "Level201-ice"}) {
        Plan plan;
        ASSERT_TRUE(PlanFor(c.curve, c.pins, name, plan)) << name;
        Generated g = GenerateFile(c.curve, c.pins, plan);
        ASSERT_TRUE(g.verdict.ok) << name << ": " << g.verdict.reason;
        fs::path file = fs::path(QB_SOURCE_DIR) / "content/levels" / ("map" + std::to_string(plan.map)) / (std::string(name) + ".json");
        EXPECT_EQ(g.text, Read(file)) << name << " differs from " << file;
    }
}

TEST(Generator, SameSeedSameBytesOtherSeedOtherBoard) {
    Content c;
    Plan plan;
    ASSERT_TRUE(PlanFor(c.curve, c.pins, "Level20", plan));
    Generated a = GenerateFile(c.curve, c.pins, plan);
    Generated b = GenerateFile(c.curve, c.pins, plan);
    ASSERT_TRUE(a.verdict.ok) << a.verdict.reason;
    EXPECT_EQ(a.text, b.text);
    Curve other = c.curve;
    other.seed += 1;
    Plan otherPlan;
    ASSERT_TRUE(PlanFor(other, c.pins, "Level20", otherPlan));
    EXPECT_NE(GenerateFile(other, c.pins, otherPlan).text, a.text);
}

TEST(Generator, AGeneratedFileKeepsTheRulesAndItsTarget) {
    Content c;
    Plan plan;
    ASSERT_TRUE(PlanFor(c.curve, c.pins, "Level95", plan));
    Generated g = GenerateFile(c.curve, c.pins, plan);
    ASSERT_TRUE(g.verdict.ok) << g.verdict.reason;
    CheckOptions check;
    check.pins = &c.pins;
    EXPECT_TRUE(CheckLevelText(g.text, "Level95", check).empty());
    EXPECT_GE(g.verdict.share, plan.target);
    EXPECT_LE(g.verdict.share, plan.target + c.curve.tolerance);
    EXPECT_GE(g.level.handCardCount, c.curve.stockMin);
    EXPECT_LE(g.level.handCardCount, c.curve.stockMax);
    EXPECT_DOUBLE_EQ(MeasureShare(c.curve, g.level, "Level95", g.level.handCardCount), g.verdict.share);
}

TEST(Generator, CurveGivesTargetsAndCardCounts) {
    Content c;
    struct Case {
        int level;
        double target;
    };
    const Case cases[] = {{5, 0.97}, {10, 0.97}, {11, 0.9}, {30, 0.9}, {60, 0.8}, {61, 0.85}, {70, 0.45},
                          {99, 0.55}, {191, 0.84}, {391, 0.83}, {4890, 0.35}};
    for (const Case& k : cases) EXPECT_NEAR(c.curve.Target(k.level), k.target, 1e-9) << k.level;
    EXPECT_EQ(c.curve.Cards(5), 20);
    EXPECT_EQ(c.curve.Cards(390), 52);
    EXPECT_EQ(c.curve.Cards(700), 52);
    EXPECT_EQ(c.curve.Cards(1000), 56);
    EXPECT_EQ(MapOf(190), 1);
    EXPECT_EQ(MapOf(191), 2);
    EXPECT_EQ(MapOf(391), 3);
    EXPECT_EQ(MapOf(640), 3);
    EXPECT_EQ(MapOf(641), 4);
    EXPECT_EQ(MapOf(4890), 20);
}

TEST(Generator, FeaturesStartAtTheirLevelAndPinsShapeThePlan) {
    Content c;
    auto plan = [&](const std::string& name) {
        Plan p;
        EXPECT_TRUE(PlanFor(c.curve, c.pins, name, p)) << name;
        return p;
    };
    EXPECT_TRUE(plan("Level20").Has(AddN));
    EXPECT_TRUE(plan("Level95").Has(Bomb));
    EXPECT_EQ(plan("Level74").mode, Mode::RollLock);
    EXPECT_EQ(plan("Level74").lists, 2);
    EXPECT_EQ(plan("Level132").mode, Mode::Ladder);
    EXPECT_EQ(plan("Level132").lists, 3);
    EXPECT_EQ(plan("Level105").mode, Mode::Normal);
    EXPECT_TRUE(plan("Level105").Has(Balls));
    EXPECT_EQ(plan("Level-31").mode, Mode::Roll);
    for (int level = 5; level < 105; ++level) {
        Plan p;
        if (PlanFor(c.curve, c.pins, "Level" + std::to_string(level), p)) {
            EXPECT_FALSE(p.Has(Balls)) << level;
        }
    }
    for (auto& p : PlanMap(c.curve, c.pins, 1)) EXPECT_LE(p.Kinds(), c.curve.maxKinds) << p.name;
}
