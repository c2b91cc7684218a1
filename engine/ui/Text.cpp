/*
 * Turns the component's fields into a TextSettings, lets TextLayout place the glyphs in the
 * component's rect, and emits one quad per visible glyph. Drawing and both preferred sizes take
 * their size from ResolvedFontSize, so they agree when the size adapts to the rect. Nothing is
 * kept between calls: each one lays the text out again, and an adapting size costs several layouts
 * more.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

TextSettings Text::Settings() const {
    TextSettings s;
    s.text = text;
    s.fontSize = fontSize;
    s.richText = richText;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.color = color;
    return s;
}

// Rounds inwards, so 10.5 to 40.7 searches 11 to 40. A range holding no whole size comes out
// reversed, and BestFit then uses lo.
void Text::FitRange(float& lo, float& hi, float& step) const {
    lo = std::ceil(minSize);
    hi = std::floor(maxSize);
    step = 1;
}

float Text::ResolvedFontSize() const {
    if (!AutoSizing()) return fontSize;
    RectTransform* rt = GetRectTransform();
    float lo, hi, step;
    FitRange(lo, hi, step);
    if (!rt) return hi;
    return TextLayout::BestFit(Settings(), rt->GetRect(), lo, hi, step);
}

TextLayoutResult Text::Layout() const {
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    return TextLayout::Layout(Settings(), r, ResolvedFontSize());
}

float Text::PreferredWidth() const {
    TextSettings s = Settings();
    s.wrap = false;
    s.truncate = false;
    return TextLayout::Layout(s, {0, 0, 1e9f, 1e9f}, ResolvedFontSize()).width;
}

float Text::PreferredHeight() const {
    // Wrapping stays as set, so the height depends on the rect's current width; settle the width
    // first.
    TextSettings s = Settings();
    s.truncate = false;
    RectTransform* rt = GetRectTransform();
    float w = rt ? rt->GetRect().width : 1e9f;
    return TextLayout::Layout(s, {0, 0, w, 1e9f}, ResolvedFontSize()).height;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    TextLayoutResult layout = Layout();
    for (auto& g : layout.glyphs) {
        if (!g.visible) continue;
        Color32 c = ToColor32(g.color);
        UIVertex quad[4] = {
            {{g.rect.XMin(), g.rect.YMax(), 0}, c, {0, 1}},
            {{g.rect.XMax(), g.rect.YMax(), 0}, c, {1, 1}},
            {{g.rect.XMax(), g.rect.YMin(), 0}, c, {1, 0}},
            {{g.rect.XMin(), g.rect.YMin(), 0}, c, {0, 0}},
        };
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace eng
