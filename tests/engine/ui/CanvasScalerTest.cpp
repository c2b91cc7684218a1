/*
 * Checks how a canvas scales with the screen: the factor, the size in canvas units, and where the
 * rects land in screen pixels. One test builds a fresh world for each screen size, the other
 * changes the size of a running world and steps again.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace eng;
using namespace uitest;

namespace {
struct ScalerCase {
    Vector2 screen;
    float match;
    float factor;
    Vector2 size;
};
}  // namespace

// factor = 2^lerp(log2(w / 1920), log2(h / 1080), m), m unclamped.
TEST(CanvasScaler, FactorAndCanvasSizeFollowTheScreen) {
    // With 2400x1080 and match 0 the factor is 2400 / 1920 = 1.25 and the size 1920x864. A match
    // of 2400 / 1080 goes beyond the height end of the lerp: 0.3219 * (1 - 2.2222) = -0.3935, and
    // 2 to that power is 0.7613.
    const ScalerCase cases[] = {
        {{1920, 1080}, 0.f, 1.f, {1920, 1080}},
        {{1920, 1080}, 1920.f / 1080, 1.f, {1920, 1080}},
        {{2400, 1080}, 0.f, 1.25f, {1920, 864}},
        {{2400, 1080}, 1.f, 1.f, {2400, 1080}},
        {{2400, 1080}, 2400.f / 1080, 0.761298f, {3152.51f, 1418.63f}},
        {{2048, 1536}, 0.5f, 1.231681f, {1662.77f, 1247.08f}},
        {{2048, 1536}, 2048.f / 1536, 1.565358f, {1308.33f, 981.25f}},
    };
    for (const auto& c : cases) {
        test::WorldConfig cfg;
        cfg.screen = c.screen;
        test::World world(cfg);
        auto go = MakeCanvas("Canvas");
        // Set after the canvas exists, and the factor and size are read before any step, so both
        // must follow the field without waiting for a frame.
        go->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        auto canvas = go->GetComponent<Canvas>();
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " m=" << c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
        EXPECT_NEAR(canvas->Size().x, c.size.x, 0.05f);
        EXPECT_NEAR(canvas->Size().y, c.size.y, 0.05f);

        // The root rect covers the screen: its corners are the screen's.
        world.Step();
        Vector3 corners[4];
        RT(go)->GetWorldCorners(corners);
        // Corner 0 is expected at the origin and corner 2 diagonally opposite, so these two fix
        // the whole rect.
        EXPECT_NEAR(corners[0].x, 0, 0.05f);
        EXPECT_NEAR(corners[0].y, 0, 0.05f);
        EXPECT_NEAR(corners[2].x, c.screen.x, 0.05f);
        EXPECT_NEAR(corners[2].y, c.screen.y, 0.05f);
    }
}

TEST(CanvasScaler, ChildrenStayAnchoredWhenTheScreenChanges) {
    test::World world;
    auto go = MakeCanvas("Canvas");
    auto corner = MakeImage("Corner", go, {-50, -50}, {100, 100});
    // Anchored to the far corner with an offset of -50 and a size of 100, the image ends exactly
    // at the screen's corner.
    RT(corner)->SetAnchors({1, 1}, {1, 1});
    world.Step();
    Vector3 c[4];
    RT(corner)->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 1920, 0.01f);
    EXPECT_NEAR(c[2].y, 1080, 0.01f);

    // Changes the screen of the running world; the corners are read again after a step has laid
    // the canvas out anew.
    Settings::Set("screen.size", "2400x1080");
    world.Step();
    RT(corner)->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 2400, 0.01f);
    EXPECT_NEAR(c[2].y, 1080, 0.01f);
    EXPECT_NEAR(c[2].x - c[1].x, 125, 0.01f);  // 100 canvas units at factor 1.25
}
