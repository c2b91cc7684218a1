/*
 * Checks how rects turn anchors, pivots, parents and transforms into world corners, and how screen
 * points map back into them. Most tests need just a world and rects without a canvas, and they
 * compare corners worked out by hand. The last two add an overlay and a camera canvas, where a
 * world step has to run before positions are read, because it sizes and places the canvas.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"

using namespace eng;
using namespace uitest;

namespace {
// Expects corners in the rect's own order: bottom left, top left, top right, bottom right. Pass
// four, since fewer leaves some unchecked and more would read past the array.
void ExpectCorners(RectTransform* rt, std::initializer_list<Vector2> want) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    int i = 0;
    for (Vector2 w : want) {
        EXPECT_NEAR(c[i].x, w.x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(c[i].y, w.y, 1e-3f) << "corner " << i;
        ++i;
    }
}

class RectTransformTest : public ::testing::Test {
protected:
    test::World world;
};
}  // namespace

TEST_F(RectTransformTest, CornersRunBottomLeftTopLeftTopRightBottomRight) {
    auto go = MakeRect("R", nullptr, {}, {100, 50});
    ExpectCorners(RT(go), {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}});
}

TEST_F(RectTransformTest, CornersIncludeRotationAndScale) {
    auto go = MakeRect("R", nullptr, {}, {100, 50});
    go->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    go->GetTransform()->SetLocalScale({2, 2, 1});
    // (x, y) turns to (-y, x), then doubles.
    ExpectCorners(RT(go), {{50, -100}, {-50, -100}, {-50, 100}, {50, 100}});

    // A rotated parent carries its child round with it.
    auto child = MakeRect("C", go, {25, 0}, {10, 10});
    // The child's bottom left is (20, -5) in the parent, which turns to (5, 20) and doubles to
    // (10, 40). Its own size doubles as well.
    ExpectCorners(RT(child), {{10, 40}, {-10, 40}, {-10, 60}, {10, 60}});
}

TEST_F(RectTransformTest, AnchorsStretchWithTheParent) {
    auto parent = MakeRect("P", nullptr, {}, {400, 200});
    auto child = MakeRect("C", parent, {0, 0}, {-20, -40});
    // With stretched anchors the size is the parent's plus the size delta: 400 - 20 = 380 and 200
    // - 40 = 160. Changing the anchors leaves the delta as it was.
    RT(child)->SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(RT(child)->GetRect().Size(), (Vector2{380, 160}));
    ExpectCorners(RT(child), {{-190, -80}, {-190, 80}, {190, 80}, {190, -80}});

    auto corner = MakeRect("K", parent, {-10, -10}, {20, 20});
    RT(corner)->SetAnchors({1, 1}, {1, 1});
    // Anchor and pivot are both the top right, so that corner lies at (200, 100) + (-10, -10) =
    // (190, 90) and the rect extends down and left.
    RT(corner)->SetPivot({1, 1});
    ExpectCorners(RT(corner), {{170, 70}, {170, 90}, {190, 90}, {190, 70}});

    // The anchored position stays when the parent grows: the corner follows.
    RT(parent)->SetSizeDelta({600, 300});
    ExpectCorners(RT(corner), {{270, 120}, {270, 140}, {290, 140}, {290, 120}});
    EXPECT_EQ(RT(corner)->AnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_EQ(RT(child)->GetRect().Size(), (Vector2{580, 260}));
}

TEST_F(RectTransformTest, InsetFromParentEdgeAndSizeWithAnchors) {
    auto parent = MakeRect("P", nullptr, {}, {400, 200});
    auto child = MakeRect("C", parent);
    // Moves both anchors of this axis to the named edge and leaves the other axis alone. Left
    // gives x from -200 + 10 = -190 to -140, Top gives y from 100 - 20 = 80 down to 50.
    RT(child)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    RT(child)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
    ExpectCorners(RT(child), {{-190, 50}, {-190, 80}, {-140, 80}, {-140, 50}});
    EXPECT_EQ(RT(child)->AnchorMin(), (Vector2{0, 1}));

    RT(child)->SetAnchors({0, 0}, {0.5f, 1});
    // The anchors span half of 400, so a width of 300 needs a size delta of 100.
    RT(child)->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(RT(child)->GetRect().width, 300);
    EXPECT_FLOAT_EQ(RT(child)->SizeDelta().x, 100);
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredOrWorldPosition) {
    auto a = MakeRect("A", nullptr, {}, {400, 200});
    auto b = MakeRect("B", nullptr, {500, 0}, {200, 200});
    auto child = MakeRect("C", a, {0, 20}, {10, 10});
    RT(child)->SetAnchors({0.5f, 0}, {0.5f, 0});  // bottom centre, 20 above it

    // With false the anchored position is kept, so the child jumps to 20 above B's bottom centre:
    // (500, -100 + 20).
    RT(child)->SetParent(b->GetTransform(), false);
    EXPECT_EQ(RT(child)->AnchoredPosition(), (Vector2{0, 20}));
    ExpectCorners(RT(child), {{495, -85}, {495, -75}, {505, -75}, {505, -85}});

    // With true the world position is kept and the anchored one is worked out again: (500, -80) is
    // (500, 20) from A's bottom centre at (0, -100).
    RT(child)->SetParent(a->GetTransform(), true);
    ExpectCorners(RT(child), {{495, -85}, {495, -75}, {505, -75}, {505, -85}});
    EXPECT_EQ(RT(child)->AnchoredPosition(), (Vector2{500, 20}));

    // Never touched through its rect API before: a world-keeping move still keeps the world position.
    auto fresh = GameObject::Create<RectTransform>("F");
    fresh->GetTransform()->SetParent(b->GetTransform(), true);
    EXPECT_EQ(fresh->GetTransform()->Position(), (Vector3{0, 0, 0}));
    // B's centre is at x = 500, so staying at the world origin takes an offset of -500.
    EXPECT_EQ(RT(fresh)->AnchoredPosition(), (Vector2{-500, 0}));

    // A copy made under another parent keeps its anchored layout.
    auto copy = Instantiate(child, b, false);
    EXPECT_EQ(RT(copy)->AnchoredPosition(), (Vector2{500, 20}));
    // B's bottom centre (500, -100) plus (500, 20) puts the copy's centre at (1000, -80).
    ExpectCorners(RT(copy), {{995, -85}, {995, -75}, {1005, -75}, {1005, -85}});
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughRotatedRects) {
    auto canvasGo = MakeCanvas("Canvas");
    world.Step();
    auto box = MakeRect("Box", canvasGo, {100, 0}, {200, 100});
    box->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    // Screen centre (960, 540) + canvas offset (100, 0); the box now stands upright.
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {1060, 620}, nullptr, local));
    // The point is 80 pixels above the box's centre at (1060, 540), and up on the screen is the
    // turned box's own x axis.
    EXPECT_NEAR(local.x, 80, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RT(box), {1060, 640}));  // on the edge
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RT(box), {1060, 641}));
    // The upright box ends at x = 1110; without the rotation it would reach 1160 and contain this
    // point.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RT(box), {1120, 540}));

    // Scaled flat: nothing to hit, no local point.
    box->GetTransform()->SetLocalScale({0, 1, 1});
    // A zero scale can't be inverted, so even the box's own centre has to be refused.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RT(box), {1060, 540}));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {1060, 540}, nullptr, local));
}

TEST_F(RectTransformTest, CameraCanvasFillsTheCameraView) {
    auto camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({3, 2, -10});
    auto cam = camGo->AddComponent<FakeCamera>();
    auto canvasGo = MakeCanvas("Canvas");
    auto canvas = canvasGo->GetComponent<Canvas>();
    canvas->renderMode = RenderMode::Camera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    world.Step();

    // World scale 2 x 5.4 / 1080 = 0.01, centred on the camera, planeDistance in front.
    EXPECT_NEAR(canvasGo->GetTransform()->LossyScale().x, 0.01f, 1e-6f);
    auto box = MakeRect("Box", canvasGo, {100, -50}, {20, 20});
    Vector3 c[4];
    RT(box)->GetWorldCorners(c);
    // The corner is at (90, -60) in canvas units, so 3 + 0.9 = 3.9 and 2 - 0.6 = 1.4. Depth is -10
    // + 10 = 0.
    EXPECT_NEAR(c[0].x, 3.9f, 1e-4f);
    EXPECT_NEAR(c[0].y, 1.4f, 1e-4f);
    EXPECT_NEAR(c[0].z, 0, 1e-4f);
    Vector2 s = RectTransformUtility::WorldToScreenPoint(cam.Get(), c[0]);
    // Back on the screen the same corner is 960 + 90 and 540 - 60.
    EXPECT_NEAR(s.x, 1050, 1e-2f);
    EXPECT_NEAR(s.y, 480, 1e-2f);
    Vector2 local;
    // Needs the canvas's own camera. The box's centre is at pixel (1060, 490), so this point is 5
    // units right and 5 up.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {1065, 495}, cam.Get(), local));
    EXPECT_NEAR(local.x, 5, 1e-2f);
    EXPECT_NEAR(local.y, 5, 1e-2f);
}
