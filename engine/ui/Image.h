#pragma once
// A sprite (or, with none, a plain rectangle in `color`), drawn simple,
// nine-sliced or filled. A non-null overrideSprite draws instead of sprite.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    SpritePtr sprite;
    SpritePtr overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    SpritePtr ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    Sprite* MainSprite() const override { return ActiveSprite().Get(); }

    float FillAmount() const { return fillAmount; }
    // Clamped to [0, 1] (NaN reads 0).
    void SetFillAmount(float amount);
    // Size = sprite pixels x 100 / pixelsPerUnit, anchors closed on anchorMin.
    void SetNativeSize();

    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect SpriteUv() const;
    void AddSliced(VertexHelper& vh, Rect r, Color32 c) const;
    void AddFilled(VertexHelper& vh, Rect r, Color32 c) const;

    float fillAmount = 1;
};

}  // namespace eng
