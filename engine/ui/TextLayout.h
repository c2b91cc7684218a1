#pragma once
// Text layout with fixed metrics, the same in every build: a narrow character
// advances 0.5 em, a wide one (CJK, Hangul, full-width forms, emoji) 1 em, a
// line is 1.2 em of its largest size. Rich text applies <b>, <i>,
// <color=#RRGGBB[AA]|name>, <size=N> and <br>, nested; any other tag, and a
// closing tag with nothing open, is kept as text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/UiTypes.h"

namespace eng {

struct StyledChar {
    uint32_t codePoint = 0;
    float size = 0;
    bool bold = false, italic = false;
    bool colored = false;  // a <color> tag applies
    Color color;
    bool lineBreak = false;
};

struct TextGlyph {
    uint32_t codePoint = 0;
    Rect rect;  // local space of the text's rect
    Color color;
    float size = 0;
    bool bold = false, italic = false;
    bool visible = false;  // whitespace takes room but draws nothing
    int line = 0;
};

struct TextLine {
    float width = 0;   // without trailing whitespace
    float height = 0;  // 1.2 em of the largest size, times the line spacing
    int firstGlyph = 0, glyphCount = 0;
};

struct TextSettings {
    std::string text;
    float fontSize = 14;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = true;  // drop lines that do not fit the rect's height
    float lineSpacing = 1;
    Color color = Color::White();
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    std::vector<TextLine> lines;
    float fontSize = 0;
    float width = 0, height = 0;  // the laid-out block
    // Every line within the width without breaking a word, and the block within the height.
    bool fits = true;
};

namespace TextLayout {

bool IsWide(uint32_t codePoint);
bool IsWhitespace(uint32_t codePoint);
float Advance(uint32_t codePoint, float size);

// Splits text into styled characters (tags applied when rich).
std::vector<StyledChar> Parse(const std::string& text, bool rich, float baseSize);
// Lays the text out in `rect` at `size`.
TextLayoutResult Layout(const TextSettings& settings, Rect rect, float size);
// The largest size in [minSize, maxSize], in steps of `step`, at which the text fits (minSize when none does).
float BestFit(const TextSettings& settings, Rect rect, float minSize, float maxSize, float step);

}  // namespace TextLayout
}  // namespace eng
