#pragma once
// Tween shortcuts for UI values: anchored position, size delta, colour and
// alpha of graphics (images, texts) and canvas groups, fill amount and slider
// value. The animated component is the target, so its tweens die with it.
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace eng::Tweens {

Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
Tween AnchorPosX(RectTransform* rect, float end, float duration);
Tween AnchorPosY(RectTransform* rect, float end, float duration);
Tween SizeDelta(RectTransform* rect, Vector2 end, float duration);
Tween SizeDeltaX(RectTransform* rect, float end, float duration);
Tween Fade(Graphic* graphic, float endAlpha, float duration);
Tween Color(Graphic* graphic, eng::Color end, float duration);
Tween Fade(CanvasGroup* group, float endAlpha, float duration);
Tween FillAmount(Image* image, float end, float duration);
Tween Value(Slider* slider, float end, float duration);

template <class T>
Tween AnchorPos(const Ref<T>& r, Vector2 end, float d) { return AnchorPos(static_cast<RectTransform*>(r.Get()), end, d); }
template <class T>
Tween Fade(const Ref<T>& r, float end, float d) { return Fade(r.Get(), end, d); }

}  // namespace eng::Tweens
