/*
 * Runs the UI tween shortcuts side by side in a test world, then checks that a tween ends with the
 * object it acts on. Tweens advance only as the world is stepped, so values are read after running
 * past their duration.
 */
#include <gtest/gtest.h>

#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

using namespace eng;

TEST(UiTweens, ShortcutsReachTheirEndValuesAndDieWithTheirTarget) {
    test::World world;
    auto canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto go = GameObject::Create<RectTransform>("Panel", canvas);
    auto rect = go->GetComponent<RectTransform>();
    auto image = go->AddComponent<Image>();
    auto group = go->AddComponent<CanvasGroup>();
    auto sliderObj = GameObject::Create<RectTransform>("Slider", canvas);
    auto slider = sliderObj->AddComponent<Slider>();

    Tweens::AnchorPos(rect.Get(), {100, 50}, 0.5f);
    Tweens::SizeDelta(rect.Get(), {300, 200}, 0.5f);
    Tweens::Fade(image.Get(), 0.25f, 0.5f);
    // The same call on a group changes the group's alpha, while on an image it changes the alpha
    // of its colour.
    Tweens::Fade(group.Get(), 0.f, 0.5f);
    Tweens::FillAmount(image.Get(), 0.5f, 0.5f);
    Tweens::Value(slider.Get(), 0.75f, 0.5f);
    world.RunFor(0.6, 0.1);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, 50));
    EXPECT_EQ(rect->SizeDelta(), Vector2(300, 200));
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);

    bool completed = false;
    Tweens::Color(image.Get(), Color::Black(), 1.f).OnComplete([&] { completed = true; });
    // Shows that the tween was running before the destroy; the 1.5 s run then outlasts its 1 s, so
    // a surviving tween would have completed.
    EXPECT_TRUE(Tweens::IsTweeningTarget(image.Get()));
    Destroy(go);
    world.RunFor(1.5, 0.1);
    EXPECT_FALSE(completed);  // a destroyed target's tween dies without callbacks
}
