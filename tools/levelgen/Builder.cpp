/*
 * Builds a card board from a plan by drawing a layout at random, checking it against the layout
 * rules and drawing again when it breaks one. Positions start as slots in groups with their own
 * coordinates, are set side by side and then become cards sorted from back to front, which gives
 * them their ids. Locks, ladder marks, special types, the pinned card, ropes and balls follow in a
 * fixed order, because later steps read what earlier ones wrote. The random choices come from the
 * one generator passed in, so adding or moving a draw changes everything drawn after it.
 */
#include "tools/levelgen/Builder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "tools/levelgen/Geometry.h"
#include "tools/levelgen/LevelRules.h"

namespace levelgen {

namespace {

// Vertical room for card centres. MakeGroup divides it among the rows to find their spacing.
constexpr double YSpan = MaxCardY - MinCardY;

// A card position before ids and covers exist. Coordinates stay fractional here so that centring
// and bending lose nothing; ToCards rounds them.
struct Slot {
    double x = 0, y = 0;
    float rot = 0;
    int layer = 0;       // 0 is the back of its group
    int group = 0;
    int row = 0;         // row index from the front of its group
    bool standalone = false;
};

// Slots in the group's own coordinates until Row shifts them into place. minX and maxX are
// centres, so the width from edge to edge is maxX - minX + 160.
struct Group {
    std::vector<Slot> slots;
    double minX = 0, maxX = 0;  // card centres
    int front = 0;              // cards of the front row
};

// Walks from the back and swaps each element with one at or before it. Lists of zero or one
// element use no random draw.
template <class T>
void Shuffle(std::vector<T>& v, Pcg32& rng) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[rng.Below(static_cast<uint32_t>(i))]);
}

// Row widths from the front to the back, the back row trimmed so the rows
// hold exactly k cards. Consecutive rows differ by at most one card, so every
// card behind the front row lies under a card in front of it.
bool RowWidths(int k, int maxRow, int maxRows, int minFront, int maxFront, Pcg32& rng, std::vector<int>& out) {
    for (int tries = 0; tries < 400; ++tries) {
        // An upper bound: the loop below stops as soon as the rows hold k cards, so fewer rows can
        // come out, even a single one when the front row alone is wide enough.
        int rows = rng.Range(2, maxRows);
        int front = rng.Range(minFront, maxFront);
        if (front > maxRow) continue;
        int pattern = rng.Range(0, 4);
        std::vector<int> w = {front};
        int total = front;
        for (int r = 1; r < rows && total < k; ++r) {
            int prev = w.back(), d = 1;
            switch (pattern) {
            case 0: d = 1; break;                                  // pyramid
            case 1: d = r % 2 ? 1 : -1; break;                     // wall
            // With front 3 and 5 rows the widths run 3, 4, 5, 4, 3.
            case 2: d = r <= rows / 2 ? 1 : -1; break;             // diamond
            case 3: d = rng.Chance(0.5) ? 1 : 0; break;            // column-like
            default: d = rng.Range(-1, 1); break;
            }
            int next = std::clamp(prev + d, 1, maxRow);
            w.push_back(next);
            total += next;
        }
        if (total < k) continue;
        // The loop stopped at the first row that reached k, so the surplus is smaller than that
        // row and trimming leaves at least one card in it. For k = 10, a pyramid from 3 gives 3,
        // 4, 5 = 12, and the trim makes it 3, 4, 3.
        int over = total - k;
        if (over >= w.back()) continue;
        w.back() -= over;
        if (w.size() < 2 && k > front) continue;
        out = w;
        return true;
    }
    return false;
}

// Row 0 is the front row and gets the highest layer. With frontLow the rows behind it climb from
// yFront, otherwise they descend from it; the caller picks yFront so that the whole stack stays in
// the vertical range.
Group RowGroup(const std::vector<int>& widths, double sx, double dy, bool frontLow, float rot, double yFront) {
    Group g;
    int rows = static_cast<int>(widths.size());
    g.front = widths[0];
    g.minX = 1e18;
    g.maxX = -1e18;
    for (int r = 0; r < rows; ++r) {
        int w = widths[r];
        double y = frontLow ? yFront + r * dy : yFront - r * dy;
        for (int j = 0; j < w; ++j) {
            Slot s;
            // Centres the row on 0, so rows whose widths differ by one are offset by half a step.
            // At sx = 150, three cards stand at -150, 0, 150 and four at -225, -75, 75, 225.
            s.x = (j - (w - 1) / 2.0) * sx;
            s.y = y;
            s.rot = rot;
            s.row = r;
            s.layer = rows - 1 - r;
            g.slots.push_back(s);
            g.minX = std::min(g.minX, s.x);
            g.maxX = std::max(g.maxX, s.x);
        }
    }
    return g;
}

// Columns of cards stacked on each other; each column's lowest card is on top.
Group Towers(int k, int towers, double tx, double dyT, double yTop, float rot) {
    Group g;
    g.front = towers;
    std::vector<int> heights(towers, k / towers);
    for (int i = 0; i < k % towers; ++i) ++heights[(i * 2 + 1) % towers];
    int maxH = *std::max_element(heights.begin(), heights.end());
    g.minX = 1e18;
    g.maxX = -1e18;
    for (int t = 0; t < towers; ++t)
        for (int h = 0; h < heights[t]; ++h) {
            Slot s;
            s.x = (t - (towers - 1) / 2.0) * tx;
            s.y = yTop - h * dyT;
            s.rot = rot;
            // Cards go down from yTop, and each one lies over the card above it, so the layer
            // grows with h.
            s.layer = h;
            // Counted from the bottom of the tallest tower, so a shorter tower has no card in row
            // 0. LayoutNormal reads row 0 to find the height for its standalone card.
            s.row = maxH - 1 - h;
            g.slots.push_back(s);
            g.minX = std::min(g.minX, s.x);
            g.maxX = std::max(g.maxX, s.x);
        }
    return g;
}

// Six boards in ten stay straight, three turn by 1 to 6 degrees and one by 7 to 15, to either
// side. More than five rows stay straight too, but the draw is taken first, so the generator
// advances all the same.
float DrawRotation(Pcg32& rng, int rows) {
    double r = rng.Unit();
    if (rows > 5 || r < 0.6) return 0.0f;
    int deg = r < 0.9 ? rng.Range(1, 6) : rng.Range(7, 15);
    return static_cast<float>(rng.Chance(0.5) ? deg : -deg);
}

// One group of k cards no wider than maxWidth (card centres plus a card).
bool MakeGroup(int k, double maxWidth, int minFront, int maxFront, bool allowTowers, double ease, Pcg32& rng, Group& out) {
    if (k <= 0) return false;
    // Each try overwrites minFront and maxFront with leaned values, so the caller's limits are
    // kept here and restored at the top of the loop. Without that the lean would pile up from try
    // to try.
    const int baseMin = minFront, baseMax = maxFront;
    for (int tries = 0; tries < 40; ++tries) {
        // Easier boards show more cards at once and stack fewer rows; when that
        // cannot hold k cards, the lean fades draw by draw.
        double lean = ease * std::max(0.0, 1.0 - tries / 20.0);
        minFront = baseMin;
        maxFront = baseMax;
        // A positive lean lifts the lower limit towards the upper one, a negative lean pulls the
        // upper limit down. With limits 3 and 8, a lean of 0.6 draws from 6 to 8 and a lean of
        // -0.6 from 3 to 5.
        if (lean > 0) minFront = std::max(minFront, static_cast<int>(std::lround(minFront + lean * (maxFront - minFront))));
        if (lean < 0) maxFront = std::min(maxFront, static_cast<int>(std::lround(maxFront + lean * (maxFront - minFront))));
        maxFront = std::max(maxFront, minFront);
        // From 6 rows at a lean of 0 or below, through 4 at 0.5, down to 2 at 1. RowWidths draws
        // from 2 up to this, so it must not fall below 2.
        int maxRows = std::clamp(6 - static_cast<int>(std::lround(4 * std::max(0.0, lean))), 2, 6);
        bool towers = allowTowers && k >= 6 && rng.Chance(0.2 * (1 - std::max(0.0, lean)));
        if (towers) {
            int t = rng.Range(std::max(2, minFront), std::min(maxFront, std::max(2, k / 2)));
            double tx = rng.Range(165, 240);
            // The distance between the outer tower centres plus one card width of 160: five towers
            // 200 apart need 960.
            if ((t - 1) * tx + 160 > maxWidth) continue;
            int maxH = (k + t - 1) / t;
            double dyT = std::min(90.0, YSpan / std::max(1, maxH - 1));
            // Too many cards in a tower squeeze the steps below 60; another try may draw more
            // towers or plain rows.
            if (dyT < 60) continue;
            double span = (maxH - 1) * dyT;
            // The top card is placed at random within the height the towers leave over.
            double yTop = MaxCardY - rng.Unit() * (YSpan - span);
            out = Towers(k, t, tx, dyT, yTop, 0.0f);
            return true;
        }
        double sx = rng.Range(141, 160);
        // The first card takes 160 and each further one takes sx. A width of 700 at sx = 150 gives
        // 540 / 150 = 3 further cards, so 4 in a row, 610 wide.
        int maxRow = static_cast<int>((maxWidth - 160) / sx) + 1;
        if (maxRow < 1) continue;
        std::vector<int> widths;
        if (!RowWidths(k, maxRow, maxRows, minFront, maxFront, rng, widths)) continue;
        int rows = static_cast<int>(widths.size());
        double dy = rows > 1 ? std::min(130.0, YSpan / (rows - 1)) : 0;
        // Rows that would have to stand closer than 104 to fit are refused and drawn again.
        if (rows > 1 && dy < 104) continue;
        // With few rows the spacing is drawn anew between 110 and what fits, so these boards don't
        // all use the full height.
        if (rows <= 5 && dy > 110) dy = rng.Range(110, static_cast<int>(dy));
        float rot = dy >= 110 ? DrawRotation(rng, rows) : 0.0f;
        double span = (rows - 1) * dy;
        bool frontLow = rng.Chance(0.7);
        double slack = YSpan - span;
        // Slack is the height the rows leave free. The front row starts at its own end of the
        // range and moves inwards by at most that much, which keeps the back row within the other
        // end.
        double yFront = frontLow ? MinCardY + rng.Unit() * slack : MaxCardY - rng.Unit() * slack;
        out = RowGroup(widths, sx, dy, frontLow, rot, std::round(yFront));
        // An arc: the rows bend and the cards turn with them.
        if (rot == 0.0f && rows <= 5 && dy >= 110 && rng.Chance(0.2)) {
            // Half the group's width, at least 1 so that a group one card wide doesn't divide by
            // zero below.
            double half = std::max(1.0, (out.maxX - out.minX) / 2);
            double bend = rng.Range(20, 50) * (rng.Chance(0.5) ? 1 : -1);
            for (auto& s : out.slots) {
                // u runs from -1 at the left edge to 1 at the right. The middle moves by the full
                // bend and the edges stay where they are.
                double u = (s.x - (out.maxX + out.minX) / 2) / half;
                s.y += bend * (1 - u * u);
                // The angle is the slope of the bend at the card, in degrees and held to 10. With
                // bend 40 and half 300, u = 0.5 gives about -7.6, rounded to -8, and u = 1 gives
                // about -14.9, held at -10.
                s.rot = static_cast<float>(std::clamp(-std::atan(2 * bend * u / half) * 180 / 3.14159265, -10.0, 10.0));
                s.rot = std::round(s.rot);
            }
        }
        return true;
    }
    return false;
}

// Places groups side by side, centred on x = 0, `gap` between neighbours' card edges.
std::vector<Slot> Row(std::vector<Group>& groups, double gap) {
    double width = 0;
    // Measured from the first card centre to the last, which is why a gap between groups counts
    // one extra card width. Two groups 300 wide with gap 40 make 800: the first runs from -400 to
    // -100, the second from 100 to 400.
    for (size_t i = 0; i < groups.size(); ++i) width += groups[i].maxX - groups[i].minX + (i ? gap + 160 : 0);
    double x = -width / 2;
    std::vector<Slot> out;
    for (size_t i = 0; i < groups.size(); ++i) {
        double shift = x - groups[i].minX;
        for (auto s : groups[i].slots) {
            s.x += shift;
            s.group = static_cast<int>(i);
            out.push_back(s);
        }
        x += groups[i].maxX - groups[i].minX + gap + 160;
    }
    return out;
}

// Gives every part minPart cards and hands out the rest one by one at random. k must be at least
// minPart * parts, otherwise the parts add up to more than k.
std::vector<int> Split(int k, int parts, int minPart, Pcg32& rng) {
    std::vector<int> out(parts, minPart);
    int left = k - minPart * parts;
    while (left-- > 0) ++out[rng.Below(static_cast<uint32_t>(parts))];
    return out;
}

void ToCards(std::vector<Slot>& slots, std::vector<CardItem>& cards, int firstId) {
    for (auto& s : slots) {
        s.x = std::round(s.x);
        // An arc can push cards past the vertical limits, so they are brought back here.
        s.y = std::clamp(std::round(s.y), static_cast<double>(MinCardY), static_cast<double>(MaxCardY));
    }
    // Back layers come first, so ids rise towards the front, and Depths relies on covering cards
    // standing later in the list. The standalone card sorts last, where TryBuild picks it up.
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        if (a.standalone != b.standalone) return b.standalone;
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.x < b.x;
    });
    cards.clear();
    int id = firstId;
    for (auto& s : slots) {
        CardItem c;
        c.id = id++;
        c.x = static_cast<int>(s.x);
        c.y = static_cast<int>(s.y);
        c.rotation = s.rot;
        c.type = Type::Normal;
        cards.push_back(c);
    }
    ComputeCovers(cards);
}

// The covers of a card are the cards lying on it, so their number is how many must go before it is
// free. The text in `why` is set only on failure.
bool CoversOk(const std::vector<CardItem>& cards, std::string& why) {
    std::map<int, int> coverers;
    for (auto& c : cards) {
        coverers[c.id] = static_cast<int>(c.covers.size());
        if (c.covers.size() > 3) {
            why = "a card under more than 3 cards";
            return false;
        }
    }
    return true;
}

// ---------- layout per mode ----------

bool LayoutNormal(const Plan& p, int k, bool standalone, double ease, Pcg32& rng, std::vector<Slot>& out) {
    double limit = p.Has(Balls) ? MaxBallNormalWidth : MaxNormalWidth;
    // The standalone card is one of the k cards, so the groups share the rest.
    int kk = standalone ? k - 1 : k;
    double reserve = standalone ? 220 : 0;
    double usable = limit - reserve - 40;
    int groups = 1;
    // One draw decides for both counts. From 24 cards up, 10% of the boards get three groups and
    // 20% two; from 14 to 23 cards, 30% get two. Both thresholds leave enough cards for the 6 that
    // Split gives each group.
    double r = rng.Unit();
    if (kk >= 14 && r < 0.3) groups = 2;
    if (kk >= 24 && r < 0.1) groups = 3;
    std::vector<Group> gs;
    if (groups == 1) {
        Group g;
        // The front row is open from the start and TryBuild refuses more than 8 free cards, so the
        // width stops at 8, or at 7 when the standalone card takes one of them.
        int maxFront = std::min(8 - (standalone ? 1 : 0), std::max(3, kk / 3));
        if (!MakeGroup(kk, usable, 3, maxFront, true, ease, rng, g)) return false;
        gs.push_back(g);
    } else {
        auto parts = Split(kk, groups, 6, rng);
        double gap = rng.Range(20, 120);
        double each = (usable - (groups - 1) * (gap + 20)) / groups;
        int frontLeft = 8 - (standalone ? 1 : 0);
        for (int i = 0; i < groups; ++i) {
            Group g;
            // Holds back one front card for every group still to come. With three groups and 8 to
            // give, the first may take 4, the second then 3 and the last 1.
            int maxFront = std::max(1, std::min(frontLeft - (groups - 1 - i), 4));
            if (!MakeGroup(parts[i], each, 1, maxFront, true, ease, rng, g)) return false;
            frontLeft -= g.front;
            gs.push_back(g);
        }
    }
    out = Row(gs, rng.Range(20, 120));
    if (standalone) {
        double minX = 1e18, yFront = 0;
        for (auto& s : out)
            if (s.x < minX) minX = s.x;
        for (auto& s : out)
            if (s.row == 0) yFront = s.y;
        Slot s;
        // 200 between centres leaves 40 between the card edges, so the card neither covers nor is
        // covered. It stands at the height of a front row.
        s.x = minX - 200;
        s.y = yFront;
        s.standalone = true;
        out.push_back(s);
    }
    return true;
}

// A long board of peaks and towers, rising and falling like a staircase.
bool LayoutRoll(const Plan& p, int k, bool standalone, double ease, Pcg32& rng, std::vector<Slot>& out) {
    int kk = standalone ? k - 1 : k;
    // The inner maximum keeps the range from being empty on small boards. 30 cards give 3 to 5
    // groups, or 3 to 4 when ease is above 0.3.
    int groups = rng.Range(3, std::min(ease > 0.3 ? 4 : 6, std::max(3, kk / 6)));
    auto parts = Split(kk, groups, 4, rng);
    if (rng.Chance(0.5)) std::sort(parts.begin(), parts.end());
    if (rng.Chance(0.3)) std::reverse(parts.begin(), parts.end());
    std::vector<Group> gs;
    // TryBuild allows 12 free cards on a Roll board, and the groups share them as in LayoutNormal.
    int frontLeft = 12 - (standalone ? 1 : 0);
    for (int i = 0; i < groups; ++i) {
        Group g;
        int maxFront = std::max(1, std::min(3, frontLeft - (groups - 1 - i)));
        if (!MakeGroup(parts[i], 900, 1, maxFront, true, ease, rng, g)) return false;
        frontLeft -= g.front;
        gs.push_back(g);
    }
    // Width of the groups from edge to edge without any gaps; whatever the board should be wider
    // than this is shared out as gaps.
    double natural = 0;
    for (auto& g : gs) natural += g.maxX - g.minX + 160;
    double want = std::max<double>(MinRollWidth + 100, natural + (groups - 1) * 120);
    want = std::min<double>(want + rng.Range(0, static_cast<int>(600 * (1 - std::max(0.0, ease)))), MaxRollWidth - 300);
    // Three groups with a natural width of 2000 and a wanted width of 2600 get two gaps of 300.
    // The floor of 60 keeps groups apart even when they already fill the wanted width.
    double gap = std::max(60.0, (want - natural) / std::max(1, groups - 1));
    out = Row(gs, gap);
    if (standalone) {
        double minX = 1e18;
        for (auto& s : out) minX = std::min(minX, s.x);
        Slot s;
        s.x = minX - 220;
        s.y = MinCardY + 40;
        s.standalone = true;
        out.push_back(s);
    }
    (void)p;
    return true;
}

// Each list becomes one group centred on its own x = 0. The layout fails as a whole when one list
// can't be built.
bool LayoutLists(const Plan& p, int k, double ease, std::vector<std::vector<Slot>>& lists, Pcg32& rng) {
    int n = p.lists;
    auto parts = Split(k, n, 6, rng);
    lists.assign(n, {});
    for (int l = 0; l < n; ++l) {
        std::vector<Group> gs;
        Group g;
        // A chain lock must come into view while its list is played, so the
        // lists of a scrolling lock board stay narrow.
        double width = p.mode == Mode::Ladder ? MaxNormalWidth - 60 : rng.Range(560, 800);
        int minFront = p.mode == Mode::Ladder ? 3 : 2, maxFront = p.mode == Mode::Ladder ? 8 : 5;
        if (!MakeGroup(parts[l], width, minFront, maxFront, true, ease, rng, g)) return false;
        gs.push_back(g);
        lists[l] = Row(gs, 0);
    }
    return true;
}

// ---------- types ----------

struct Pick {
    Level& lv;
    Pcg32& rng;
    std::set<int> used;  // card ids given a special type

    // The pointers lead into the lists of the level, so they hold only while no card is added,
    // removed or moved. AssignTypes changes card fields alone.
    std::vector<CardItem*> All() {
        std::vector<CardItem*> v;
        for (auto& l : lv.board)
            for (auto& c : l.cards) v.push_back(&c);
        return v;
    }

    // Up to n unused cards that pass the test, drawn at random.
    std::vector<CardItem*> Take(int n, const std::function<bool(const CardItem&)>& ok) {
        // The test runs on the whole pool before any card is taken, so it can't see the other
        // cards of the same draw. The result may hold fewer than n cards, or none.
        std::vector<CardItem*> pool;
        for (auto* c : All())
            if (!used.count(c->id) && ok(*c)) pool.push_back(c);
        Shuffle(pool, rng);
        if (static_cast<int>(pool.size()) > n) pool.resize(n);
        // Marked at once, so a type handled later can't overwrite this card.
        for (auto* c : pool) used.insert(c->id);
        return pool;
    }
};

// Returns -1 for an unknown id. Ids run on from list to list, so one id names a single card of the
// board.
int ListOf(const Level& lv, int id) {
    for (size_t l = 0; l < lv.board.size(); ++l)
        for (auto& c : lv.board[l].cards)
            if (c.id == id) return static_cast<int>(l);
    return -1;
}

// The highest layer a card reaches: 0 for a free card, 1 under a free card ...
std::map<int, int> Depths(const Level& lv) {
    // Walks each list from the front card backwards, so the cards above have their depth before it
    // is read. A card under cards of depth 0 and 2 gets 3.
    std::map<int, int> depth;
    for (auto& l : lv.board)
        for (auto it = l.cards.rbegin(); it != l.cards.rend(); ++it) {
            int d = 0;
            for (int above : it->covers) d = std::max(d, depth[above] + 1);
            depth[it->id] = d;
        }
    return depth;
}

// Types are handed out one after another from the cards still unused, so the order of the blocks
// sets who gets first choice on a small board. The locks must be in place before this runs,
// because the reserve is counted from them.
void AssignTypes(const Plan& p, Level& lv, Pcg32& rng, double ease, int pinnedId) {
    Pick pick{lv, rng, {}};
    // Keeps the pinned card out of every draw; TryBuild gives it its type afterwards.
    if (pinnedId >= 0) pick.used.insert(pinnedId);
    auto depth = Depths(lv);
    auto covered = [](const CardItem& c) { return !c.covers.empty(); };
    auto list0 = [&](const CardItem& c) { return p.mode != Mode::Ladder || ListOf(lv, c.id) == 0; };
    // Locked lists keep enough plain cards for their chain lock.
    std::map<int, int> reserve;
    // The last list carries no locks and needs no reserve; lists without an entry have room for
    // any type.
    if (p.mode == Mode::RollLock)
        for (size_t l = 0; l + 1 < lv.board.size(); ++l) reserve[static_cast<int>(l)] = static_cast<int>(lv.board[l].locks.size()) + 1;
    auto roomFor = [&](const CardItem& c) {
        int l = ListOf(lv, c.id);
        auto it = reserve.find(l);
        if (it == reserve.end()) return true;
        int plain = 0;
        for (auto& o : lv.board[l].cards) plain += (!pick.used.count(o.id) && IsRevaluable(o)) ? 1 : 0;
        // The extra 2 covers the draw itself. Draws that use this test take at most 3 cards, so
        // from a list with at least reserve + 3 plain cards the reserve is still there afterwards.
        return plain > it->second + 2;
    };
    auto suit = [&] { return rng.Range(1, 4); };
    auto rank = [&] { return rng.Range(1, 13); };

    if (p.Has(AddN))
        for (auto* c : pick.Take(rng.Range(1, 2), [&](const CardItem& c) { return covered(c) && roomFor(c); })) {
            c->type = Type::AddN;
            c->rank = rng.Chance(0.7) ? rng.Range(1, 3) : rng.Range(4, 5);
            c->suit = suit();
        }
    if (p.Has(Wild))
        for (auto* c : pick.Take(rng.Range(1, 2), [&](const CardItem& c) { return roomFor(c); })) c->type = Type::Wild;
    if (p.Has(Mirror))
        for (auto* c : pick.Take(rng.Range(1, 2), [&](const CardItem& c) { return depth[c.id] <= 1 && roomFor(c); }))
            c->type = Type::Mirror;
    if (p.Has(Numbered))
        for (auto* c : pick.Take(rng.Range(1, 3), [&](const CardItem& c) { return roomFor(c); })) {
            c->type = Type::Numerical;
            if (rng.Chance(0.5)) c->rank = 14;
            else {
                c->rank = rank();
                c->suit = suit();
            }
        }
    if (p.Has(DoubleRank))
        for (auto* c : pick.Take(rng.Range(1, 3), [&](const CardItem& c) { return roomFor(c); })) {
            c->type = Type::DoublePoint;
            c->suit = suit();
            double r = rng.Unit();
            if (r < 0.4) c->rank = 0;
            else if (r < 0.7) c->rank = rank();
            else {
                int a = rank();
                int b = a == 13 ? 1 : a + 1;
                // Two neighbouring ranks packed into one number, in either order, with 13 followed
                // by 1. 5 and 6 become 506 or 605, 13 and 1 become 1301 or 113.
                c->rank = rng.Chance(0.5) ? a * 100 + b : b * 100 + a;
            }
        }
    if (p.Has(Colour)) {
        std::set<int> columns;
        for (auto* c : pick.Take(rng.Range(1, 3), [&](const CardItem& c) { return roomFor(c); })) {
            if (columns.count(c->x)) {
                // A second colour card at the same x is dropped and given back, so a later type
                // can still use it. The comparison is by x alone and reaches across lists.
                pick.used.erase(c->id);
                continue;
            }
            columns.insert(c->x);
            c->type = Type::Color;
        }
    }
    if (p.Has(SuitLock))
        for (auto* c : pick.Take(rng.Range(1, 2), [&](const CardItem& c) { return roomFor(c); })) {
            c->type = Type::LockSuits;
            std::vector<int> suits = {1, 2, 3, 4};
            Shuffle(suits, rng);
            // Keeps one to three of the four shuffled suits, so a lock never names them all.
            // Sorting makes the list independent of the order drawn.
            suits.resize(rng.Range(1, 3));
            std::sort(suits.begin(), suits.end());
            c->lockSuits = suits;
        }
    if (p.Has(Bomb))
        for (auto* c : pick.Take(1, [&](const CardItem& c) { return list0(c); })) {
            c->type = Type::Boom;
            c->rank = c->covers.empty() ? rng.Range(14, 20) : rng.Range(10, 18);
        }
    if (p.Has(Ice) || p.iceCards > 0) {
        // A number set in the plan wins over the drawn one, and it brings ice in even when the
        // plan lacks the Ice feature.
        int n = p.iceCards > 0 ? p.iceCards : rng.Range(1, ease > 0.7 ? 1 : 3);
        // Every layer costs an open card: many ice cards get thin ice.
        for (auto* c : pick.Take(n, [&](const CardItem&) { return true; })) {
            c->type = Type::Ice;
            double r = rng.Unit();
            c->rank = (n > 3 || ease > 0.4 || r < 0.6) ? 1 : r < 0.9 ? 2 : 3;
        }
    }
    if (p.Has(RandomCard))
        for (auto* c : pick.Take(rng.Range(1, 3), [&](const CardItem& c) { return list0(c) && roomFor(c); }))
            c->type = Type::Random;
    // Limited to covered cards, since a free card faces up anyway. TryBuild reads this type when
    // it sets faceUp.
    if (p.Has(Open))
        for (auto* c : pick.Take(rng.Range(1, 3), [&](const CardItem& c) { return covered(c); })) {
            c->type = Type::Open;
            if (rng.Chance(0.5)) c->rank = 14;
            else {
                c->rank = rank();
                c->suit = suit();
            }
        }
    if (p.Has(Fixed))
        for (auto* c : pick.Take(rng.Range(2, 6), [&](const CardItem&) { return true; })) {
            c->type = Type::Fixed;
            c->rank = rank();
            c->suit = suit();
        }
}

// Ropes tie neighbours of one row: both of a type that can be tied, no card twice.
void AddRopes(Level& lv, Pcg32& rng, int want) {
    static const std::set<int> tieable = {1, 2, 5, 6, 11, 16};
    std::vector<std::pair<int, int>> candidates;
    for (auto& l : lv.board)
        for (size_t i = 0; i < l.cards.size(); ++i)
            for (size_t j = 0; j < l.cards.size(); ++j) {
                const auto& a = l.cards[i];
                const auto& b = l.cards[j];
                // Comparing ids lets each pair in once and keeps a card from pairing with itself.
                if (a.id >= b.id || a.y != b.y) continue;
                int dx = std::abs(a.x - b.x);
                // Row cards stand 141 to 160 apart and towers 165 to 240, so these limits take in
                // direct neighbours of both, while the next card but one in a row is at least 282
                // away.
                if (dx < 140 || dx > 240) continue;
                if (!tieable.count(a.type) || !tieable.count(b.type)) continue;
                candidates.push_back({a.id, b.id});
            }
    Shuffle(candidates, rng);
    std::set<int> tied;
    for (auto& [a, b] : candidates) {
        // Goes through the shuffled pairs and takes those whose cards are both still free, so
        // fewer ropes than wanted can result.
        if (static_cast<int>(lv.pairs.size()) >= want) break;
        if (tied.count(a) || tied.count(b)) continue;
        tied.insert(a);
        tied.insert(b);
        lv.pairs.push_back({a, b});
    }
    std::sort(lv.pairs.begin(), lv.pairs.end(), [](const PairData& x, const PairData& y) { return x.a < y.a; });
}

void AddLocks(const Plan& p, Level& lv, double ease, Pcg32& rng) {
    for (size_t l = 0; l + 1 < lv.board.size(); ++l) {
        LockSpec spec = l < p.locks.size() ? p.locks[l] : LockSpec{};
        // Easier boards get fewer locks and harder ones more, from 1 to 5, unless the plan forces
        // the count. 3 locks at ease 0.5 lose 2 and leave 1; at -0.5 they gain 2.
        if (!spec.forced) spec.count = std::clamp(spec.count - static_cast<int>(std::lround(3 * ease)), 1, 5);
        auto& locks = lv.board[l].locks;
        locks.clear();
        for (int k = 0; k < spec.count; ++k) {
            int kind = spec.kind;
            // The first lock keeps the planned kind even on a mixed list; the later ones are
            // drawn.
            if (k > 0 && spec.mixed) kind = rng.Range(0, 2);
            int point = kind == LockKind::Suit ? rng.Range(1, 4) : kind == LockKind::Rank ? rng.Range(1, 13) : rng.Range(1, 2);
            locks.push_back({point, kind});
        }
    }
}

// Ladder cards lie deep in their list, so the rest of the list is cleared first.
void AddLadders(const Plan& p, Level& lv, Pcg32& rng, bool lastHasNone) {
    auto depthAll = Depths(lv);
    for (size_t l = 0; l < lv.board.size(); ++l) {
        bool last = l + 1 == lv.board.size();
        int want = last ? (lastHasNone ? 0 : rng.Range(0, 2)) : rng.Range(1, 3);
        std::vector<CardItem*> deep;
        for (auto& c : lv.board[l].cards) deep.push_back(&c);
        // Deepest cards first. Cards of equal depth keep their list order, so the same draws mark
        // the same cards.
        std::stable_sort(deep.begin(), deep.end(),
                         [&](CardItem* a, CardItem* b) { return depthAll[a->id] > depthAll[b->id]; });
        for (int i = 0; i < want && i < static_cast<int>(deep.size()); ++i) deep[i]->isLadder = true;
    }
    (void)p;
}

void AddBalls(Level& lv, Pcg32& rng) {
    lv.ballCardCount = rng.Range(3, 6);
    int listed = rng.Chance(0.3) ? rng.Range(1, 2) : 0;
    std::set<int> ranks;
    for (int i = 0; i < listed; ++i) {
        CardItem b;
        b.id = 0;
        b.rank = rng.Chance(0.3) ? 0 : rng.Range(1, 13);
        // A rank already listed falls back to 0, so two listed balls never share a rank other than
        // 0.
        if (b.rank && !ranks.insert(b.rank).second) b.rank = 0;
        b.suit = rng.Chance(0.5) ? 0 : rng.Range(1, 4);
        lv.balls.push_back(b);
    }
}

// Moves card `id` of list 0 to position `k` and renumbers every card in order.
bool Renumber(Level& lv, int id, int k) {
    auto& cards = lv.board[0].cards;
    auto it = std::find_if(cards.begin(), cards.end(), [&](const CardItem& c) { return c.id == id; });
    // Refuses an unknown id or a position past the end, before anything has changed. k must not be
    // negative.
    if (it == cards.end() || k >= static_cast<int>(cards.size())) return false;
    CardItem moved = *it;
    cards.erase(it);
    cards.insert(cards.begin() + k, moved);
    // The whole table is filled before any id is rewritten, because covers can point to cards
    // further on. Moving card 4 of five to position 1 gives the order 0, 4, 1, 2, 3, so 4 becomes
    // 1 and the old 1, 2 and 3 become 2, 3 and 4.
    std::map<int, int> remap;
    int next = 0;
    for (auto& l : lv.board)
        for (auto& c : l.cards) remap[c.id] = next++;
    for (auto& l : lv.board)
        for (auto& c : l.cards) {
            c.id = remap[c.id];
            for (auto& v : c.covers) v = remap[v];
        }
    for (auto& pr : lv.pairs) {
        pr.a = remap[pr.a];
        pr.b = remap[pr.b];
    }
    for (auto& l : lv.board) ComputeCovers(l.cards);
    return true;
}

}  // namespace

int FreeCount(const CardList& list) {
    int n = 0;
    for (auto& c : list.cards) n += c.covers.empty() ? 1 : 0;
    return n;
}

namespace {

// Makes one attempt. It clears the level first, and on failure leaves it partly built with the
// broken rule in `why`, so the level is only usable after true.
bool TryBuild(const Plan& p, Pcg32& rng, double ease, Level& lv, std::string& why) {
    lv = Level();
    lv.gameModel = p.mode;
    bool standalone = p.pinCard >= 0;
    int k = p.cards;
    // A basket beside the board leaves it less room.
    if (p.Has(Balls)) k = std::min(k, 46);
    std::vector<std::vector<Slot>> lists;
    if (p.mode == Mode::Normal || p.mode == Mode::Roll) {
        std::vector<Slot> slots;
        bool ok = p.mode == Mode::Normal ? LayoutNormal(p, k, standalone, ease, rng, slots)
                                         : LayoutRoll(p, k, standalone, ease, rng, slots);
        if (!ok) {
            why = "no layout";
            return false;
        }
        lists.push_back(slots);
    } else if (!LayoutLists(p, k, ease, lists, rng)) {
        why = "no layout";
        return false;
    }
    int firstId = 0;
    for (auto& slots : lists) {
        CardList list;
        ToCards(slots, list.cards, firstId);
        // The next list goes on where this one ended, which keeps ids unique over the board.
        firstId += static_cast<int>(list.cards.size());
        if (!CoversOk(list.cards, why)) return false;
        lv.board.push_back(std::move(list));
    }
    // Free cards at the start: 3 to 8 on one list, at least one per list otherwise.
    int free = 0;
    for (auto& l : lv.board) {
        int f = FreeCount(l);
        if (f < 1 || f > (p.mode == Mode::Roll ? 12 : 8)) {
            why = "a list with " + std::to_string(f) + " free cards";
            return false;
        }
        free += f;
    }
    // A Roll board shows about one screen at a time: up to 8 free cards a screen.
    int maxFree = p.mode == Mode::Roll ? 12 : 8;
    if (lv.board.size() == 1 && (free < 3 || free > maxFree)) {
        why = std::to_string(free) + " free cards";
        return false;
    }
    // Pinned card: the standalone card moves to its id.
    int pinned = -1;
    if (standalone) {
        // The standalone card was placed last and touches no other card.
        const CardItem& c = lv.board[0].cards.back();
        // The card must be free and must lie on no other, since moving it forward in the order
        // would otherwise change which cards cover which.
        bool lone = c.covers.empty();
        for (auto& o : lv.board[0].cards)
            for (int v : o.covers) lone = lone && v != c.id;
        if (!lone || !Renumber(lv, c.id, p.pinCard)) {
            why = "no card for the pin";
            return false;
        }
        pinned = p.pinCard;
    }
    // Locks come before the types, which leave enough plain cards for them. The types come after
    // the renumbering, because they remember cards by id.
    if (p.mode == Mode::RollLock) AddLocks(p, lv, ease, rng);
    if (p.mode == Mode::Ladder) AddLadders(p, lv, rng, p.ladderLastNone);
    AssignTypes(p, lv, rng, ease, pinned);
    if (pinned >= 0) {
        for (auto& c : lv.board[0].cards)
            if (c.id == pinned) {
                c.type = p.pinType;
                // A rank from the plan wins; 0 or less means it is drawn.
                if (p.pinType == Type::Ice) c.rank = p.pinRank > 0 ? p.pinRank : rng.Range(1, 3);
                if (p.pinType == Type::Boom) c.rank = p.pinRank > 0 ? p.pinRank : rng.Range(14, 20);
                if (p.pinType == Type::Numerical) {
                    c.rank = rng.Range(1, 13);
                    c.suit = rng.Range(1, 4);
                }
            }
    }
    // After all types, the pinned one included, since only some types can be tied.
    if (p.Has(Rope)) AddRopes(lv, rng, rng.Range(1, 3));
    if (p.Has(Balls)) AddBalls(lv, rng);
    for (auto& l : lv.board)
        for (auto& c : l.cards) c.faceUp = (c.covers.empty() || c.type == Type::Open) ? 1 : 0;
    lv.panelWidth = static_cast<float>(CardLength(lv.board[0].cards) + PanelMargin);
    // Fewer ropes than drawn are accepted, but a plan with ropes needs at least one.
    if (p.Has(Rope) && lv.pairs.empty()) {
        why = "no neighbours to tie";
        return false;
    }
    return true;
}

}  // namespace

// The generator carries on from draw to draw, so each attempt differs from the last. After 25
// failures it returns false, with the reason of the final attempt in `why`.
bool BuildBoard(const Plan& p, Pcg32& rng, double ease, Level& lv, std::string& why) {
    // Draws that break a layout rule (a card under four, too many free cards) are drawn again.
    for (int draw = 0; draw < 25; ++draw)
        if (TryBuild(p, rng, ease, lv, why)) return true;
    return false;
}

}  // namespace levelgen
