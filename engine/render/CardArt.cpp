/*
 * Paints playing cards in code: faces, backs, special cards and bare rank glyphs. Layout numbers
 * are in unscaled card units and are multiplied by `s`, so one set of proportions serves each
 * size. A card is painted from back to front: CardBase lays down edge and paper, then come panels,
 * patterns, suits and text. Suit shapes are point tests in a unit square, which DrawSuit stretches
 * over a box and hands to Paint as a fill rule.
 */
#include "engine/render/CardArt.h"

#include <algorithm>
#include <cmath>

namespace eng::render::CardArt {

namespace {
const Color kRed = Hex("#C62828");
const Color kBlack = Hex("#1B1B1F");
const Color kPaper = Hex("#FFFDF7");
const Color kEdge = Hex("#B0AFA8");

bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

bool InTriangle(float x, float y, Vector2 a, Vector2 b, Vector2 c) {
    // The sign tells on which side of the line through p and q the point lies. Inside the triangle
    // the three signs agree, whichever way the corners run; a zero counts for neither side, so the
    // edges belong to the triangle.
    auto side = [&](Vector2 p, Vector2 q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Inside the suit's shape, in the unit square (y down).
bool InSuit(int suit, float x, float y) {
    switch (suit) {
        case 1:  // diamonds
            // A rhombus: the distances from the centre, as fractions of the half width 0.40 and
            // half height 0.5, add up to at most 1. The point (0.7, 0.5) gives 0.5 and is in;
            // (0.8, 0.8) gives 0.75 + 0.6 = 1.35 and is out.
            return std::fabs(x - 0.5f) / 0.40f + std::fabs(y - 0.5f) / 0.5f <= 1;
        case 2:  // clubs
            // Three leaves, a small disc that fills the gap between them, and a triangle widening
            // downwards as the stem.
            return InCircle(x, y, 0.5f, 0.27f, 0.21f) || InCircle(x, y, 0.27f, 0.57f, 0.21f) ||
                   InCircle(x, y, 0.73f, 0.57f, 0.21f) || InCircle(x, y, 0.5f, 0.5f, 0.12f) ||
                   InTriangle(x, y, {0.5f, 0.5f}, {0.34f, 0.98f}, {0.66f, 0.98f});
        case 3:  // hearts
            // Two lobes above a triangle whose tip points down, since y grows downwards.
            return InCircle(x, y, 0.28f, 0.32f, 0.24f) || InCircle(x, y, 0.72f, 0.32f, 0.24f) ||
                   InTriangle(x, y, {0.054f, 0.40f}, {0.946f, 0.40f}, {0.5f, 0.95f});
        case 4:  // spades
            // Two lobes, a triangle rising to the tip at y 0.03, and the same stem as the clubs.
            return InCircle(x, y, 0.29f, 0.60f, 0.21f) || InCircle(x, y, 0.71f, 0.60f, 0.21f) ||
                   InTriangle(x, y, {0.09f, 0.54f}, {0.91f, 0.54f}, {0.5f, 0.03f}) ||
                   InTriangle(x, y, {0.5f, 0.55f}, {0.34f, 0.98f}, {0.66f, 0.98f});
        default:
            return false;
    }
}

Rect Scaled(float x, float y, float w, float h, float s) { return {x * s, y * s, w * s, h * s}; }

void CardBase(Paint& p, float s, Color fill) {
    Rect all{0, 0, static_cast<float>(p.Width()), static_cast<float>(p.Height())};
    p.FillRoundRect(all, 12 * s, kEdge);
    // The edge colour stays visible as a rim 2 units wide. The inner radius is smaller by the same
    // 2 units, which keeps the rim even round the corners.
    p.FillRoundRect({all.x + 2 * s, all.y + 2 * s, all.width - 4 * s, all.height - 4 * s}, 10 * s, fill);
}

// Copies `src` onto `dst` turned half a turn, its top-left corner at (x, y) of the turned picture.
void BlitTurned(Paint& dst, const Paint& src, int x, int y) {
    const auto& px = src.Pixels();
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx) {
            // Pixels are four bytes each, colour then alpha, row by row.
            const uint8_t* q = &px[(static_cast<size_t>(sy) * src.Width() + sx) * 4];
            if (!q[3]) continue;
            // Mirroring both axes makes the half turn: in a 34 x 64 picture, source pixel (0, 0)
            // lands 33 to the right of x and 63 below y. The colour is passed as opaque and the
            // pixel's alpha goes in separately.
            dst.Blend(x + src.Width() - 1 - sx, y + src.Height() - 1 - sy,
                      {q[0] / 255.f, q[1] / 255.f, q[2] / 255.f, 1}, q[3] / 255.f);
        }
}

Paint CornerIndex(int suit, int rank, float s) {
    Paint c(static_cast<int>(std::lround(34 * s)), static_cast<int>(std::lround(64 * s)));
    Color ink = SuitColor(suit);
    c.DrawText(RankLabel(rank), {17 * s, 17 * s}, 30 * s, ink, true, 32 * s);
    DrawSuit(c, suit, Scaled(6, 36, 22, 22, s), ink);
    return c;
}
}  // namespace

bool IsRed(int suit) { return suit == 1 || suit == 3; }

Color SuitColor(int suit) { return IsRed(suit) ? kRed : kBlack; }

std::string RankLabel(int rank) {
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

void DrawSuit(Paint& p, int suit, Rect box, Color color) {
    // An unknown suit draws nothing, and an empty box must stop here because its sides are
    // divisors below.
    if (suit < 1 || suit > 4 || box.width <= 0 || box.height <= 0) return;
    // Picture coordinates become fractions of the box: in a box 44 wide starting at x 48, x 70
    // maps to 0.5, the middle of the suit.
    p.Fill(box, color, [&](float x, float y) { return InSuit(suit, (x - box.x) / box.width, (y - box.y) / box.height); });
}

Paint Face(int suit, int rank, float s) {
    Paint p(static_cast<int>(std::lround(kCardWidth * s)), static_cast<int>(std::lround(kCardHeight * s)));
    CardBase(p, s, kPaper);
    Color ink = SuitColor(suit);
    // The index is painted once and used twice, upright and turned, so both corners match.
    Paint corner = CornerIndex(suit, rank, s);
    int cx = static_cast<int>(std::lround(6 * s)), cy = static_cast<int>(std::lround(6 * s));
    for (int y = 0; y < corner.Height(); ++y)
        for (int x = 0; x < corner.Width(); ++x) {
            const uint8_t* q = &corner.Pixels()[(static_cast<size_t>(y) * corner.Width() + x) * 4];
            if (q[3]) p.Blend(cx + x, cy + y, {q[0] / 255.f, q[1] / 255.f, q[2] / 255.f, 1}, q[3] / 255.f);
        }
    // The position is worked out from the rounded pixel sizes, which leaves exactly the same
    // margin at the right and bottom as at the left and top.
    BlitTurned(p, corner, p.Width() - cx - corner.Width(), p.Height() - cy - corner.Height());

    if (rank >= 11 && rank <= 13) {
        // Court cards: a framed panel with the letter over the suit.
        Rect panel = Scaled(36, 44, 68, 130, s);
        // The panel is the ink colour moved 88 percent of the way to paper, a pale tint on which
        // the full ink still stands out.
        p.FillRoundRect(panel, 8 * s, Color::Lerp(ink, kPaper, 0.88f));
        p.StrokeRoundRect(panel, 8 * s, 2 * s, ink);
        p.DrawText(RankLabel(rank), {70 * s, 88 * s}, 56 * s, ink, true);
        DrawSuit(p, suit, Scaled(48, 118, 44, 44, s), ink);
    } else {
        float size = rank == 1 ? 76 : 60;
        // Ranks outside the court cards show one large suit rather than a count of pips. Taking
        // off half the size centres it on (70, 109): the ace, at 76, spans x 32 to 108.
        DrawSuit(p, suit, Scaled(70 - size / 2, 109 - size / 2, size, size, s), ink);
    }
    return p;
}

Paint Back(float s) { return LabelledBack(Hex("#1F3F77"), "", s); }

Paint LabelledBack(Color fill, const std::string& label, float s) {
    Paint p(static_cast<int>(std::lround(kCardWidth * s)), static_cast<int>(std::lround(kCardHeight * s)));
    CardBase(p, s, kPaper);
    Rect inner = Scaled(8, 8, kCardWidth - 16, kCardHeight - 16, s);
    p.FillRoundRect(inner, 8 * s, fill);
    // A lattice of light diagonals inside the frame.
    Color line = Color::Lerp(fill, Color::White(), 0.25f);
    float step = 14 * s, width = 1.6f * s;
    p.Fill(inner, line, [&](float x, float y) {
        // x + y is constant along one diagonal and x - y along the other, so the two remainders
        // give crossing stripes that repeat every 14 units along x. fmod keeps the sign of its
        // first argument; without the added 1000 steps, the area where y exceeds x would give
        // negative values, pass b < width and be filled solid.
        float a = std::fmod(x + y, step), b = std::fmod(x - y + 1000 * step, step);
        return a < width || b < width;
    });
    p.StrokeRoundRect(Scaled(14, 14, kCardWidth - 28, kCardHeight - 28, s), 6 * s, 2 * s,
                      Color::Lerp(fill, Color::White(), 0.6f));
    if (!label.empty()) {
        // The dark disc covers the lattice, so the label does not have to compete with it.
        p.FillCircle({70 * s, 109 * s}, 34 * s, Color::Lerp(fill, Color::Black(), 0.35f));
        p.DrawText(label, {70 * s, 109 * s}, 44 * s, Hex("#FFD54F"), true, 60 * s);
    }
    return p;
}

Paint SpecialFace(Color fill, Color ink, const std::string& label, float s) {
    Paint p(static_cast<int>(std::lround(kCardWidth * s)), static_cast<int>(std::lround(kCardHeight * s)));
    CardBase(p, s, kPaper);
    Rect inner = Scaled(8, 8, kCardWidth - 16, kCardHeight - 16, s);
    p.FillRoundRect(inner, 8 * s, fill);
    p.StrokeRoundRect(inner, 8 * s, 3 * s, Color::Lerp(fill, Color::Black(), 0.3f));
    if (!label.empty()) {
        p.DrawText(label, {70 * s, 109 * s}, 40 * s, ink, true, 112 * s);
        p.DrawText(label, {28 * s, 26 * s}, 14 * s, ink, true, 36 * s);
    }
    return p;
}

Paint RankGlyph(int rank, bool red, int w, int h, float s) {
    Paint p(static_cast<int>(std::lround(w * s)), static_cast<int>(std::lround(h * s)));
    // There is no CardBase here, so nothing but the character is painted. Its size follows the
    // requested height.
    p.DrawText(RankLabel(rank), {w * s / 2, h * s / 2}, static_cast<float>(h) * 0.9f * s, red ? kRed : kBlack, true,
               static_cast<float>(w) * 0.95f * s);
    return p;
}

}  // namespace eng::render::CardArt
