/*
 * Draws text line by line in up to two passes. Each run is split into segments that share one
 * font, the segments are measured, and each visible one becomes a tinted quad from a cached white
 * texture. Open fonts and rendered textures sit in two maps that persist across frames. Segments
 * hold raw font pointers and a pointer to their run, so they are only good within one Draw call.
 * Sweep closes fonts and destroys textures, so it must run between Draw calls, with the same frame
 * counter that Draw receives.
 */
#include "engine/render/sdl/SdlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"
#include "engine/text/Utf8.h"

namespace eng {

namespace {
constexpr int kUnusedFrames = 120;
constexpr int kMaxFonts = 48;

// Clamps before scaling so out-of-range colours cannot wrap in the byte: 1.2 gives 255, -0.1 gives
// 0 and 0.5 gives 128.
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// True for an empty string too. Such segments take up width but need no texture.
bool AllWhitespace(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}
}  // namespace

// Must run while the renderer and SDL_ttf are still alive, since both textures and fonts are
// released through them.
SdlText::~SdlText() {
    for (auto& [k, r] : rendered)
        if (r.texture) SDL_DestroyTexture(r.texture);
    for (auto& [k, f] : fonts)
        if (f) TTF_CloseFont(f);
}

// The key out-parameter names the face by value, for example "a.ttf|24|0", so rendered texts can
// be found again after the font itself was closed and reopened. A failed open is stored as null,
// which keeps the warning from repeating on each call until Sweep clears the map.
TTF_Font* SdlText::Font(const std::string& file, int pixels, int style, std::string& key) {
    key = file + "|" + std::to_string(pixels) + "|" + std::to_string(style);
    auto id = std::make_tuple(file, pixels, style);
    auto it = fonts.find(id);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixels);
    if (!f) {
        Log::Warning("Font " + file + " cannot be opened: " + TTF_GetError());
    } else {
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    fonts[id] = f;
    return f;
}

std::vector<SdlText::Segment> SdlText::Split(const DrawTextRun& run, int pixels) {
    using render::FontFiles::Style;
    namespace FontFiles = render::FontFiles;
    Style style = run.bold ? (run.italic ? Style::BoldItalic : Style::Bold) : (run.italic ? Style::Italic : Style::Regular);
    std::string latinFile = FontFiles::Latin(style);
    std::vector<Segment> out;
    if (latinFile.empty()) {
        if (!warnedNoFont) Log::Warning("No DejaVu Sans font installed (fonts-dejavu-core): text is not drawn");
        warnedNoFont = true;
        return out;
    }
    std::string latinKey, cjkKey;
    // The Latin file was already chosen by style, so it is opened as normal. The single CJK file
    // has its bold and italic added by SDL_ttf instead.
    TTF_Font* latin = Font(latinFile, pixels, TTF_STYLE_NORMAL, latinKey);
    if (!latin) return out;
    TTF_Font* cjk = nullptr;
    std::string cjkFile = FontFiles::Cjk();
    bool cjkOpened = false;
    // Neighbouring characters with the same font share a segment: "ab 漢字 c" becomes "ab ", "漢字 "
    // and "c" when only the CJK font has the two ideographs. A character found in neither font
    // stays with the Latin one.
    for (size_t i = 0; i < run.text.size();) {
        auto d = text::utf8::DecodeAt(run.text, i);
        std::string bytes = run.text.substr(i, static_cast<size_t>(d.bytes));
        i += static_cast<size_t>(d.bytes);
        TTF_Font* font = latin;
        const std::string* key = &latinKey;
        bool space = d.codePoint == ' ' || d.codePoint == '\t';
        if (!space && !TTF_GlyphIsProvided32(latin, d.codePoint) && !cjkFile.empty()) {
            // Opened at most once per run, and only when a character needs it; cjk may stay null
            // after a failed open.
            if (!cjkOpened) {
                int cjkStyle = (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
                cjk = Font(cjkFile, pixels, cjkStyle, cjkKey);
                cjkOpened = true;
            }
            if (cjk && TTF_GlyphIsProvided32(cjk, d.codePoint)) {
                font = cjk;
                key = &cjkKey;
            }
        }
        // Spaces stay with the segment they follow.
        if (out.empty() || (out.back().font != font && !space)) {
            Segment s;
            s.font = font;
            s.fontKey = *key;
            s.run = &run;
            out.push_back(s);
        }
        out.back().text += bytes;
    }
    for (auto& s : out) {
        // Measured as a whole string rather than per character, so kerning inside the segment
        // counts.
        TTF_SizeUTF8(s.font, s.text.c_str(), &s.widthPx, &s.heightPx);
        s.ascentPx = TTF_FontAscent(s.font);
    }
    return out;
}

// The text is rendered in white and tinted by vertex colours later, so the cache key needs no
// colour. A failed render is cached with a null texture and is not retried while the text keeps
// being requested. The returned pointer stays good until Sweep erases the entry, because map nodes
// do not move.
SdlText::Rendered* SdlText::Render(const Segment& s, int frame) {
    std::string key = s.fontKey + "|" + s.text;
    auto it = rendered.find(key);
    if (it == rendered.end()) {
        Rendered r;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(s.font, s.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            r.texture = SDL_CreateTextureFromSurface(renderer, surface);
            r.width = surface->w;
            r.height = surface->h;
            SDL_FreeSurface(surface);
            if (r.texture) {
                SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
            }
        }
        it = rendered.emplace(key, r).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
}

void SdlText::Draw(const DrawText& text, int outputHeight, int frame, bool grey) {
    // Pixels per local unit along the text's vertical axis: the font's pixel size scale.
    float scale = std::sqrt(text.axisY.x * text.axisY.x + text.axisY.y * text.axisY.y);
    // Written as a negation so that a NaN scale is rejected along with zero; the code below
    // divides by scale.
    if (!(scale > 0)) return;
    auto toScreen = [&](float x, float y) {
        Vector2 p = text.origin + text.axisX * x + text.axisY * y;
        return SDL_FPoint{p.x, static_cast<float>(outputHeight) - p.y};
    };
    for (const DrawTextLine& line : text.lines) {
        float fit = 1;
        std::vector<std::vector<Segment>> runs;
        float width = 0;
        for (int pass = 0; pass < 2; ++pass) {
            runs.clear();
            width = 0;
            for (const DrawTextRun& run : line.runs) {
                int px = std::clamp(static_cast<int>(std::lround(run.size * scale * fit)), 1, 512);
                runs.push_back(Split(run, px));
                for (auto& s : runs.back()) width += static_cast<float>(s.widthPx) / scale;
            }
            // The half unit absorbs rounding of pixel widths, and the zero test protects the
            // division below. The second pass is accepted even if rounding leaves it slightly
            // wide.
            if (!text.fitWidth || width <= text.rect.width + 0.5f || width <= 0 || pass == 1) break;
            fit = text.rect.width / width;
        }
        // The tallest ascent sets one baseline for the whole line, so mixed fonts and sizes line
        // up. With top 100, ascent 18 and scale 2 the baseline is 91; a segment with ascent 12
        // then starts at 97.
        int ascent = 0;
        for (auto& segs : runs)
            for (auto& s : segs) ascent = std::max(ascent, s.ascentPx);
        float baseline = line.top - static_cast<float>(ascent) / scale;
        // Alignment is the share of free space put on the left: 0.5 with a rect of 100 and a line
        // of 60 shifts the start by 20.
        float x = text.rect.x + (text.rect.width - width) * text.alignment;
        for (auto& segs : runs)
            for (auto& s : segs) {
                float w = static_cast<float>(s.widthPx) / scale;
                if (!AllWhitespace(s.text)) {
                    if (Rendered* r = Render(s, frame)) {
                        float top = baseline + static_cast<float>(s.ascentPx) / scale;
                        // The quad takes the size of the rendered bitmap, while x advances by the
                        // measured width.
                        float rw = static_cast<float>(r->width) / scale, rh = static_cast<float>(r->height) / scale;
                        SDL_Vertex v[4];
                        const SDL_FPoint corners[4] = {toScreen(x, top), toScreen(x + rw, top),
                                                       toScreen(x + rw, top - rh), toScreen(x, top - rh)};
                        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                        for (int k = 0; k < 4; ++k) {
                            // Colours are indexed in the same order as corners: top left, top
                            // right, bottom right, bottom left.
                            Color c = s.run->colors[k];
                            if (grey) {
                                float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                                c = {l, l, l, c.a};
                            }
                            v[k] = {corners[k], ToSdl(c), uv[k]};
                        }
                        const int idx[6] = {0, 1, 2, 2, 3, 0};
                        SDL_RenderGeometry(renderer, r->texture, v, 4, idx, 6);
                    }
                }
                x += w;
            }
    }
}

void SdlText::Sweep(int frame) {
    if (static_cast<int>(fonts.size()) > kMaxFonts) {
        // Rendered texts stay; only the open faces go (between frames, so no segment holds one).
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
    }
    for (auto it = rendered.begin(); it != rendered.end();) {
        // A text last used in frame 100 survives through frame 220 and goes in 221.
        if (frame - it->second.lastUsed > kUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = rendered.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
