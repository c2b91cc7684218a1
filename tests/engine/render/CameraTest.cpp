/*
 * Checks how a camera maps points between the world and the screen, and which camera counts as the
 * main one. The orthographic cases go through both directions, so each expected pair tests the
 * mapping and its inverse. The lookup test adds cameras and toggles one, asking again after each
 * change.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace eng;
using namespace rendertest;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(Camera, MapsWorldAndScreenBothWays) {
    test::World world{SmallScreen(320, 240)};
    auto cam = MakeMainCamera(1.2f);  // 100 pixels per unit, at z = -10
    cam->GetTransform()->SetPosition({1, 2, -10});
    struct Case {
        Vector3 world, screen;
    } cases[] = {
        {{1, 2, 0}, {160, 120, 10}},
        {{2, 2, 0}, {260, 120, 10}},
        {{1, 3.2f, 5}, {160, 240, 15}},
        {{-0.6f, 0.8f, 0}, {0, 0, 10}},
    };
    // The third screen component is the distance in front of the camera: world z 5 seen from z -10
    // gives 15. In the last case x is 1.6 units left of the camera, so 160 - 160 = 0.
    for (auto& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
    // A half-turned camera sees the world mirrored on both axes.
    cam->GetTransform()->SetEulerAngles({0, 0, 180});
    ExpectNear(cam->WorldToScreenPoint({2, 2, 0}), {60, 120, 10});
    EXPECT_EQ(cam->PixelRect(), (Rect{0, 0, 320, 240}));
}

TEST(Camera, PerspectiveScalesWithDistance) {
    test::World world{SmallScreen(320, 240)};
    auto cam = MakeMainCamera();
    cam->orthographic = false;
    cam->fieldOfView = 90;  // half height = distance
    // At distance 10, 120 pixels cover 10 units; at distance 20 they cover 20, so the offset
    // halves to 60.
    ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {160 + 120, 120, 10});
    ExpectNear(cam->WorldToScreenPoint({10, 0, 10}), {160 + 60, 120, 20});
    ExpectNear(cam->ScreenToWorldPoint({280, 120, 10}), {10, 0, 0});
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    test::World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    auto main = MakeMainCamera();
    EXPECT_EQ(Camera::Main(), main.Get());
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(MainCanvasCamera(), nullptr);
    main->SetEnabled(true);
    EXPECT_EQ(MainCanvasCamera(), static_cast<ICanvasCamera*>(main.Get()));
}
