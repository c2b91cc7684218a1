// The tutorial's dark layer: round holes that open over the whole canvas and
// shrink onto their target, the rectangle's still state, and taps through the
// target to the button below.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/test/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CircleGuidanceController.h"
#include "game/ui/GuidanceEventPenetrate.h"
#include "game/ui/RectGuidanceController.h"

using namespace game;

namespace {

eng::RectTransform* RectOf(const eng::Ref<eng::GameObject>& go) {
    return dynamic_cast<eng::RectTransform*>(go->GetTransform());
}

// A canvas named "Canvas", a button on it, and the dark layer over both.
struct Spotlight {
    eng::test::World world;
    eng::Ref<eng::GameObject> canvasGo;
    eng::Ref<eng::Image> target;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::GameObject> layer;
    int clicks = 0;

    Spotlight() {
        canvasGo = eng::GameObject::Create<eng::RectTransform>("Canvas");
        canvasGo->AddComponent<eng::Canvas>();
        canvasGo->AddComponent<eng::GraphicRaycaster>();
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        auto buttonGo = eng::GameObject::Create<eng::RectTransform>("button", canvasGo);
        RectOf(buttonGo)->SetSizeDelta({200, 100});
        RectOf(buttonGo)->SetAnchoredPosition({300, 200});
        target = buttonGo->AddComponent<eng::Image>();
        button = buttonGo->AddComponent<eng::Button>();
        button->targetGraphic = target;
        button->onClick.Add([this] { ++clicks; });
        layer = eng::GameObject::Create<eng::RectTransform>("BG", canvasGo);
        RectOf(layer)->SetAnchors({0, 0}, {1, 1});
        RectOf(layer)->SetOffsetMin({0, 0});
        RectOf(layer)->SetOffsetMax({0, 0});
        auto dark = layer->AddComponent<eng::Image>();
        dark->color = {0, 0, 0, 150.f / 255.f};
        dark->material = "Spotlight";
        world.Step();
    }
    // The farthest canvas corner from a point of the canvas.
    float Farthest(eng::Vector2 p) {
        eng::Vector3 corners[4];
        RectOf(canvasGo)->GetWorldCorners(corners);
        float d = 0;
        for (auto& c : corners) {
            const eng::Vector2 q = CircleGuidanceController::WorldToCanvasPos(canvasGo->GetComponent<eng::Canvas>().Get(), c);
            d = std::max(d, std::hypot(q.x - p.x, q.y - p.y));
        }
        return d;
    }
    // A real tap at a point of the overlay canvas, where world and screen agree.
    void TapAt(eng::Vector3 at) {
        world.PointerDown({at.x, at.y});
        world.PointerUp({at.x, at.y});
    }
};

}  // namespace

TEST(Spotlight, ASingleTargetOpensTwoEqualHolesOverTheWholeCanvasAndShrinksOntoIt) {
    Spotlight s;
    auto circle = s.layer->AddComponent<CircleGuidanceController>();
    circle->SetCanvas(s.target, 120);
    auto m = circle->_material;
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, "Spotlight");
    EXPECT_NE(m->Name(), "Spotlight") << "the layer draws with its own copy";
    const eng::Vector3 p = s.target->GetTransform()->LocalPosition();
    const float start = s.Farthest({p.x, p.y});
    EXPECT_FLOAT_EQ(m->GetFloat("_Slider"), start);
    EXPECT_FLOAT_EQ(m->GetFloat("_Slider2"), start);
    EXPECT_EQ(m->GetVector("_Center").x, m->GetVector("_Center2").x);
    EXPECT_EQ(m->GetVector("_Center").y, p.y);
    // Still until switched on, then it stops within 1 % of the target.
    s.world.RunFor(0.5);
    EXPECT_FLOAT_EQ(m->GetFloat("_Slider"), start);
    circle->isON = true;
    s.world.RunFor(3);
    const float settled = m->GetFloat("_Slider");
    EXPECT_LE(std::fabs(settled - 120), 1.2f);
    s.world.RunFor(1);
    EXPECT_EQ(m->GetFloat("_Slider"), settled) << "it stopped moving";
    // A leftover radius larger than the corners' is kept on the next call.
    circle->_currentRadius = start * 3;
    circle->SetCanvas(s.target, 120);
    EXPECT_FLOAT_EQ(m->GetFloat("_Slider"), start * 3);
    // A target radius of 0 never reaches its band: the hole keeps easing.
    circle->SetCanvas(s.target, 0);
    s.world.RunFor(3);
    const float small = m->GetFloat("_Slider");
    s.world.RunFor(0.5);
    EXPECT_LT(m->GetFloat("_Slider"), small);
}

TEST(Spotlight, TapsInsideTheTargetReachTheButtonAndOthersAreTaken) {
    Spotlight s;
    auto filter = s.layer->AddComponent<GuidanceEventPenetrate>();
    // Without a target the layer takes every tap, the button's included.
    s.TapAt(s.target->GetTransform()->Position());
    EXPECT_EQ(s.clicks, 0);
    auto circle = s.layer->AddComponent<CircleGuidanceController>();
    circle->SetCanvas(s.target, 120);
    s.TapAt(s.target->GetTransform()->Position());
    EXPECT_EQ(s.clicks, 1);
    const eng::Vector3 outside = s.target->GetTransform()->Position() + eng::Vector3{0, 200, 0};
    EXPECT_TRUE(filter->IsRaycastLocationValid({outside.x, outside.y}, nullptr));
    s.TapAt(outside);
    EXPECT_EQ(s.clicks, 1);
}

TEST(Spotlight, TheRectangleShrinksOntoItsTargetAndThenWritesNothing) {
    Spotlight s;
    s.layer->SetActive(false);
    auto rect = s.layer->AddComponent<RectGuidanceController>();
    rect->Target = s.target;
    s.layer->SetActive(true);
    s.world.Step();
    ASSERT_TRUE(rect->_material);
    EXPECT_FLOAT_EQ(rect->_targetOffsetX, 100);
    EXPECT_FLOAT_EQ(rect->_targetOffsetY, 50);
    EXPECT_GT(rect->_material->GetFloat("_SliderX"), 100);
    s.world.RunFor(10);
    EXPECT_NEAR(rect->_material->GetFloat("_SliderX"), 100, 0.01);
    EXPECT_NEAR(rect->_material->GetFloat("_SliderY"), 50, 0.01);
    const int writes = rect->writes;
    s.world.RunFor(1);
    EXPECT_EQ(rect->writes, writes);
}
