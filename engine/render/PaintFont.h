#pragma once
// Glyphs for the CPU canvas, rasterised with stb_truetype from the font files
// (FontFiles.h): DejaVu first, the CJK font for what DejaVu lacks. Faces are
// loaded once and shared; drawing is safe from any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace eng::render::PaintFont {

struct Glyph {
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;      // from the pen position on the baseline, y down
    float advance = 0;           // pixels
    std::vector<uint8_t> alpha;  // width x height coverage
};

// False when no font file is installed at all.
bool Available();
// The glyph at `pixelHeight` (ascent minus descent), from the first face that has it.
Glyph Rasterize(uint32_t codePoint, float pixelHeight, bool bold);
float Advance(uint32_t codePoint, float pixelHeight, bool bold);
// Ascent above the baseline at that height (of the Latin face).
float Ascent(float pixelHeight, bool bold);

}  // namespace eng::render::PaintFont
