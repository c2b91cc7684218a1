#pragma once
// UTF-8 text in its rect. Best fit takes the largest whole size in
// [minSize, maxSize] at which the text fits. The mesh has four vertices per
// visible glyph: top-left, top-right, bottom-right, bottom-left, with
// triangles 0-1-2 and 2-3-0 (VertexHelper::GetUIVertexStream gives six).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    std::string font;  // font name; empty for the default font
    float fontSize = 14;
    bool richText = true;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;

    // The size drawn: fontSize, or the best-fit size.
    float ResolvedFontSize() const;
    TextLayoutResult Layout() const;
    // Unwrapped width and wrapped height at the resolved size.
    float PreferredWidth() const;
    float PreferredHeight() const;

    void OnPopulateMesh(VertexHelper& vh) override;

protected:
    TextSettings Settings() const;
    // Whether and over what range the size adapts to the rect.
    virtual bool AutoSizing() const { return bestFit; }
    virtual void FitRange(float& lo, float& hi, float& step) const;
};

}  // namespace eng
