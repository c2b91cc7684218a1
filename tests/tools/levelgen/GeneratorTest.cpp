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

// Binary mode keeps line endings as they are on disk, which the byte comparison depends on. A file
// that cannot be opened gives an empty string here, so the failure shows up at the caller's check.
std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Loads the committed curve and pins afresh for each test, so a test can change its copy without
// touching another. The checks are EXPECT because a fatal ASSERT cannot be used in a constructor;
// after a failed parse the test therefore runs on and may report follow-up failures.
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

// The expected side is read from content/levels, so an intended change to the curve, the pins or
// the generator has to be committed together with the regenerated level files, or this test fails.
TEST(Generator, RegeneratedFilesMatchTheCommittedBytes) {
    Content c;
    // A plain early level, a pinned numbered card, the first chain-lock level,
    // a replay, an ice variant and fertile-field levels (a paint level among them).
    for (const char* name : {"Level6", "Level51", "Level74", "Level-42", "Level201-ice", "FF_Level1", "FF_Level5", "FF_Level1500"}) {
        Plan plan;
        ASSERT_TRUE(PlanFor(c.curve, c.pins, name, plan)) << name;
        Generated g = GenerateFile(c.curve, c.pins, plan);
        ASSERT_TRUE(g.verdict.ok) << name << ": " << g.verdict.reason;
        // A plan with a field above 0 has its file in the ff folder; otherwise the map number
        // picks the folder, so map 2 reads from map2.
        const std::string dir = plan.field > 0 ? std::string("ff") : "map" + std::to_string(plan.map);
        fs::path file = fs::path(QB_SOURCE_DIR) / "content/levels" / dir / (std::string(name) + ".json");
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
    // The plan is made again from the changed curve, since PlanFor takes the curve too and the old
    // plan would carry over choices made under the first seed.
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
    // The options hold a pointer to the pins, so the Content object must outlive the check.
    check.pins = &c.pins;
    EXPECT_TRUE(CheckLevelText(g.text, "Level95", check).empty());
    // The share may exceed the target by at most the tolerance and may not fall below it: the band
    // is one-sided.
    EXPECT_GE(g.verdict.share, plan.target);
    EXPECT_LE(g.verdict.share, plan.target + c.curve.tolerance);
    EXPECT_GE(g.level.handCardCount, c.curve.stockMin);
    EXPECT_LE(g.level.handCardCount, c.curve.stockMax);
    // Measuring the finished level again must give the share the generator reported. This holds
    // only while the measurement depends on nothing but the curve, the level, its name and the
    // card count.
    EXPECT_DOUBLE_EQ(MeasureShare(c.curve, g.level, "Level95", g.level.handCardCount), g.verdict.share);
}

TEST(Generator, CurveGivesTargetsAndCardCounts) {
    Content c;
    struct Case {
        int level;
        double target;
    };
    // Several cases sit on both sides of a step: 10 still has 0.97 while 11 drops to 0.9, and 60
    // has 0.8 while 61 rises to 0.85. An off-by-one in a range bound fails here.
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
    // The lambda returns a value, so it cannot use ASSERT. A name without a plan records a failure
    // and hands back a default Plan.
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
        // Numbers for which PlanFor gives no plan are skipped and do not count as failures. The
        // loop stops at 104 because Level105 is expected to have balls.
        if (PlanFor(c.curve, c.pins, "Level" + std::to_string(level), p)) {
            EXPECT_FALSE(p.Has(Balls)) << level;
        }
    }
    for (auto& p : PlanMap(c.curve, c.pins, 1)) EXPECT_LE(p.Kinds(), c.curve.maxKinds) << p.name;
}

TEST(Generator, FertileFieldPlansFollowTheirPlaceInTheField) {
    Content c;
    // A field holds 15 levels and ids count from 1. Id 16 is index 0 of field 2, and for 2955 the
    // sum is 2954 / 15 = 196 remainder 14, so field 197, index 14. lo and hi bound the number of
    // targets.
    struct Case {
        int id, field, index, lo, hi;
        bool paint;
    };
    const Case cases[] = {
        {1, 1, 0, 2, 3, false}, {5, 1, 4, 2, 3, true}, {6, 1, 5, 3, 3, false}, {10, 1, 9, 3, 4, true},
        {13, 1, 12, 4, 4, false}, {15, 1, 14, 5, 5, true}, {16, 2, 0, 2, 3, false}, {2955, 197, 14, 5, 5, true},
    };
    for (const Case& k : cases) {
        Plan p;
        ASSERT_TRUE(PlanFor(c.curve, c.pins, "FF_Level" + std::to_string(k.id), p));
        EXPECT_EQ(p.field, k.field) << k.id;
        EXPECT_EQ(p.ffIndex, k.index) << k.id;
        EXPECT_GE(static_cast<int>(p.task.size()), k.lo) << k.id;
        EXPECT_LE(static_cast<int>(p.task.size()), k.hi) << k.id;
        EXPECT_TRUE(p.mode == Mode::Normal || p.mode == Mode::Roll) << k.id;
        EXPECT_FALSE(p.Has(Balls)) << k.id;
        bool oneColour = true;
        // A paint target has rank 0 and a colour suit, 5 for red or 6 for black, and all targets
        // share the first one's suit. The result is checked for paint levels only.
        for (auto& t : p.task) oneColour = oneColour && t.rank == 0 && (t.suit == 5 || t.suit == 6) && t.suit == p.task[0].suit;
        if (k.paint) {
            EXPECT_TRUE(oneColour) << k.id;
        }
    }
    // Field 1 grows on a map-1 crop: no obstacle has started before it.
    Plan first;
    ASSERT_TRUE(PlanFor(c.curve, c.pins, "FF_Level3", first));
    EXPECT_EQ(first.features, 0u);
    // Zero means "not a fertile-field name", so ids start at 1. A leading zero is refused as well,
    // which leaves one spelling for each level.
    EXPECT_EQ(FertileFieldId("FF_Level0"), 0);
    EXPECT_EQ(FertileFieldId("FF_Level07"), 0);
    EXPECT_EQ(FertileFieldId("FF_Level"), 0);
    EXPECT_EQ(FertileFieldId("Level12"), 0);
}
