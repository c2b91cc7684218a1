/*
 * Treats cards as rotated rectangles to work out which cards lie on which, and how wide a list of
 * cards is. ComputeCovers runs Overlap on pairs of cards, and Overlap compares the points that
 * CardPoints supplies. CardLength takes a separate path through RotatedHalfLength and its own
 * fixed sizes.
 */
#include "tools/levelgen/Geometry.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr double Pi = 3.14159265358979323846;

double Rad(double deg) { return deg * Pi / 180.0; }

// Crossing-number test of p against the quadrilateral q[0..3].
bool Inside(const std::array<Point, 5>& q, Point p) {
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        bool iAbove = q[i].y > p.y;
        bool jAbove = q[j].y > p.y;
        // Only edges with ends on different sides of p's height count, which also keeps the
        // division below from hitting zero on horizontal edges.
        if (iAbove != jAbove) {
            double xAt = (q[j].x - q[i].x) * (p.y - q[i].y) / (q[j].y - q[i].y) + q[i].x;
            if (p.x < xAt) inside = !inside;
        }
    }
    return inside;
}

}  // namespace

std::array<Point, 5> CardPoints(double x, double y, double rotationDegrees) {
    double c = std::cos(Rad(rotationDegrees)), s = std::sin(Rad(rotationDegrees));
    const double hw = CardWidth / 2, hh = CardHeight / 2;
    // The corners go round the card in order, since Inside joins neighbouring entries into edges.
    const double local[4][2] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    std::array<Point, 5> out;
    for (int i = 0; i < 4; ++i)
        out[i] = {x + local[i][0] * c - local[i][1] * s, y + local[i][0] * s + local[i][1] * c};
    out[4] = {x, y};
    return out;
}

bool Overlap(const CardItem& under, const CardItem& above) {
    auto u = CardPoints(under.x, under.y, under.rotation);
    auto a = CardPoints(above.x, above.y, above.rotation);
    double uMinX = u[0].x, uMaxX = u[0].x, uMinY = u[0].y, uMaxY = u[0].y;
    for (int i = 1; i < 4; ++i) {
        uMinX = std::min(uMinX, u[i].x);
        uMaxX = std::max(uMaxX, u[i].x);
        uMinY = std::min(uMinY, u[i].y);
        uMaxY = std::max(uMaxY, u[i].y);
    }
    double aMinX = a[0].x, aMaxX = a[0].x, aMinY = a[0].y, aMaxY = a[0].y;
    for (int i = 1; i < 5; ++i) {
        aMinX = std::min(aMinX, a[i].x);
        aMaxX = std::max(aMaxX, a[i].x);
        aMinY = std::min(aMinY, a[i].y);
        aMaxY = std::max(aMaxY, a[i].y);
    }
    // Cheap rejection by bounding boxes; boxes that merely touch do not overlap.
    if (uMaxX <= aMinX || uMinX >= aMaxX || uMaxY <= aMinY || uMinY >= aMaxY) return false;
    // The centre is tested along with the corners: two cards crossed at right angles on one centre
    // can have no corner inside each other.
    for (auto& p : a)
        if (Inside(u, p)) return true;
    for (auto& p : u)
        if (Inside(a, p)) return true;
    return false;
}

double RotatedHalfLength(float rotationDegrees) {
    double r = Rad(std::fabs(rotationDegrees));
    return 109.0 * std::sin(r) + 70.0 * std::cos(r);
}

int CardLength(const std::vector<CardItem>& cards) {
    if (cards.empty()) return 0;
    // This reach only picks the outermost cards; the length itself adds RotatedHalfLength at both
    // ends, so one unrotated card gives 0 + 70 + 70 = 140.
    auto extent = [](const CardItem& c) { return 130.0 * std::cos(Rad(50.0 - std::fabs(c.rotation))); };
    size_t left = 0, right = 0;
    for (size_t i = 1; i < cards.size(); ++i) {
        if (cards[i].x - extent(cards[i]) < cards[left].x - extent(cards[left])) left = i;
        if (cards[i].x + extent(cards[i]) > cards[right].x + extent(cards[right])) right = i;
    }
    int span = std::abs(cards[right].x - cards[left].x);
    return span + static_cast<int>(RotatedHalfLength(cards[right].rotation)) +
           static_cast<int>(RotatedHalfLength(cards[left].rotation));
}

// Cards must be ordered bottom-up with their ids already set: a later card counts as lying on an
// earlier one. Old covers are cleared first, so it can be run again after cards move.
void ComputeCovers(std::vector<CardItem>& cards) {
    for (auto& c : cards) c.covers.clear();
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (Overlap(cards[i], cards[j])) cards[i].covers.push_back(cards[j].id);
}

}  // namespace levelgen
