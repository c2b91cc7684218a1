/*
 * Checks scrolling and page snapping by moving the content through setters or simulated pointer
 * drags, stepping the world, and reading the content's anchored x. That x is 0 at the start and
 * falls as the content moves left, so the expected values are negative. The snap fixture builds on
 * the scroll fixture, widens the same content into pages and records each page event. Setters and
 * instant jumps are checked without a step, while drags, springs and animated moves need frames to
 * run.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScroll.h"

using namespace eng;
using namespace uitest;

namespace {
// A 400 x 300 view at the canvas centre; content anchored to its left edge.
class ScrollTest : public UiTest {
protected:
    // These initialisers run in declaration order: the content is parented to the view and the
    // scroll rect uses both, so reordering the three members would read unset references. The
    // canvas comes from the base class, which is built earlier.
    Ref<GameObject> view = MakeImage("View", canvasGo, {0, 0}, {400, 300});
    Ref<GameObject> content = MakeContent(1000);
    Ref<ScrollRect> scroll = MakeScroll();

    Ref<GameObject> MakeContent(float width) {
        auto c = MakeRect("Content", view, {0, 0}, {width, 300});
        // With anchor and pivot both on the left edge, the anchored x is the distance from the
        // view's left edge to the content's left edge, whatever the content's width.
        RT(c)->SetAnchors({0, 0.5f}, {0, 0.5f});
        RT(c)->SetPivot({0, 0.5f});
        return c;
    }
    Ref<ScrollRect> MakeScroll() {
        auto s = view->AddComponent<ScrollRect>();
        s->content = Ref<RectTransform>(RT(content));
        return s;
    }
    float ContentX() { return RT(content)->AnchoredPosition().x; }
};
}  // namespace

TEST_F(ScrollTest, NormalizedPositionSpansTheHiddenWidth) {
    world.Step();
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    // Hidden width is 1000 - 400 = 600, so position 1 puts x at -600 and 0.5 puts it at -300.
    EXPECT_FLOAT_EQ(ContentX(), -600);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentX(), -300);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f);

    // As tall as the view: reads 0, setting moves nothing.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(RT(content)->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, ContentNarrowerThanTheViewReadsZeroAndStays) {
    // A 200 wide content in a 400 wide view hides nothing, so there is no range to divide by; the
    // setter must leave the x of 50 alone.
    RT(content)->SetSizeDelta({200, 300});
    RT(content)->SetAnchoredPosition({50, 0});
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(ContentX(), 50);

    // Replaced content is used from then on.
    auto wide = MakeContent(800);
    // The new content hides 800 - 400 = 400, hence x = -400 at position 1.
    scroll->content = Ref<RectTransform>(RT(wide));
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(RT(wide)->AnchoredPosition().x, -400);
}

TEST_F(ScrollTest, DragMovesTheContentByThePointerMovement) {
    // Inertia is off so that the content stays exactly where the drag left it, which the 30 idle
    // frames further down confirm.
    scroll->inertia = false;
    std::vector<Vector2> values;
    scroll->onValueChanged.Add([&](Vector2 v) { values.push_back(v); });
    world.Step();
    // 20 px per frame: the drag begins at the first move, so 160 px of it move the content.
    world.Drag(Screen({0, 0}), Screen({-180, 0}), 9);
    EXPECT_FLOAT_EQ(ContentX(), -160);
    // One event per frame that moved the content: nine moves less the one that began the drag.
    EXPECT_EQ(values.size(), 8u);
    EXPECT_NEAR(values.back().x, 160.f / 600, 1e-5f);
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(ContentX(), -160);

    // A locked axis and a disabled component must each ignore the same drag that moved the content
    // before. The axis is unlocked again first, so the last drag tests the disabling alone.
    scroll->horizontal = false;
    world.Drag(Screen({0, 0}), Screen({-180, 0}), 9);
    EXPECT_FLOAT_EQ(ContentX(), -160);
    scroll->horizontal = true;
    scroll->SetEnabled(false);
    world.Drag(Screen({0, 0}), Screen({-180, 0}), 9);
    EXPECT_FLOAT_EQ(ContentX(), -160);
}

TEST_F(ScrollTest, ElasticSpringsBackAndClampedStops) {
    world.Step();
    // Pulling right from the start drags the content past its left limit. Ten moves of 20 px less
    // the first leave 180 px, which is what the content would travel without resistance.
    world.Drag(Screen({0, 0}), Screen({200, 0}), 10);
    float pulled = ContentX();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 180);  // rubber-banded
    world.RunFor(1.0);
    EXPECT_NEAR(ContentX(), 0, 0.5f);

    // The spring has already brought the content back near 0, so the clamped drag starts at the
    // limit and must not get past it.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    world.Drag(Screen({0, 0}), Screen({200, 0}), 10);
    EXPECT_NEAR(ContentX(), 0, 1e-3f);
}

TEST_F(ScrollTest, InertiaCoastsAfterRelease) {
    world.Step();
    // A fast drag of 40 px per frame leaves speed behind at release. The content must go on by
    // more than 10 px in five frames, and later the velocity must reach exactly 0, not just a
    // small value.
    world.Drag(Screen({100, 0}), Screen({-100, 0}), 5);
    float released = ContentX();
    world.StepFrames(5);
    EXPECT_LT(ContentX(), released - 10);
    world.RunFor(3.0);
    EXPECT_FLOAT_EQ(scroll->velocity.x, 0);
    EXPECT_GE(ContentX(), -600.5f);  // held inside the content by the spring
}

namespace {
// Three 400-wide pages in a 400-wide view.
class SnapTest : public ScrollTest {
protected:
    Ref<SnapScroll> snap;
    std::vector<std::pair<int, int>> centred;

    void SetUp() override {
        // Three pages of 400 make the content 1200 wide, so page p rests at x = -400 * p. The
        // pages are in place before the snap component is added and the first step runs.
        RT(content)->SetSizeDelta({1200, 300});
        for (int i = 0; i < 3; ++i) {
            auto page = MakeImage("Page" + std::to_string(i), content, {200.f + 400 * i, 0}, {400, 300});
            // Anchored to the content's left edge, the page centres lie at 200, 600 and 1000.
            RT(page)->SetAnchors({0, 0.5f}, {0, 0.5f});
        }
        snap = view->AddComponent<SnapScroll>();
        snap->onPageCentered.Add([this](int page, int previous) { centred.emplace_back(page, previous); });
        world.Step();
    }
    bool Landed() { return !snap->IsMoving(); }
};
}  // namespace

TEST_F(SnapTest, JumpAndAnimatedMoveLandExactly) {
    // Without animation both the position and the event are due at once, before any step. The
    // event carries the new page first, then the previous one.
    snap->GoToPage(2, false);
    EXPECT_FLOAT_EQ(ContentX(), -800);
    EXPECT_EQ(centred, (std::vector<std::pair<int, int>>{{2, 0}}));

    snap->GoToPage(1, true);
    world.Step();
    // One frame moves dt x speed = 1/12 of the way.
    EXPECT_NEAR(ContentX(), -800 + 400.f / 12, 1e-3f);
    int frames = 1;
    // The count starts at 1 for the step already taken, and the cap of 200 makes a move that never
    // ends fail instead of hang.
    while (snap->IsMoving() && frames < 200) {
        world.Step();
        ++frames;
    }
    EXPECT_NEAR(ContentX(), -400, 1e-3f);
    // After 79 frames about 0.41 px remain, after 80 about 0.38. The move then lands on the page
    // itself, which is why x is checked to 1e-3.
    EXPECT_EQ(frames, 80);  // 400 x (11/12)^n under 0.4 px
    EXPECT_EQ(centred, (std::vector<std::pair<int, int>>{{2, 0}, {1, 2}}));

    snap->GoToPage(7, false);  // clamped to the last page
    EXPECT_EQ(snap->CurrentPage(), 2);
}

TEST_F(SnapTest, SwipesTurnOnePageOtherDragsSettleOnTheNearest) {
    struct Case {
        const char* name;
        float dx;
        int frames;
        int page;
    };
    // The cases form a chain, each starting on the page where the one before settled, beginning at
    // page 1; reordering them changes the expected pages. Half a page is 200 px, so the slow drags
    // of 150 and 250 fall on either side of it.
    const Case cases[] = {
        {"quick swipe left turns forward", -60, 5, 2},
        {"quick short nudge stays", 20, 3, 2},
        {"slow drag under half a page stays", 150, 30, 2},
        {"slow drag over half a page settles back", 250, 30, 1},
        {"quick swipe right turns back", 60, 5, 0},
    };
    snap->GoToPage(1, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.Drag(Screen({0, 0}), Screen({c.dx, 0}), c.frames);
        // This must be an ASSERT: if a move has not landed, the following cases would start from
        // the wrong place.
        ASSERT_TRUE(world.RunUntil([&] { return Landed(); }, 5.0));
        EXPECT_EQ(snap->CurrentPage(), c.page);
        EXPECT_NEAR(ContentX(), -400.f * c.page, 1e-3f);
    }
}
