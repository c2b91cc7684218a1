/*
 * Rasterises shapes and text into an RGBA8 buffer on the CPU. Each shape reduces to how much of a
 * pixel it covers: polygons go through Fill, which samples an inside test, while rounded rects and
 * circles work from a distance to the edge. Colour and coverage then meet in Blend, which clips to
 * the buffer; opaque interiors are the exception, written directly by FillRoundRect into rows it
 * has clipped itself. Text is split into lines, measured and placed with PaintFont, whose glyph
 * alpha serves as coverage. Drawing builds on the pixels already there, so the order of calls is
 * the stacking order.
 */
#include "engine/render/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/PaintFont.h"
#include "engine/text/Utf8.h"

namespace eng::render {

namespace {
std::vector<std::vector<uint32_t>> Lines(const std::string& utf8) {
    // Starts with one line, so empty text is one empty line and the result is never empty. A
    // trailing '\n' adds an empty last line, which still counts towards the block height in
    // DrawText.
    std::vector<std::vector<uint32_t>> lines(1);
    for (size_t i = 0; i < utf8.size();) {
        auto d = text::utf8::DecodeAt(utf8, i);
        i += static_cast<size_t>(d.bytes);
        if (d.codePoint == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(d.codePoint);
    }
    return lines;
}

// Sums plain advances without kerning, the same steps the pen takes in DrawText, so a line centred
// by this width really is centred.
float LineWidth(const std::vector<uint32_t>& line, float px, bool bold) {
    float w = 0;
    for (uint32_t cp : line) w += PaintFont::Advance(cp, px, bold);
    return w;
}

// How much of the pixel centred at (x, y) the rounded rect covers, from the
// signed distance to its edge.
float RoundRectCoverage(Rect r, float radius, float x, float y) {
    // (cx, cy) is the nearest point of the rect shrunk by radius, whose corners are the arc
    // centres. The callers limit radius to half the shorter side first; a larger one would hand
    // clamp a low bound above its high bound.
    float cx = std::clamp(x, r.XMin() + radius, r.XMax() - radius);
    float cy = std::clamp(y, r.YMin() + radius, r.YMax() - radius);
    float d;
    if (cx == x || cy == y) {
        // Beside a straight edge or inside, the distance is that to the nearest side, negative
        // inside.
        d = std::max(std::max(r.XMin() - x, x - r.XMax()), std::max(r.YMin() - y, y - r.YMax()));
    } else {
        // Diagonally beyond an arc centre, the distance is measured to the corner arc instead.
        d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - radius;
    }
    // The edge is softened over one pixel: a centre exactly on the edge (d = 0) gets 0.5, one half
    // a pixel inside gets 1, and one half a pixel outside gets 0.
    return std::clamp(0.5f - d, 0.f, 1.f);
}

// The sign tells on which side of the line from a to b the point p lies; 0 means on the line.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
}  // namespace

Color Hex(const char* hex) {
    auto byte = [&](int at) {
        char buf[3] = {hex[at], hex[at + 1], 0};
        return static_cast<float>(std::strtol(buf, nullptr, 16)) / 255.f;
    };
    size_t n = hex ? std::char_traits<char>::length(hex) : 0;
    // The length is checked before byte() reads any digits, and a null pointer counts as length 0.
    // "#FF000080" gives red 1, green and blue 0, alpha 128 / 255.
    if ((n != 7 && n != 9) || hex[0] != '#') return Color::Black();
    return {byte(1), byte(3), byte(5), n == 9 ? byte(7) : 1.f};
}

// Sizes below 1 become 1, so the buffer holds at least one pixel.
Paint::Paint(int w, int h, Color fill) : width(std::max(1, w)), height(std::max(1, h)) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const uint8_t bytes[4] = {b(fill.r), b(fill.g), b(fill.b), b(fill.a)};
    pixels.resize(static_cast<size_t>(width) * height * 4);
    // resize has already zeroed the buffer, so a fully zero fill needs no pass.
    if (bytes[0] || bytes[1] || bytes[2] || bytes[3])
        for (size_t i = 0; i < pixels.size(); i += 4) std::copy(bytes, bytes + 4, &pixels[i]);
}

void Paint::Blend(int x, int y, Color c, float coverage) {
    // Clipping here lets DrawText place glyphs partly or wholly off the canvas without its own
    // bounds checks.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float sa = std::clamp(c.a * coverage, 0.f, 1.f);
    if (sa <= 0) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    // A fully covering colour replaces the pixel, with no need to read what was there.
    if (sa >= 1) {
        p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255 + 0.5f);
        p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255 + 0.5f);
        p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255 + 0.5f);
        p[3] = 255;
        return;
    }
    float da = p[3] / 255.f;
    // The alpha of the result. It is above 0 because sa is, so the division in mix is valid.
    float oa = sa + da * (1 - sa);
    auto mix = [&](float s, uint8_t d) {
        // Colours are weighted by their alpha and then divided by the result's, as the buffer
        // holds straight alpha. White at 0.5 over opaque black gives 128 with alpha 255; over a
        // transparent pixel it stays 255 with alpha 128, so no dark fringe appears.
        float v = (s * sa + (d / 255.f) * da * (1 - sa)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

void Paint::Fill(Rect bounds, Color color, const std::function<bool(float, float)>& inside) {
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.XMin())));
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.YMin())));
    int x1 = std::min(width, static_cast<int>(std::ceil(bounds.XMax())));
    int y1 = std::min(height, static_cast<int>(std::ceil(bounds.YMax())));
    // Empty or wholly off the canvas. This must come before the corner grid is sized, since a
    // negative extent would turn into a huge allocation.
    if (x1 <= x0 || y1 <= y0) return;
    // Pixel corners first: a pixel whose four corners agree is taken as wholly
    // in or out (features here are wider than a pixel); the others get 4 x 4 samples.
    int cw = x1 - x0 + 1;
    // One more column and row than pixels, because neighbouring pixels share corners. A 10 x 10
    // area costs 121 tests here rather than 400.
    std::vector<uint8_t> corner(static_cast<size_t>(cw) * (y1 - y0 + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            corner[static_cast<size_t>(y - y0) * cw + (x - x0)] =
                inside(static_cast<float>(x), static_cast<float>(y)) ? 1 : 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            size_t at = static_cast<size_t>(y - y0) * cw + (x - x0);
            int corners = corner[at] + corner[at + 1] + corner[at + cw] + corner[at + cw + 1];
            if (corners == 0) continue;
            if (corners == 4) {
                Blend(x, y, color, 1);
                continue;
            }
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in both directions; 8 hits of 16
            // blend at coverage 0.5.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4)
                                ? 1
                                : 0;
            if (hits) Blend(x, y, color, static_cast<float>(hits) / 16);
        }
}

void Paint::FillRect(Rect r, Color color) { FillRoundRect(r, 0, color); }

void Paint::Coverage(Rect bounds, Color color, const std::function<float(float x, float y)>& coverage) {
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.XMin())));
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.YMin())));
    int x1 = std::min(width, static_cast<int>(std::ceil(bounds.XMax())));
    int y1 = std::min(height, static_cast<int>(std::ceil(bounds.YMax())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The callback sees pixel centres, half a pixel in from the integer coordinates that
            // Fill tests as corners.
            float c = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (c > 0) Blend(x, y, color, c);
        }
}

void Paint::FillRoundRect(Rect r, float radius, Color color) {
    // Limiting the radius to half the shorter side keeps the corner arcs from overlapping, as
    // RoundRectCoverage needs; a huge radius therefore gives a pill shape.
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
    int x0 = std::max(0, static_cast<int>(std::floor(r.XMin())));
    int y0 = std::max(0, static_cast<int>(std::floor(r.YMin())));
    int x1 = std::min(width, static_cast<int>(std::ceil(r.XMax())));
    int y1 = std::min(height, static_cast<int>(std::ceil(r.YMax())));
    // Pixels wholly inside (away from the edges and the corner arcs) are written
    // directly when the colour is opaque; the rest get their coverage.
    const float left = r.XMin() + 0.5f, right = r.XMax() - 0.5f, top = r.YMin() + 0.5f, bottom = r.YMax() - 0.5f;
    const uint8_t bytes[4] = {static_cast<uint8_t>(std::clamp(color.r, 0.f, 1.f) * 255 + 0.5f),
                              static_cast<uint8_t>(std::clamp(color.g, 0.f, 1.f) * 255 + 0.5f),
                              static_cast<uint8_t>(std::clamp(color.b, 0.f, 1.f) * 255 + 0.5f), 255};
    const bool opaque = color.a >= 1;
    for (int y = y0; y < y1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        bool rowInside = py >= top && py <= bottom;
        // Rows between the corner arcs, where only the side edges matter. For a rect from 0 to 100
        // with radius 10, these are the centres from 10.5 to 89.5.
        bool rowStraight = py >= top + radius && py <= bottom - radius;
        uint8_t* row = &pixels[static_cast<size_t>(y) * width * 4];
        for (int x = x0; x < x1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            bool colInside = px >= left && px <= right;
            // These bounds are inset by half a pixel, where RoundRectCoverage reaches 1, so the
            // shortcut and the slower path agree. Pixels near a corner that fail this test still
            // get their exact coverage below.
            bool full = rowInside && colInside && (rowStraight || (px >= left + radius && px <= right - radius));
            if (full && opaque) {
                uint8_t* q = row + x * 4;
                q[0] = bytes[0], q[1] = bytes[1], q[2] = bytes[2], q[3] = 255;
            } else if (full) {
                Blend(x, y, color, 1);
            } else if (float c = RoundRectCoverage(r, radius, px, py); c > 0) {
                Blend(x, y, color, c);
            }
        }
    }
}

void Paint::StrokeRoundRect(Rect r, float radius, float t, Color color) {
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
    // The hole is r inset by t on each side, and its radius shrinks by the same amount so the band
    // keeps its width around corners: radius 10 and t 3 leave 7.
    Rect in{r.x + t, r.y + t, r.width - 2 * t, r.height - 2 * t};
    float inRadius = std::max(0.f, radius - t);
    bool hollow = in.width > 0 && in.height > 0;
    Coverage(r, color, [&](float x, float y) {
        float outer = RoundRectCoverage(r, radius, x, y);
        // Subtracting the two coverages softens both edges of the band. When t uses up the width
        // or height there is no hole, and the shape is filled solid.
        return hollow ? std::max(0.f, outer - RoundRectCoverage(in, inRadius, x, y)) : outer;
    });
}

void Paint::FillCircle(Vector2 c, float radius, Color color) {
    // The bounds reach one pixel past the radius so that the soft outer edge, which ends half a
    // pixel outside it, is not cut off.
    Coverage({c.x - radius - 1, c.y - radius - 1, 2 * radius + 2, 2 * radius + 2}, color, [&](float x, float y) {
        return std::clamp(radius + 0.5f - std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y)), 0.f, 1.f);
    });
}

void Paint::FillPolygon(const std::vector<Vector2>& pts, Color color) {
    // Fewer than three points enclose no area.
    if (pts.size() < 3) return;
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    Fill({x0, y0, x1 - x0, y1 - y0}, color, [&](float x, float y) {
        // Non-zero winding.
        int winding = 0;
        Vector2 p{x, y};
        for (size_t i = 0; i < pts.size(); ++i) {
            // The modulo joins the last point to the first, so callers need not repeat the
            // starting point.
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // An edge counts only if it crosses the row through y, with one end included and the
            // other not. A vertex lying exactly on the row is thus not counted twice, and
            // horizontal edges are skipped.
            if (a.y <= y) {
                if (b.y > y && Cross(a, b, p) > 0) ++winding;
            } else if (b.y <= y && Cross(a, b, p) < 0) {
                --winding;
            }
        }
        return winding != 0;
    });
}

float Paint::MeasureText(const std::string& utf8, float px, bool bold) const {
    float w = 0;
    for (auto& line : Lines(utf8)) w = std::max(w, LineWidth(line, px, bold));
    return w;
}

bool Paint::DrawText(const std::string& utf8, Vector2 center, float px, Color color, bool bold, float maxWidth) {
    if (!PaintFont::Available()) return false;
    auto lines = Lines(utf8);
    if (maxWidth > 0) {
        float w = MeasureText(utf8, px, bold);
        // Advances scale in proportion to px, so one step reaches the limit: text 200 wide with
        // maxWidth 148 goes from 22 to about 16.3. Line height and ascent must be worked out after
        // this.
        if (w > maxWidth) px *= maxWidth / w;
    }
    float lineHeight = px * 1.15f;
    // The block of lines is centred as a whole: two lines at px 20 are 23 apart, so the top lies
    // 23 above the centre.
    float top = center.y - lineHeight * static_cast<float>(lines.size()) / 2;
    float ascent = PaintFont::Ascent(px, bold);
    // Centre the ink of a cap height rather than the whole em box.
    float baselineShift = (lineHeight - px) / 2 + ascent;
    for (size_t l = 0; l < lines.size(); ++l) {
        float pen = center.x - LineWidth(lines[l], px, bold) / 2;
        float baseline = top + lineHeight * static_cast<float>(l) + baselineShift;
        for (uint32_t cp : lines[l]) {
            PaintFont::Glyph g = PaintFont::Rasterize(cp, px, bold);
            // Only the bitmap's position is rounded; pen keeps its fraction, so rounding errors do
            // not add up along the line.
            int gx = static_cast<int>(std::lround(pen)) + g.xoff;
            int gy = static_cast<int>(std::lround(baseline)) + g.yoff;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    uint8_t a = g.alpha[static_cast<size_t>(y) * g.width + x];
                    if (a) Blend(gx + x, gy + y, color, a / 255.f);
                }
            pen += g.advance;
        }
    }
    return true;
}

}  // namespace eng::render
