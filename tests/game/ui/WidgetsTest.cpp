// The decorative widgets on a fake clock: the button glint, the light bar,
// the tumbling card, the collect-again link, the canvas match and the
// harvest button's lift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/math/Random.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/farm/CropManager.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/ui/BtnGlintLight.h"
#include "game/ui/BtnGlintMask.h"
#include "game/ui/CanvasMatch.h"
#include "game/ui/Light.h"
#include "game/ui/MarketCtrl.h"
#include "game/ui/RotateCard.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/UnderLine.h"

using namespace game;

namespace {

// The cast gives null for an object without a RectTransform and the callers use the result
// unchecked, so pass only objects created with one.
eng::RectTransform* RectOf(const eng::Ref<eng::GameObject>& go) {
    return dynamic_cast<eng::RectTransform*>(go->GetTransform());
}

eng::Ref<eng::GameObject> Sized(const char* name, eng::ParentArg parent, eng::Vector2 size) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    RectOf(go)->SetSizeDelta(size);
    go->AddComponent<eng::Image>();
    return go;
}

// A 200-wide button mask with a 40-wide light: the light parks at -120 and sweeps by 240.
struct Glint {
    eng::Ref<BtnGlintMask> mask;
    eng::RectTransform* light = nullptr;
    Glint(bool withLight = true) {
        auto maskGo = Sized("button", nullptr, {200, 80});
        if (withLight) {
            // Half the mask plus half the light is 100 + 20 = 120, so at -120 and at 120 the light
            // lies just outside the button.
            auto lightGo = Sized("glint", maskGo, {40, 80});
            lightGo->AddComponent<BtnGlintLight>();
            light = RectOf(lightGo);
        }
        // Added after the child, so the light is already there whenever the mask first looks for
        // it.
        mask = maskGo->AddComponent<BtnGlintMask>();
    }
    // Needs a Glint built with its light; without one the pointer is null.
    float X() const { return light->AnchoredPosition().x; }
};

TEST(BtnGlint, OneSweepAfterTheIntervalOrOneEveryIntervalPlusMoveTime) {
    eng::test::World world;
    Glint once;
    world.Step();
    EXPECT_FLOAT_EQ(once.X(), -120);
    EXPECT_EQ(once.mask->GetComponent<eng::Image>()->material, "Glint Mask");
    EXPECT_EQ(once.light->GetComponent<eng::Image>()->material, "Glint Light");
    EXPECT_EQ(BtnGlintLight::Material()->GetInt("_StencilComp"), 3);
    EXPECT_EQ(BtnGlintLight::Material()->GetInt("_StencilOp"), 1);
    EXPECT_EQ(BtnGlintMask::Material()->GetInt("_StencilOp"), 2);

    once.mask->Show(false);
    // The wait lasts 3 s, so at 2.9 s the light must still be parked.
    world.RunFor(2.9);
    EXPECT_FLOAT_EQ(once.X(), -120);
    world.RunFor(0.95);  // 3.85 s: the sweep of 0.8 s is over
    EXPECT_NEAR(once.X(), 120, 0.01);
    // Longer than a whole cycle of 3 + 0.8 s, so a second sweep would have begun by now if
    // Show(false) repeated.
    world.RunFor(5);
    EXPECT_NEAR(once.X(), 120, 0.01);

    Glint looping;
    world.Step();
    looping.mask->Show(true);
    world.RunFor(3.8 + 1.5);  // into the second wait: parked again
    EXPECT_NEAR(looping.X(), -120, 0.01);
    // This is 7.5 s after Show. The second sweep runs from 6.8 to 7.6 s, so the light is far to
    // the right but has not yet arrived; the loose bound of 60 leaves room for the frame steps.
    world.RunFor(3.8 - 1.5 - 0.1);  // just before the second sweep ends
    EXPECT_GT(looping.X(), 60);
    // Hiding in the middle of a sweep parks the light at once, without a frame, and the 4 s that
    // follow cover a full cycle to show that the loop has ended too.
    looping.mask->Hide();
    EXPECT_NEAR(looping.X(), -120, 0.01);
    world.RunFor(4);
    EXPECT_NEAR(looping.X(), -120, 0.01);
}

TEST(BtnGlint, AMaskWithoutALightKeepsItsMaterialAndShowDoesNothing) {
    eng::test::World world;
    Glint bare(false);
    // Set before the first step, so that a start that replaced the material in spite of the
    // missing light would be noticed.
    bare.mask->GetComponent<eng::Image>()->material = "GrayWhite";
    world.Step();
    bare.mask->Show(true);
    EXPECT_EQ(bare.mask->GetComponent<eng::Image>()->material, "GrayWhite");
    // Checks that no tween stands under the mask's own id, which the unchanged material alone
    // would not show.
    EXPECT_FALSE(eng::Tweens::IsTweening(eng::TweenId(static_cast<const eng::Object*>(bare.mask.Get()))));
}

TEST(LightBar, WithoutIsAutoItSweepsOnlyWhenAskedAndTheDiagonalRunsCornerToCorner) {
    eng::test::World world;
    auto go = eng::GameObject::Create<eng::RectTransform>("panel");
    auto light = go->AddComponent<Light>();
    light->light = Sized("light", go, {60, 300})->GetComponent<eng::Image>();
    light->leftPointX = -400;
    light->rightPointX = 400;
    world.Step();
    auto* t = light->light->GetTransform();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, -400);
    world.RunFor(10);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, -400);

    light->LightMoveOneShot();
    // About half of the sweep: from -400 to 400 the middle is 0, and the margin of 15 allows for
    // where the frames fall. The 0.4 s after it carry the light past the end, where it stays at
    // the right edge.
    world.RunFor(0.35);
    EXPECT_NEAR(t->LocalPosition().x, 0, 15);
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 13);
    world.RunFor(0.4);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 400);

    light->SpeewerLight(1);
    // A step this tiny applies the tween's start position while moving the light by far less than
    // the tolerance, so the corner itself can be read.
    world.Step(1e-6);
    EXPECT_NEAR(t->LocalPosition().x, -120, 0.01);
    EXPECT_NEAR(t->LocalPosition().y, -143, 0.01);
    // Just over one second, so the light stands exactly on the far corner, 305 to the right of and
    // 380 above its start.
    world.RunFor(1.05);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 185);
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 237);
}

TEST(LightBar, WithIsAutoItSweepsAfterTheCountdownThenEveryDuration) {
    eng::test::World world;
    auto go = eng::GameObject::Create<eng::RectTransform>("panel");
    auto light = go->AddComponent<Light>();
    light->light = Sized("light", go, {60, 300})->GetComponent<eng::Image>();
    light->leftPointX = -400;
    light->rightPointX = 400;
    light->isAuto = true;
    auto* t = light->light->GetTransform();
    // Count the sweeps by their starts at the left edge.
    int sweeps = 0;
    float last = -400;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        world.Step();
        const float x = t->LocalPosition().x;
        // A sweep only moves to the right, so a drop of more than 100 between two frames is the
        // jump back to the left edge. The margin keeps small differences from counting.
        if (x < last - 100) ++sweeps;
        last = x;
    }
    // 1.25 s countdown, then sweeps at 1.25, 3.75, 6.25 and 8.75 s; the first starts
    // at the edge where it already stands, the others jump back from the right.
    EXPECT_EQ(sweeps, 3);
}

TEST(TumblingCard, ADrawnFaceTiltAndPivotAndAFallBySpeed) {
    eng::test::World world;
    // One time from each side of the limit in FallOf: 8 falls by 350 and 6 by 600.
    for (float time : {8.f, 6.f}) {
        auto go = eng::GameObject::Create<eng::RectTransform>("card");
        auto card = go->AddComponent<RotateCard>();
        card->time = time;
        card->image = Sized("face", go, {140, 218})->GetComponent<eng::Image>();
        card->imageBG = Sized("back", go, {140, 218})->GetComponent<eng::Image>();
        // RotateCardInit takes the scripted values in order: the floats are the scale and then the
        // pivot height, the integers the suit, the rank and then the tilt. Changing the order of
        // its draws breaks the checks below.
        eng::Random::ScriptFloats({0.8f, 0.25f});
        eng::Random::ScriptInts({3, 12, -7});
        card->RotateCardInit();
        EXPECT_FLOAT_EQ(card->imageBG->GetTransform()->LocalScale().x, 0.8f);
        EXPECT_EQ(card->suit, 3);
        EXPECT_EQ(card->rank, 12);
        EXPECT_FLOAT_EQ(RectOf(go)->Pivot().y, 0.25f);
        // Euler angles read back between 0 and 360, so a tilt of -7 appears as 353.
        EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().x, 360 - 7, 0.01);
        // The fall is even, so half the time gives half the way: 175 down for 8 s and 300 for 6 s,
        // within 4 units for the frame steps.
        world.RunFor(time / 2);
        EXPECT_NEAR(go->GetTransform()->LocalPosition().y, -RotateCard::FallOf(time) / 2, 4);
        // The step lets the destruction finish before the next card is made.
        eng::Destroy(go);
        world.Step();
    }
    EXPECT_EQ(RotateCard::FallOf(8), 350);
    EXPECT_EQ(RotateCard::FallOf(7.9f), 600);

    // Odd suits draw red, even suits black, and every name is in the HUD's atlas.
    const auto names = eng::render::BoardPartNames();
    // A name missing from the atlas would leave a card without that part of its face, so the loop
    // below looks up all 52 faces.
    auto listed = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_EQ(RotateCard::FaceOf(3, 12).big, "r12");
    EXPECT_EQ(RotateCard::FaceOf(3, 12).small, "sr12");
    EXPECT_EQ(RotateCard::FaceOf(4, 1).big, "b1");
    EXPECT_EQ(RotateCard::FaceOf(4, 1).suit, "s4");
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            const auto f = RotateCard::FaceOf(suit, rank);
            EXPECT_TRUE(listed(f.suit) && listed(f.big) && listed(f.small)) << suit << "/" << rank;
        }
    // Unscripted draws stay inside their ranges.
    eng::Random::InitState(7);
    auto go = eng::GameObject::Create<eng::RectTransform>("card");
    auto card = go->AddComponent<RotateCard>();
    for (int i = 0; i < 200; ++i) {
        card->RotateCardInit();
        ASSERT_TRUE(card->suit >= 1 && card->suit <= 4 && card->rank >= 1 && card->rank <= 13);
        ASSERT_TRUE(card->scale >= 0.7f && card->scale <= 1.f);
        float tilt = go->GetTransform()->LocalEulerAngles().x;
        // Turns the reading back into a signed tilt, 353 into -7, so that it can be compared with
        // the range of -15 to 14. The extra hundredth on both ends covers rounding in the angle
        // conversion.
        if (tilt > 180) tilt -= 360;
        ASSERT_TRUE(tilt >= -15.01f && tilt <= 14.01f) << tilt;
    }
}

TEST(UnderLineLink, ATapClosesTheCollectAgainPanel) {
    eng::test::World world;
    auto panelGo = eng::GameObject::Create<eng::RectTransform>("MoreDlgPanel");
    auto panel = panelGo->AddComponent<MoreDlgPanel>();
    auto link = Sized("noThanks", panelGo, {200, 40})->AddComponent<UnderLine>();
    eng::PointerEventData tap;
    // The handler is called directly, so this needs no event system, canvas or frame; the panel's
    // own counter shows that the tap reached it.
    link->OnPointerClick(tap);
    EXPECT_EQ(panel->closes, 1);
}

TEST(CanvasMatchFit, TheMatchTakesTheAspectUnclampedAndTheSizeReachesTheBoardFrame) {
    struct Case {
        const char* screen;
        float w, h;
    } cases[] = {{"1920x1080", 1920, 1080}, {"1440x1080", 1440, 1080}};
    for (const auto& c : cases) {
        eng::test::World world;
        // Must be set before the step in which the canvas and its match read the screen.
        eng::Settings::Set("screen.size", c.screen);
        auto go = eng::GameObject::Create<eng::RectTransform>("Canvas");
        go->AddComponent<eng::Canvas>();
        auto scaler = go->AddComponent<eng::CanvasScaler>();
        go->AddComponent<CanvasMatch>();
        world.Step();
        const float aspect = c.w / c.h;
        EXPECT_FLOAT_EQ(CanvasMatch::device_aspect, aspect) << c.screen;
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, aspect) << c.screen;
        // Blends the width and height ratios in log space by the aspect, which may exceed 1 and so
        // goes beyond the height ratio. For 1440x1080 the ratios are 0.75 and 1 and the aspect is
        // 1.333, which gives a scale of about 1.10 and a canvas of about 1308 by 981.
        const float scale = std::exp2(std::log2(c.w / 1920) + (std::log2(c.h / 1080) - std::log2(c.w / 1920)) * aspect);
        EXPECT_NEAR(CanvasMatch::canvasSize.x, c.w / scale, 0.5) << c.screen;
        EXPECT_NEAR(CanvasMatch::canvasSize.y, c.h / scale, 0.5) << c.screen;
        EXPECT_NEAR(CanvasMatch::pre_aspect, CanvasMatch::canvasSize.x / 1920, 1e-4) << c.screen;
        EXPECT_EQ(InterfaceCtrl::GetInstance()->canvasSize.x, CanvasMatch::canvasSize.x) << c.screen;
    }
    // The setting outlives the worlds, so the 1440 wide screen of the last case must not reach
    // later tests.
    eng::Settings::Set("screen.size", "1920x1080");
}

TEST(HarvestLift, TheButtonRisesAboveTheDialogOnlyWhileAHarvestIsDue) {
    eng::test::World world;
    // The lifted button moves under TopCanvas::Rect, so the top canvas has to exist before the
    // lift.
    TopCanvas::Create();
    auto hub = eng::GameObject::Create<eng::RectTransform>("MainPanel");
    auto button = Sized("harvestBtn", hub, {120, 120});
    // A place away from the origin, so that a change of parent that did not keep the world
    // position would show.
    button->GetTransform()->SetPosition({3, 2, 0});
    // Hands over the button while it still hangs under the hub, the parent HarvestToMain later
    // brings it back to.
    MarketCtrl::HarvestMainParent(button->GetTransform());
    CropManager::GetInstance()->timeToHarvest = false;
    MarketCtrl::HarvestToEntrance();
    EXPECT_EQ(button->GetTransform()->Parent(), hub->GetTransform());

    CropManager::GetInstance()->timeToHarvest = true;
    MarketCtrl::HarvestToEntrance();
    EXPECT_EQ(button->GetTransform()->Parent(), TopCanvas::Rect.Get());
    EXPECT_NEAR(button->GetTransform()->Position().x, 3, 1e-4);
    MarketCtrl::HarvestToMain();
    EXPECT_EQ(button->GetTransform()->Parent(), hub->GetTransform());
    EXPECT_NEAR(button->GetTransform()->Position().y, 2, 1e-4);
}

}  // namespace
