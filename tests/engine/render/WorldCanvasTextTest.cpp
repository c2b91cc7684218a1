// Texts on world canvases: a canvas made in one go under a scaled object (a
// HUD laid out in board units) and switched to world mode keeps that scale,
// so its text draws over its own rect, like an image beside it.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"

using namespace eng;
using namespace rendertest;

TEST(WorldCanvasText, ACanvasSwitchedToWorldUnderAScaledParentDrawsAtItsRect) {
    test::World world{SmallScreen()};
    MakeMainCamera();  // 100 screen pixels per world unit
    auto hud = GameObject::Create("hud");
    hud->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
    auto label = GameObject::Create<RectTransform>("label", hud);
    label->AddComponent<Canvas>()->renderMode = RenderMode::World;
    RT(label)->SetSizeDelta({100, 40});
    RT(label)->SetLocalPosition({100, 50, 0});
    auto text = label->AddComponent<Text>();
    text->text = "12";
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    MakeImage("box", label, {0, 0}, {100, 40});
    world.StepFrames(2);
    EXPECT_EQ(RT(label)->LocalScale().x, 1);
    const std::string dump = Headless().Dump();
    // The rect of 100 x 40 hud units is 1 x 0.4 world units, centred at (1, 0.5).
    EXPECT_NE(dump.find("hud/label Text rect=210,150,100,40"), std::string::npos) << dump;
    EXPECT_NE(dump.find("hud/label/box Image rect=210,150,100,40"), std::string::npos) << dump;
}

TEST(WorldCanvasText, AScreenCanvasIsStillPlacedOnTheScreenBeforeItsFirstFrameDraws) {
    test::World world{SmallScreen()};
    auto scaled = GameObject::Create("scaled");
    scaled->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
    auto canvas = GameObject::Create<RectTransform>("overlay", scaled);
    canvas->AddComponent<Canvas>();
    MakeImage("corner", canvas, {0, 0}, {20, 20});
    world.StepFrames(1);
    EXPECT_NEAR(RT(canvas)->LossyScale().x, 1, 1e-5f);
    EXPECT_NE(Headless().Dump().find("scaled/overlay/corner Image rect=150,110,20,20"), std::string::npos)
        << Headless().Dump();
}
