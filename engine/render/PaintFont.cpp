/*
 * Turns code points into alpha bitmaps and metrics at a given pixel height. The public functions
 * take one mutex, pick a face through FaceFor or Latin, and scale its font units to pixels. Load
 * reads a font file on first use and keeps the parsed face for later calls. Rasterize and Advance
 * choose the face and scale the same way, so measured and drawn widths agree.
 */
#include "engine/render/PaintFont.h"

#include <assert.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"

// The rasteriser, private to this file (static functions in an anonymous namespace).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wconversion"
namespace {
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
}  // namespace
#pragma GCC diagnostic pop

namespace eng::render::PaintFont {

namespace {

struct Face {
    // info points into these bytes, so they must stay loaded and unchanged for as long as the face
    // is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
    float ascentUnits = 0, heightUnits = 1;

    explicit Face(const std::string& path) {
        // Opened at the end so that tellg gives the file size.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return;
        std::streamoff size = in.tellg();
        if (size <= 0) return;
        data.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(data.data()), size)) return;
        int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return;
        int a, d, g;
        stbtt_GetFontVMetrics(&info, &a, &d, &g);
        ascentUnits = static_cast<float>(a);
        // The descent is normally negative, so a - d is the full height: 1900 and -500 give 2400
        // units, and px 24 a scale of 0.01. The fallback of 1 prevents a division by zero in
        // Scale.
        heightUnits = static_cast<float>(a - d) > 0 ? static_cast<float>(a - d) : 1;
        ok = true;
    }
    float Scale(float px) const { return px / heightUnits; }
    // Index 0 is the font's missing-glyph entry.
    bool Has(uint32_t cp) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0; }
};

// Guards the face cache. The helpers below expect it to be held already, and it is not recursive,
// so one public function must not call another.
std::mutex mutex;

const Face* Load(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Face>> faces;
    if (path.empty()) return nullptr;
    auto& slot = faces[path];
    if (!slot) {
        // A face that fails to load stays in the map too, so a bad path is read and warned about
        // once. Entries are not removed, which keeps the returned pointers valid.
        slot = std::make_unique<Face>(path);
        if (!slot->ok) Log::Warning("Font " + path + " cannot be read");
    }
    return slot->ok ? slot.get() : nullptr;
}

const Face* Latin(bool bold) {
    return Load(FontFiles::Latin(bold ? FontFiles::Style::Bold : FontFiles::Style::Regular));
}

// The face that draws the code point: Latin, else CJK, else Latin's missing-glyph box.
const Face* FaceFor(uint32_t cp, bool bold) {
    const Face* latin = Latin(bold);
    if (latin && latin->Has(cp)) return latin;
    if (const Face* cjk = Load(FontFiles::Cjk()); cjk && cjk->Has(cp)) return cjk;
    return latin;
}

}  // namespace

bool Available() {
    std::lock_guard lock(mutex);
    return Latin(false) != nullptr;
}

Glyph Rasterize(uint32_t cp, float px, bool bold) {
    std::lock_guard lock(mutex);
    Glyph g;
    const Face* f = FaceFor(cp, bold);
    if (!f) return g;
    float scale = f->Scale(px);
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&f->info, static_cast<int>(cp), &adv, &lsb);
    g.advance = static_cast<float>(adv) * scale;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&f->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.xoff = x0;
    g.yoff = y0;
    // A space has no bitmap but does have an advance, so the glyph is returned with that set for
    // the pen to move on.
    if (g.width <= 0 || g.height <= 0) {
        g.width = g.height = 0;
        return g;
    }
    g.alpha.assign(static_cast<size_t>(g.width) * g.height, 0);
    stbtt_MakeCodepointBitmap(&f->info, g.alpha.data(), g.width, g.height, g.width, scale, scale,
                              static_cast<int>(cp));
    return g;
}

float Advance(uint32_t cp, float px, bool bold) {
    std::lock_guard lock(mutex);
    const Face* f = FaceFor(cp, bold);
    if (!f) return 0;
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&f->info, static_cast<int>(cp), &adv, &lsb);
    return static_cast<float>(adv) * f->Scale(px);
}

float Ascent(float px, bool bold) {
    std::lock_guard lock(mutex);
    const Face* f = Latin(bold);
    // Without a Latin face, an estimate of 0.8 of the height stands in.
    return f ? f->ascentUnits * f->Scale(px) : px * 0.8f;
}

}  // namespace eng::render::PaintFont
