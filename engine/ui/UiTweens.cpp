/*
 * Builds tweens on UI components by passing To a getter, a setter, the end value, the duration and
 * a property name. Each shortcut first checks its component with Live. The lambdas keep the raw
 * pointer, which is also handed over as the tween's target, so they may only run while that
 * component exists.
 */
#include "engine/ui/UiTweens.h"

namespace eng::Tweens {
namespace {
template <class T>
T* Live(T* p) {
    // Fails in the call that asks for the tween, rather than on a later frame inside a getter or
    // setter.
    if (!p) throw NullReference("Tween on a destroyed UI element");
    return p;
}
}  // namespace

Tween AnchorPos(RectTransform* rect, Vector2 end, float d) {
    Live(rect);
    return To(rect, [rect] { return rect->AnchoredPosition(); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); },
              end, d, "anchoredPosition");
}

Tween AnchorPosX(RectTransform* rect, float end, float d) {
    Live(rect);
    return To(rect, [rect] { return rect->AnchoredPosition().x; },
              [rect](float x) { rect->SetAnchoredPosition({x, rect->AnchoredPosition().y}); }, end, d,
              "anchoredPosition.x");
}

Tween AnchorPosY(RectTransform* rect, float end, float d) {
    Live(rect);
    return To(rect, [rect] { return rect->AnchoredPosition().y; },
              [rect](float y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); }, end, d,
              "anchoredPosition.y");
}

Tween SizeDelta(RectTransform* rect, Vector2 end, float d) {
    Live(rect);
    return To(rect, [rect] { return rect->SizeDelta(); }, [rect](Vector2 v) { rect->SetSizeDelta(v); }, end, d,
              "sizeDelta");
}

Tween SizeDeltaX(RectTransform* rect, float end, float d) {
    Live(rect);
    return To(rect, [rect] { return rect->SizeDelta().x; },
              [rect](float x) { rect->SetSizeDelta({x, rect->SizeDelta().y}); }, end, d, "sizeDelta.x");
}

Tween Fade(Graphic* g, float endAlpha, float d) {
    Live(g);
    // Touches alpha alone; a Color tween on the same graphic writes alpha too, so the two would
    // compete.
    return To(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, d, "color.a");
}

// The type is written eng::Color because inside this namespace the plain name means this function.
Tween Color(Graphic* g, eng::Color end, float d) {
    Live(g);
    return To(g, [g] { return g->color; }, [g](eng::Color c) { g->color = c; }, end, d, "color");
}

Tween Fade(CanvasGroup* group, float endAlpha, float d) {
    Live(group);
    return To(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, d, "alpha");
}

Tween FillAmount(Image* image, float end, float d) {
    Live(image);
    return To(image, [image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); }, end, d,
              "fillAmount");
}

Tween Value(Slider* slider, float end, float d) {
    Live(slider);
    // Goes through SetValue rather than a field, so whatever that setter does happens on each step
    // of the tween.
    return To(slider, [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, end, d,
              "value");
}

}  // namespace eng::Tweens
