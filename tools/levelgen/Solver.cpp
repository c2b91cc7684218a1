/*
 * Deals a level from a seed and searches for a sequence of moves that clears the board. Impl first
 * turns the Level into indexed cards with cover masks, then Run deals into the start state, turns
 * the first stock card and calls Dfs. Dfs lists moves with Moves, copies the State, changes the
 * copy with Apply and recurses, while a table of hashes prunes positions already searched. The
 * waste pile lives outside State in a shared arena of linked entries, which Dfs cuts back after
 * each failed line. Play runs one deal, and Wins counts the wins over many.
 */
#include "tools/levelgen/Solver.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "tools/levelgen/Geometry.h"
#include "tools/levelgen/LevelRules.h"

namespace levelgen {

// Ranks connect when they differ by one, or by 12, which joins 13 and 1; equal ranks do not
// connect. A face with r2 set offers two ranks and matches if either connects. Wild is tested
// before Colour, so a wild also matches a colour card of another suit.
bool FacesMatch(const Face& p, const Face& a) {
    if (p.kind == Face::Wild || a.kind == Face::Wild) return true;
    if (p.kind == Face::Colour || a.kind == Face::Colour) return p.suit == a.suit;
    auto connect = [](int x, int y) {
        int d = x > y ? x - y : y - x;
        return d == 1 || d == 12;
    };
    uint8_t pr[2] = {p.r1, p.r2}, ar[2] = {a.r1, a.r2};
    for (int i = 0; i < (p.r2 ? 2 : 1); ++i)
        for (int j = 0; j < (a.r2 ? 2 : 1); ++j)
            if (connect(pr[i], ar[j])) return true;
    return false;
}

namespace {

// Card sets are 64-bit masks with one bit per card, so this limit cannot grow without changing
// their type.
constexpr int MaxCards = 64;
// State::ballsUsed has eight bits, one per ball.
constexpr int MaxBallsInPlay = 8;
// Move codes share one number range: 0..63 are board cards, 64..71 balls and 100 the draw. Apply
// tests for the draw first because 100 is also above MoveBall.
constexpr int MoveDraw = 100;
constexpr int MoveBall = 64;
// The part of a scrolling board the player sees, from its leftmost card.
constexpr double ViewWindow = 1600.0;
// A chain-lock board at least this long (or wider than the canvas) scrolls.
constexpr int RollLockMoveLength = 2000;

uint64_t Mix(uint64_t x) { return SplitMix64(x); }

// Card value pool of the deal: values 0..51, refilled when empty.
struct ValuePool {
    std::vector<int> values;
    Pcg32* rng;

    void Refill() {
        values.clear();
        for (int v = 0; v < 52; ++v) values.push_back(v);
    }
    int Draw() {
        if (values.empty()) Refill();
        size_t i = rng->Below(static_cast<uint32_t>(values.size()));
        int v = values[i];
        values.erase(values.begin() + static_cast<long>(i));
        return v;
    }
    void Remove(int v) {
        auto it = std::find(values.begin(), values.end(), v);
        if (it != values.end()) values.erase(it);
    }
    // Cards without a pool value carry -1, which is ignored here.
    void Push(int v) {
        if (v >= 0 && v < 52) values.push_back(v);
    }
    // Looks for a value of rank r from a random starting point, wrapping round, so the suit
    // varies. If the pool holds none, a value is made up without touching the pool: r = 5 with
    // suit draw 2 gives 2 * 13 + 4 = 30, which is rank 5 of suit 3.
    int TryRank(int r) {
        if (values.empty()) Refill();
        size_t start = rng->Below(static_cast<uint32_t>(values.size()));
        for (size_t k = 0; k < values.size(); ++k) {
            size_t i = (start + k) % values.size();
            if (values[i] % 13 + 1 == r) {
                int v = values[i];
                values.erase(values.begin() + static_cast<long>(i));
                return v;
            }
        }
        return static_cast<int>(rng->Below(4)) * 13 + r - 1;
    }
    // The same search by suit. The fallback for s = 2 and a draw of 7 is 13 + 7 = 20, which is
    // rank 8 of suit 2.
    int TrySuit(int s) {
        if (values.empty()) Refill();
        size_t start = rng->Below(static_cast<uint32_t>(values.size()));
        for (size_t k = 0; k < values.size(); ++k) {
            size_t i = (start + k) % values.size();
            if (values[i] / 13 + 1 == s) {
                int v = values[i];
                values.erase(values.begin() + static_cast<long>(i));
                return v;
            }
        }
        return (s - 1) * 13 + static_cast<int>(rng->Below(13));
    }
};

Face FaceOfValue(int v) { return Face::Of(v % 13 + 1, v / 13 + 1); }

// What stays the same from deal to deal. The above mask and the below list hold indices into
// Impl::cards, not file ids.
struct StaticCard {
    int id = 0, type = 0, list = 0, fileRank = 0, fileSuit = 0;
    double gx = 0, half = 70;  // position along the whole board, rotated half width
    uint64_t above = 0;        // cards lying on this one
    std::vector<int> below;    // cards this one lies on
    int partner = -1;
    bool ladder = false;
    std::vector<int> lockSuits;
};

struct SmallLock {
    int point = 0, kind = 0;
};

// One card of a waste pile, linked to the card under it by its arena index. States that branch
// from the same position share the lower entries, so copying a State does not copy its pile. The
// hash covers the whole pile down to the bottom.
struct WasteEntry {
    Face face;
    int prev = -1;
    uint64_t hash = 0;
};

// Everything a move changes.
struct State {
    uint64_t removed = 0;
    uint64_t intact = 0;  // mirrors still holding their mirror
    Face face[MaxCards];
    int8_t bomb[MaxCards];
    int8_t ice[MaxCards];
    uint8_t lockMask[MaxCards];
    uint8_t reflects[MaxCards];
    uint8_t cover[MaxCards];
    uint8_t smallOpen[4] = {0, 0, 0, 0};
    int8_t curLock = 0;
    int8_t active = 0;
    uint8_t ballsUsed = 0;
    int16_t stockPos = 0;
    // How many of the add-N cards have been released; they are drawn after the dealt stock.
    int16_t extras = 0;
    int16_t draws = 0;
    int32_t waste = -1;
    int8_t tip = 0;  // fertile fields: targets met in a row so far
    bool lost = false;
};

}  // namespace

struct Solver::Impl {
    // Held by reference, so the Level must outlive the solver and stay unchanged.
    const Level& level;
    int n = 0;
    int mode = 0;
    std::vector<StaticCard> cards;
    std::vector<std::vector<SmallLock>> locks;  // lock k follows list k
    std::vector<double> lockX;
    int lists = 0;
    int lastFilled = 0;
    bool moving = false;        // the board scrolls, so far cards are dimmed
    bool deepWaste = false;     // moves may look below the waste top
    uint64_t all = 0;
    std::vector<int> dynamic;   // cards whose state changes besides removal
    int tasks = 0;              // fertile-field targets, met in order by unbroken plays

    // Per deal.
    int effType[MaxCards];
    Face mirrorRandom[MaxCards];
    std::vector<Face> stock, extras, balls;
    int stockCount = 0;
    State start;
    std::vector<WasteEntry> arena;

    // Search.
    SolverOptions opt;
    int nodes = 0;
    bool aborted = false;
    std::vector<uint64_t> table;
    std::vector<int> tableLeft;
    std::vector<int> line;

    explicit Impl(const Level& lv) : level(lv) {
        mode = lv.gameModel;
        // The cap keeps the target count within the range of State::tip, which has eight bits.
        tasks = std::min(static_cast<int>(lv.task.size()), 100);
        lists = static_cast<int>(lv.board.size());
        std::vector<int> idIndex;
        for (int l = 0; l < lists; ++l)
            for (auto& c : lv.board[l].cards) {
                StaticCard s;
                s.id = c.id;
                s.type = c.type;
                s.list = l;
                s.fileRank = c.rank;
                s.fileSuit = c.suit;
                s.gx = c.x;
                s.half = RotatedHalfLength(c.rotation);
                s.ladder = c.isLadder;
                s.lockSuits = c.lockSuits;
                cards.push_back(s);
            }
        // Cards past the 64th are dropped; later steps use n and not the size of the level.
        n = std::min(static_cast<int>(cards.size()), MaxCards);
        cards.resize(n);
        // Returns -1 for an id that no kept card has, and the callers below then skip the link.
        auto indexOf = [&](int id) {
            for (int i = 0; i < n; ++i)
                if (cards[i].id == id) return i;
            return -1;
        };
        // This walk visits the cards in the same order as the one that filled cards, so k is the
        // index of c. Once k reaches n, the remaining lists end at their first card.
        int k = 0;
        for (int l = 0; l < lists; ++l)
            for (auto& c : lv.board[l].cards) {
                if (k >= n) break;
                // The ids name the cards lying on top of c. Both directions are stored: the mask
                // gives the starting cover count, the list tells Uncover which counts to lower.
                for (int id : c.covers) {
                    int j = indexOf(id);
                    if (j < 0) continue;
                    cards[k].above |= 1ull << j;
                    cards[j].below.push_back(k);
                }
                ++k;
            }
        for (auto& p : lv.pairs) {
            int a = indexOf(p.a), b = indexOf(p.b);
            if (a >= 0 && b >= 0) {
                cards[a].partner = b;
                cards[b].partner = a;
            }
        }
        // Shifting a 64-bit value by 64 is undefined, so a full board gets its mask separately.
        // Three cards give binary 111.
        all = n == 64 ? ~0ull : ((1ull << n) - 1);
        for (int l = 0; l < lists; ++l) {
            if (!lv.board[l].cards.empty()) lastFilled = l;
            std::vector<SmallLock> lk;
            for (auto& s : lv.board[l].locks) lk.push_back({s.point, s.lockType});
            // Lists without small locks add no entry, so lock k belongs to list k as long as the
            // locked lists come first without a gap.
            if (mode == Mode::RollLock && !lk.empty()) locks.push_back(lk);
        }
        for (int i = 0; i < n; ++i) {
            // Random cards are included because a deal may turn them into bombs or numbered cards.
            int t = cards[i].type;
            if (t == Type::Numerical || t == Type::Boom || t == Type::Ice || t == Type::LockSuits ||
                t == Type::Mirror || t == Type::Random)
                dynamic.push_back(i);
            // Ice and suit locks take cards off the waste, and mirrors can look under a wild, so
            // in these levels Hash must cover the whole pile and not just its top.
            if (t == Type::Ice || t == Type::LockSuits || t == Type::Mirror) deepWaste = true;
        }
        Layout();
        table.assign(1 << 14, 0);
        tableLeft.assign(1 << 14, 0);
    }

    // Positions along the whole board for the scrolling modes.
    void Layout() {
        if (mode == Mode::Roll) {
            moving = true;
            return;
        }
        if (mode != Mode::RollLock) return;
        double document = 0;
        for (int l = 0; l < lists; ++l) document += CardLength(level.board[l].cards);
        document += 140.0 * static_cast<double>(locks.size());
        // Two lists of 900 with one lock make 1800 + 140 = 1940 and stay put; two lists of 1000
        // make 2140 and scroll.
        moving = document >= RollLockMoveLength;
        double prevLock = 0;
        for (int l = 0; l < lists; ++l) {
            int w = CardLength(level.board[l].cards);
            double right = -1e18;
            int rightIdx = -1;
            for (int i = 0; i < n; ++i) {
                if (cards[i].list != l) continue;
                // The list's x values are shifted by half its length and set 76 past the previous
                // lock. With the lock at 576, length 400 and x = -130, the card goes to 576 + 76 -
                // 130 + 200 = 722, so with half width 70 its left edge is 652.
                if (l > 0) cards[i].gx = prevLock + 76 + cards[i].gx + w / 2;
                double e = cards[i].gx + cards[i].half;
                if (e > right) {
                    right = e;
                    rightIdx = i;
                }
            }
            if (l < static_cast<int>(locks.size())) {
                // The lock stands 76 beyond the rightmost card edge, so an edge at 500 puts it at
                // 576. An empty list leaves a step of 140 from the lock before.
                double x = rightIdx >= 0 ? cards[rightIdx].gx + cards[rightIdx].half + 76 : prevLock + 140;
                lockX.push_back(x);
                prevLock = x;
            }
        }
    }

    // ---------- the deal ----------

    void Deal(uint64_t seed, int stockN) {
        Pcg32 rng(seed);
        ValuePool pool{{}, &rng};
        pool.Refill();
        State& s = start;
        s = State();
        std::memset(s.bomb, 0, sizeof s.bomb);
        std::memset(s.ice, 0, sizeof s.ice);
        std::memset(s.lockMask, 0, sizeof s.lockMask);
        std::memset(s.reflects, 0, sizeof s.reflects);
        std::memset(s.cover, 0, sizeof s.cover);
        bool colourTaken[5] = {false, false, false, false, false};
        int colourCount = 0;
        std::vector<int> values(n, -1);  // pool value of each card, -1 none
        // Passes: fixed cards, open cards with a rank, then the rest.
        for (int pass = 0; pass < 3; ++pass)
            for (int i = 0; i < n; ++i) {
                const StaticCard& c = cards[i];
                bool fixedCard = c.type == Type::Fixed;
                // Rank 14 in the file asks for a random value, so such an open card waits for the
                // last pass.
                bool openRanked = c.type == Type::Open && c.fileRank != 14;
                if ((fixedCard ? 0 : openRanked ? 1 : 2) != pass) continue;
                // Set anew on each deal, because a Random card may have become another type in the
                // deal before.
                effType[i] = c.type;
                Face& f = s.face[i];
                switch (c.type) {
                case Type::Fixed:
                    f = Face::Of(c.fileRank, c.fileSuit);
                    break;
                case Type::Open:
                    if (c.fileRank == 14) {
                        values[i] = pool.Draw();
                        f = FaceOfValue(values[i]);
                    } else {
                        f = Face::Of(c.fileRank, c.fileSuit);
                        // Taking the shown value out before the last pass draws keeps the first 52
                        // values from dealing it again.
                        pool.Remove((c.fileSuit - 1) * 13 + c.fileRank - 1);
                    }
                    break;
                case Type::AddN:
                    // For this type r1 is not a rank but the number of cards the play adds to the
                    // stock.
                    f = Face::Of(c.fileRank, c.fileSuit);
                    break;
                case Type::Wild:
                    f = {0, 0, 0, Face::Wild};
                    break;
                case Type::Numerical:
                    if (c.fileRank == 14) f = Face::Of(rng.Range(1, 13), rng.Range(1, 4));
                    else f = Face::Of(c.fileRank, c.fileSuit);
                    break;
                case Type::Boom:
                    s.bomb[i] = static_cast<int8_t>(c.fileRank);
                    values[i] = pool.Draw();
                    f = FaceOfValue(values[i]);
                    break;
                case Type::Color: {
                    int suit = 1;
                    // The first four colour cards get different suits. Once four are taken the
                    // test no longer holds, and further cards may repeat one.
                    do {
                        suit = rng.Range(1, 4);
                    } while (colourCount < 4 && colourTaken[suit]);
                    if (!colourTaken[suit]) ++colourCount;
                    colourTaken[suit] = true;
                    f = {0, 0, static_cast<uint8_t>(suit), Face::Colour};
                    break;
                }
                case Type::Ice:
                    s.ice[i] = static_cast<int8_t>(c.fileRank);
                    values[i] = pool.Draw();
                    f = FaceOfValue(values[i]);
                    break;
                case Type::Random: {
                    // One roll settles the type: 20 percent bomb, 20 percent add-N, 45 percent
                    // numbered and the rest wild.
                    double r = rng.Unit();
                    if (r < 0.2) {
                        effType[i] = Type::Boom;
                        s.bomb[i] = static_cast<int8_t>(rng.Range(12, 15));
                        values[i] = pool.Draw();
                        f = FaceOfValue(values[i]);
                    } else if (r < 0.4) {
                        effType[i] = Type::AddN;
                        f = Face::Of(rng.Range(1, 5), 0);
                    } else if (r < 0.85) {
                        effType[i] = Type::Numerical;
                        f = Face::Of(rng.Range(1, 13), rng.Range(1, 4));
                    } else {
                        effType[i] = Type::Wild;
                        f = {0, 0, 0, Face::Wild};
                    }
                    break;
                }
                case Type::LockSuits:
                    // No value is dealt for it: it shows whatever its card object held.
                    f = Face::Of(rng.Range(1, 13), rng.Range(1, 4));
                    for (int suit : c.lockSuits)
                        if (suit >= 1 && suit <= 4) s.lockMask[i] |= static_cast<uint8_t>(1u << suit);
                    break;
                case Type::Mirror:
                    // Suit 0 is a placeholder that no suited face matches; Reflect puts a real
                    // face in once the mirror is free.
                    f = {0, 0, 0, Face::Colour};
                    s.intact |= 1ull << i;
                    break;
                case Type::DoublePoint: {
                    // The file packs two ranks into one number. 605 gives 6 and 5, a lone 7 is
                    // joined by the rank below it, 6, and 0 picks a random pair. For 13 with 1,
                    // the 1 counts as the higher rank, in line with the wrap in FacesMatch.
                    int a = c.fileRank / 100, b = c.fileRank % 100;
                    int m = std::max(a, b), lo = std::min(a, b), h = 0, l = 0;
                    auto below = [](int r) { return r == 1 ? 13 : r - 1; };
                    if (m == 0) {
                        h = rng.Range(1, 13);
                        l = below(h);
                    } else if (lo == 0) {
                        h = m;
                        l = below(m);
                    } else if (m == 13 && lo == 1) {
                        h = 1;
                        l = 13;
                    } else {
                        h = m;
                        l = lo;
                    }
                    f = {static_cast<uint8_t>(l), static_cast<uint8_t>(h), static_cast<uint8_t>(c.fileSuit), Face::Ranks};
                    break;
                }
                default:  // Normal, Hammer, Rock
                    effType[i] = Type::Normal;
                    values[i] = pool.Draw();
                    f = FaceOfValue(values[i]);
                    break;
                }
            }
        // Chain locks make sure their list holds a card for every small lock.
        for (size_t k = 0; k < locks.size(); ++k) Revalue(static_cast<int>(k), pool, rng, values);
        // Stock: listed cards, then cards from the pool.
        stock.clear();
        for (auto& h : level.hand) stock.push_back(Face::Of(h.rank, h.suit));
        // Hand cards come first and are all kept, even when there are more than stockN; the pool
        // fills up the rest.
        for (int k = static_cast<int>(level.hand.size()); k < stockN; ++k) stock.push_back(FaceOfValue(pool.Draw()));
        if (stock.empty())
            for (int k = 0; k < 10; ++k) stock.push_back(FaceOfValue(pool.Draw()));
        stockCount = static_cast<int>(stock.size());
        // Balls: the listed ones, then ranks no other ball holds.
        balls.clear();
        // Board and stock are dealt by now, so switching balls on or off leaves them as they are.
        // The random calls made here can still change the add-N cards and mirror values drawn
        // afterwards.
        if (opt.balls && level.ballCardCount > 0 && mode == Mode::Normal) {
            std::vector<int> held;
            auto randomRank = [&] {
                std::vector<int> left;
                for (int r = 1; r <= 13; ++r) left.push_back(r);
                for (int h : held) {
                    auto it = std::find(left.begin(), left.end(), h);
                    if (it != left.end()) left.erase(it);
                }
                return left.empty() ? 1 : left[rng.Below(static_cast<uint32_t>(left.size()))];
            };
            for (int b = 0; b < level.ballCardCount && b < MaxBallsInPlay; ++b) {
                int rank = 0, suit = 0;
                if (b < static_cast<int>(level.balls.size())) {
                    rank = level.balls[b].rank;
                    suit = level.balls[b].suit;
                }
                if (suit == 0) suit = rng.Range(1, 4);
                if (rank == 0) rank = randomRank();
                held.push_back(rank);
                balls.push_back(Face::Of(rank, suit));
            }
        }
        // Cards dealt by add-N plays come later from the same pool.
        extras.clear();
        int addN = 0;
        for (int i = 0; i < n; ++i)
            if (effType[i] == Type::AddN) addN += s.face[i].r1;
        // Enough cards for every add-N card on the board are drawn now, so the order in which the
        // search plays them cannot change what they bring.
        for (int k = 0; k < addN; ++k) extras.push_back(FaceOfValue(pool.Draw()));
        for (int i = 0; i < n; ++i) mirrorRandom[i] = Face::Of(rng.Range(1, 13), rng.Range(1, 4));
        for (int i = 0; i < n; ++i) s.cover[i] = static_cast<uint8_t>(__builtin_popcountll(cards[i].above));
    }

    static bool Special(int effType) {
        return effType == Type::AddN || effType == Type::Wild || effType == Type::Numerical ||
               effType == Type::Hammer || effType == Type::Rock;
    }

    // First matches small locks with cards that already fit, one card per lock. For each point
    // still wanted it then picks a random unused card of the list and gives it a fitting value. If
    // no card can be changed any more it gives up, and the lock may lack a match.
    void Revalue(int k, ValuePool& pool, Pcg32& rng, std::vector<int>& values) {
        State& s = start;
        const auto& lk = locks[k];
        int kind = lk[0].kind;
        // The list in the order its cards were dealt.
        std::vector<int> list;
        for (int pass = 0; pass < 3; ++pass)
            for (int i = 0; i < n; ++i) {
                if (cards[i].list != k) continue;
                bool p0 = cards[i].type == Type::Fixed;
                bool p1 = cards[i].type == Type::Open && cards[i].fileRank != 14;
                int p = p0 ? 0 : (p1 ? 1 : 2);
                if (p == pass) list.push_back(i);
            }
        std::vector<bool> used(list.size(), false);
        std::vector<int> wanted;
        // A point listed twice stands here twice and so needs two cards.
        for (auto& sl : lk) wanted.push_back(sl.point);
        for (auto& sl : lk) {
            for (size_t j = 0; j < list.size(); ++j) {
                int i = list[j];
                if (used[j] || Special(effType[i])) continue;
                const Face& f = s.face[i];
                int rankValue = f.kind == Face::Ranks ? (f.r2 ? f.r1 * 100 + f.r2 : f.r1) : 100;
                bool fits = (sl.kind == LockKind::Suit && f.suit == sl.point) ||
                            (sl.kind == LockKind::Rank && rankValue == sl.point) ||
                            (sl.kind == LockKind::Color && (f.suit == sl.point || f.suit == sl.point + 2));
                if (!fits) continue;
                used[j] = true;
                auto it = std::find(wanted.begin(), wanted.end(), sl.point);
                if (it != wanted.end()) wanted.erase(it);
                break;
            }
        }
        // Shared by all wanted points: a card that was looked at once is not tried again for the
        // next point.
        std::vector<size_t> untried;
        for (size_t j = 0; j < list.size(); ++j) untried.push_back(j);
        while (!wanted.empty()) {
            int pick = -1;
            while (!untried.empty()) {
                size_t u = rng.Below(static_cast<uint32_t>(untried.size()));
                size_t j = untried[u];
                untried.erase(untried.begin() + static_cast<long>(u));
                int i = list[j];
                if (!used[j] && !Special(effType[i]) && cards[i].type != Type::DoublePoint) {
                    pick = static_cast<int>(j);
                    break;
                }
            }
            if (pick < 0) return;
            int i = list[pick];
            // The old value goes back before the new one is taken, so it can be dealt again. For a
            // colour lock TrySuit receives 1 or 2, the first suit of that colour.
            pool.Push(values[i]);
            int v = kind == LockKind::Rank ? pool.TryRank(wanted[0]) : pool.TrySuit(wanted[0]);
            values[i] = v;
            Face nf = FaceOfValue(v);
            // A colour card stays a colour card and takes over just the suit of the new value.
            if (s.face[i].kind == Face::Colour && effType[i] == Type::Color) nf = {0, 0, nf.suit, Face::Colour};
            s.face[i] = nf;
            wanted.erase(wanted.begin());
            used[pick] = true;
        }
    }

    // ---------- rules ----------

    bool Removed(const State& s, int i) const { return (s.removed >> i) & 1ull; }
    bool Free(const State& s, int i) const { return !Removed(s, i) && s.cover[i] == 0; }
    bool Intact(const State& s, int i) const { return (s.intact >> i) & 1ull; }
    bool Shielded(const State& s, int i) const { return (effType[i] == Type::Ice && s.ice[i] > 0) || Intact(s, i); }

    int WasteCount(const State& s) const {
        int c = 0;
        for (int w = s.waste; w >= 0; w = arena[w].prev) ++c;
        return c;
    }
    // The pointer leads into arena and goes stale as soon as Push makes the vector grow, so it
    // must not be used after a Push.
    const Face* Top(const State& s) const { return s.waste >= 0 ? &arena[s.waste].face : nullptr; }
    bool TopWild(const State& s) const { return s.waste >= 0 && arena[s.waste].face.kind == Face::Wild; }

    void Push(State& s, const Face& f) {
        WasteEntry e;
        e.face = f;
        e.prev = s.waste;
        uint64_t prevHash = s.waste >= 0 ? arena[s.waste].hash : 0x1234567ull;
        // Mixing the hash of the pile below with the new face makes the result depend on the order
        // of the cards as well as on which they are.
        e.hash = Mix(prevHash ^ (static_cast<uint64_t>(f.r1) | static_cast<uint64_t>(f.r2) << 8 |
                                 static_cast<uint64_t>(f.suit) << 16 | static_cast<uint64_t>(f.kind) << 24));
        arena.push_back(e);
        s.waste = static_cast<int32_t>(arena.size() - 1);
    }
    // Just the index moves back. The entry stays in arena because other states may still refer to
    // it.
    void Pop(State& s) {
        if (s.waste >= 0) s.waste = arena[s.waste].prev;
    }

    // Lock k is complete exactly when k < curLock.
    bool LockedList(const State& s, int list) const {
        // The lists up to curLock are open: at curLock 0 that is list 0, and completing lock 0
        // opens list 1.
        return mode == Mode::RollLock && list >= 1 && list - 1 < static_cast<int>(locks.size()) && list - 1 >= s.curLock;
    }

    // The left edge of the leftmost card still on the board. It moves right as cards go, which
    // brings later cards and locks into view.
    double LeftRef(const State& s) const {
        double left = 1e18;
        for (int i = 0; i < n; ++i)
            if (!Removed(s, i)) left = std::min(left, cards[i].gx - cards[i].half);
        return left;
    }

    // Dimmed: behind a closed chain lock, or beyond the visible part of a scrolling board.
    bool Dimmed(const State& s, int i, double leftRef) const {
        if (LockedList(s, cards[i].list)) return true;
        return moving && cards[i].gx - leftRef > ViewWindow;
    }

    // Roped cards leave together, so the partner has to be free, in view and in the active list as
    // well.
    bool Tappable(const State& s, int i, double leftRef) const {
        if (!Free(s, i)) return false;
        if (mode == Mode::Ladder && cards[i].list != s.active) return false;
        if (Dimmed(s, i, leftRef)) return false;
        int p = cards[i].partner;
        if (p >= 0 && !Removed(s, p)) {
            if (s.cover[p] > 0 || Dimmed(s, p, leftRef)) return false;
            if (mode == Mode::Ladder && cards[p].list != s.active) return false;
            // The ice or mirror on a partner must go first, so the tap has to land on the shielded
            // card. If both are shielded, either may be tapped.
            if (Shielded(s, p) && !Shielded(s, i)) return false;
        }
        return true;
    }

    bool LockVisible(const State& s, int k, double leftRef) const {
        (void)s;
        return !moving || lockX[k] - leftRef <= ViewWindow;
    }

    void Reflect(State& s, int i) {
        const Face* top = Top(s);
        if (!top) return;
        // The count tells a first reflection from later ones, which matters under a wild top; it
        // stops at 255 so that it cannot wrap to 0.
        s.reflects[i] = static_cast<uint8_t>(std::min(255, s.reflects[i] + 1));
        if (top->kind == Face::Wild) {
            if (s.reflects[i] >= 2) return;  // it has reflected before: it keeps its value
            int w = s.waste;
            int below = -1;
            for (; w >= 0 && arena[w].prev >= 0; w = arena[w].prev)
                if (arena[w].face.kind != Face::Wild) {
                    below = w;
                    break;
                }
            // Under a wild the mirror takes the card found further down, or its value from the
            // deal if the walk finds none.
            s.face[i] = below >= 0 ? arena[below].face : mirrorRandom[i];
            return;
        }
        s.face[i] = *top;
    }

    void ReflectAll(State& s) {
        if (!s.intact) return;
        for (int i = 0; i < n; ++i)
            if (Intact(s, i) && Free(s, i)) Reflect(s, i);
    }

    // The card left the board: what it lay on loses a coverer. Freed add-N
    // cards play at once; freed cards are collected in `fresh`.
    void Uncover(State& s, int i, uint64_t& fresh) {
        for (int d : cards[i].below) {
            if (Removed(s, d) || s.cover[d] == 0) continue;
            if (--s.cover[d] == 0) {
                fresh |= 1ull << d;
                // The call recurses through PlayAddN, so a stack of add-N cards goes in one move.
                // It ends because a card is marked as removed before the cards under it are looked
                // at.
                if (effType[d] == Type::AddN) PlayAddN(s, d, fresh);
            }
        }
    }

    void PlayAddN(State& s, int i, uint64_t& fresh) {
        s.removed |= 1ull << i;
        // The play puts nothing on the waste; it releases r1 further cards from those drawn in
        // Deal.
        s.extras = static_cast<int16_t>(std::min<int>(s.extras + s.face[i].r1, static_cast<int>(extras.size())));
        Uncover(s, i, fresh);
    }

    // Bombs count down, numbered cards step and mirrors reflect after a play.
    void Obstacles(State& s, int c, int partner, uint64_t fresh, bool mirrorsOnly) {
        double leftRef = moving || mode == Mode::RollLock ? LeftRef(s) : 0;
        for (int t : dynamic) {
            if (t == c || t == partner || !Free(s, t)) continue;
            if (Intact(s, t)) {
                Reflect(s, t);
                continue;
            }
            // A card that came free in this very move does not count down yet, nor does one that
            // is out of view.
            if (mirrorsOnly || Dimmed(s, t, leftRef) || ((fresh >> t) & 1ull)) continue;
            if (effType[t] == Type::Boom) {
                // A bomb at 1 loses the game on the next counted move that leaves it on the board.
                if (--s.bomb[t] <= 0) s.lost = true;
            } else if (effType[t] == Type::Numerical) {
                Face& f = s.face[t];
                // Suits 1 and 3 count up and go from 13 to 1; suits 2 and 4 count down and go from
                // 1 to 13.
                if (f.suit == 1 || f.suit == 3) f.r1 = static_cast<uint8_t>(f.r1 >= 13 ? 1 : f.r1 + 1);
                else if (f.suit == 2 || f.suit == 4) f.r1 = static_cast<uint8_t>(f.r1 <= 1 ? 13 : f.r1 - 1);
            }
        }
        ReflectFresh(s, fresh);
    }

    // Mirrors freed by a move reflect as they turn up.
    void ReflectFresh(State& s, uint64_t fresh) {
        for (int t : dynamic)
            if (((fresh >> t) & 1ull) && Intact(s, t) && Free(s, t)) Reflect(s, t);
    }

    bool Fits(const State& s, int i, const SmallLock& sl) const {
        if (effType[i] == Type::Wild || effType[i] == Type::AddN) return false;
        const Face& f = s.face[i];
        int rankValue = f.kind == Face::Ranks ? (f.r2 ? f.r1 * 100 + f.r2 : f.r1) : 100;
        if (sl.kind == LockKind::Color)
            return ((f.suit == 1 || f.suit == 3) && sl.point == 1) || ((f.suit == 2 || f.suit == 4) && sl.point == 2);
        // A double rank is packed as r1 * 100 + r2, so 506 fits a lock for 6 by its remainder and
        // one for 5 by its quotient.
        if (sl.kind == LockKind::Rank) return sl.point == rankValue % 100 || sl.point == rankValue / 100;
        return sl.point == f.suit;
    }

    // Playing card i (and its partner) while the current lock is out of view
    // spends it; that is hopeless when it is the last card that fits one of
    // the lock's closed small locks.
    bool WastesLock(const State& s, int i, double leftRef) const {
        if (mode != Mode::RollLock || s.curLock >= static_cast<int>(locks.size())) return false;
        int k = s.curLock;
        if (LockVisible(s, k, leftRef)) return false;
        int p = cards[i].partner;
        // A partner that has already gone plays no part, so the card is judged alone.
        if (p >= 0 && Removed(s, p)) p = -1;
        const auto& lk = locks[k];
        for (size_t j = 0; j < lk.size(); ++j) {
            if ((s.smallOpen[k] >> j) & 1u) continue;
            if (!Fits(s, i, lk[j]) && !(p >= 0 && Fits(s, p, lk[j]))) continue;
            bool another = false;
            // Lists after lock k are skipped because their cards stay locked until this lock is
            // complete.
            for (int c = 0; c < n && !another; ++c)
                if (c != i && c != p && !Removed(s, c) && cards[c].list <= k && Fits(s, c, lk[j])) another = true;
            if (!another) return true;
        }
        return false;
    }

    // Playing the last ladder card of a list passes the board on: cards still
    // in that list could then never be played.
    bool StrandsList(const State& s, int i) const {
        if (mode != Mode::Ladder || s.active >= lastFilled) return false;
        int p = cards[i].partner;
        if (p >= 0 && Removed(s, p)) p = -1;
        bool other = false, ladderLeft = false;
        for (int c = 0; c < n; ++c) {
            if (c == i || c == p || Removed(s, c) || cards[c].list != s.active) continue;
            if (cards[c].ladder) ladderLeft = true;
            else if (effType[c] != Type::AddN) other = true;
        }
        bool takesLadder = cards[i].ladder || (p >= 0 && cards[p].ladder);
        return takesLadder && !ladderLeft && other;
    }

    // Called before the card is marked as removed, so LeftRef still counts it and the lock is
    // judged in the view the card was played from. A card opens at most one small lock, the first
    // closed one it fits.
    void LockHandle(State& s, int i) {
        if (mode != Mode::RollLock || s.curLock >= static_cast<int>(locks.size())) return;
        if (effType[i] == Type::Wild || effType[i] == Type::AddN) return;
        int k = s.curLock;
        if (!LockVisible(s, k, LeftRef(s))) return;
        const auto& lk = locks[k];
        for (size_t j = 0; j < lk.size(); ++j) {
            if ((s.smallOpen[k] >> j) & 1u) continue;
            if (!Fits(s, i, lk[j])) continue;
            s.smallOpen[k] |= static_cast<uint8_t>(1u << j);
            // With three small locks the full mask is (1 << 3) - 1 = 7; reaching it opens the next
            // list.
            if (s.smallOpen[k] == (1u << lk.size()) - 1) s.curLock = static_cast<int8_t>(k + 1);
            return;
        }
    }

    // Decides whether the move has lost the game and, in Ladder mode, passes play on by at most
    // one list per call. It belongs after the removals, since it looks at what is still on the
    // board.
    void AfterMove(State& s) {
        if (s.lost) return;
        if (mode == Mode::RollLock && s.curLock < static_cast<int>(locks.size())) {
            int k = s.curLock;
            if (LockVisible(s, k, LeftRef(s))) {
                bool any = false;
                for (int i = 0; i < n && !any; ++i)
                    if (!Removed(s, i) && cards[i].list <= k && cards[i].type != Type::Wild) any = true;
                // The visible lock needs a card from the lists it closes off, and wild cards
                // cannot open it, so having nothing else left means defeat.
                if (!any) s.lost = true;
            }
        }
        if (mode == Mode::Ladder && s.active < lastFilled) {
            bool ladderLeft = false;
            for (int i = 0; i < n; ++i)
                if (cards[i].list == s.active && cards[i].ladder && !Removed(s, i)) ladderLeft = true;
            if (!ladderLeft) {
                ++s.active;
                for (int i = 0; i < n; ++i)
                    if (cards[i].list < s.active && !Removed(s, i)) s.lost = true;
            }
        }
    }

    // A freed wild card plays itself while the open card is not wild.
    void AutoWild(State& s) {
        for (int guard = 0; guard < n && !s.lost; ++guard) {
            if (TopWild(s) || !Top(s)) return;
            int w = -1;
            for (int i = 0; i < n; ++i)
                if (effType[i] == Type::Wild && Free(s, i) && (mode != Mode::Ladder || cards[i].list == s.active)) {
                    w = i;
                    break;
                }
            if (w < 0) return;
            PlayBoard(s, w, true);
        }
    }

    // Whether a played face meets target t: rank 0 takes any rank (a double
    // rank either of its two); suit 0 any suit, 5 and 6 a red or black one.
    bool MeetsTarget(const Face& f, int t) const {
        const TaskItem& want = level.task[static_cast<size_t>(t)];
        if (want.rank == 0 && want.suit == 0) return f.suit == 0;
        if (want.rank != 0 && (f.kind != Face::Ranks || (f.r1 != want.rank && f.r2 != want.rank))) return false;
        if (want.suit >= 1 && want.suit <= 4 && f.suit != want.suit) return false;
        // Odd suits share one colour and even suits the other, so want 5 accepts 1 and 3, and want
        // 6 accepts 2 and 4.
        if (want.suit >= 5 && (f.suit < 1 || f.suit % 2 != want.suit % 2)) return false;
        return true;
    }
    // A level without targets counts as done from the start, so clearing its board is enough to
    // win.
    bool ChallengeDone(const State& s) const { return s.tip >= tasks; }
    // A counted play: the next target is met, or the chain breaks and this
    // card may start it again.
    void CountPlay(State& s, int i) {
        if (ChallengeDone(s) || effType[i] == Type::Wild || effType[i] == Type::AddN) return;
        if (MeetsTarget(s.face[i], s.tip)) ++s.tip;
        else s.tip = MeetsTarget(s.face[i], 0) ? 1 : 0;
    }

    // Plays board card i onto the waste (with its rope partner).
    void PlayBoard(State& s, int i, bool automatic) {
        uint64_t fresh = 0;
        // A wild played on a wild leaves the board without adding to the waste.
        bool doubleWild = effType[i] == Type::Wild && TopWild(s);
        LockHandle(s, i);
        s.removed |= 1ull << i;
        s.intact &= ~(1ull << i);
        if (!doubleWild) Push(s, s.face[i]);
        CountPlay(s, i);
        int p = cards[i].partner;
        bool partnerPlays = p >= 0 && !Removed(s, p);
        Uncover(s, i, fresh);
        if (partnerPlays) {
            CountPlay(s, p);
            LockHandle(s, p);
            s.removed |= 1ull << p;
            s.intact &= ~(1ull << p);
            Push(s, s.face[p]);
            Uncover(s, p, fresh);
        }
        bool mirrorsOnly = effType[i] == Type::Wild;
        Obstacles(s, i, partnerPlays ? p : -1, fresh, mirrorsOnly);
        if (partnerPlays) ReflectAll(s);
        (void)automatic;
        AfterMove(s);
        if (!s.lost) AutoWild(s);
    }

    // A ball covers the open card and lets bombs and numbered cards move on, but it neither
    // extends nor breaks the target chain.
    void PlayBall(State& s, int b) {
        s.ballsUsed |= static_cast<uint8_t>(1u << b);
        Push(s, balls[b]);
        Obstacles(s, -1, -1, 0, false);
        AfterMove(s);
        if (!s.lost) AutoWild(s);
    }

    Face StockCard(int pos) const {
        return pos < stockCount ? stock[pos] : extras[pos - stockCount];
    }
    int StockLeft(const State& s) const { return stockCount + s.extras - s.stockPos; }

    // The caller must make sure StockLeft is above zero. The first draw of a deal turns the
    // opening card, so it does not make bombs or numbered cards move.
    void Draw(State& s) {
        Push(s, StockCard(s.stockPos));
        ++s.stockPos;
        if (!ChallengeDone(s)) s.tip = 0;  // a draw breaks the chain
        bool first = s.draws == 0;
        ++s.draws;
        Obstacles(s, -1, -1, 0, first);
        AfterMove(s);
        if (!s.lost) AutoWild(s);
    }

    // The open card is spent on an ice card or a suit lock.
    void Throw(State& s) {
        Pop(s);
        ReflectAll(s);
        // An empty waste gives nothing to play on, so the next stock card is turned at once.
        // Unlike the rest of this step, that draw makes the obstacles move.
        if (s.waste < 0 && StockLeft(s) > 0) Draw(s);
        AfterMove(s);
        if (!s.lost) AutoWild(s);
    }

    // ---------- moves ----------

    struct Move {
        int code;
        int score;
    };

    // Lists the legal moves, best first. Dfs gives the first one for free and charges for the
    // others, so the scores decide what is reached under a small limit. Apply repeats the tests
    // made here to tell what a code means, so the two must change together.
    void Moves(const State& s, std::vector<Move>& out) const {
        out.clear();
        const Face* top = Top(s);
        double leftRef = moving || mode == Mode::RollLock ? LeftRef(s) : 0;
        bool topWild = top && top->kind == Face::Wild;
        bool lockHidden = mode == Mode::RollLock && s.curLock < static_cast<int>(locks.size()) &&
                          !LockVisible(s, s.curLock, leftRef);
        if (top) {
            for (int i = 0; i < n; ++i) {
                if (!Tappable(s, i, leftRef)) continue;
                int t = effType[i];
                if (t == Type::AddN) {
                    out.push_back({i, 5000});  // plays onto anything and deals stock cards
                    continue;
                }
                if (Intact(s, i) && !topWild) {
                    out.push_back({i, 100});  // break the mirror
                    continue;
                }
                if (Intact(s, i) && topWild) {
                    int p = cards[i].partner;
                    // A wild would play the mirror together with its partner, but the partner's
                    // ice has to go first.
                    if (p >= 0 && !Removed(s, p) && effType[p] == Type::Ice && s.ice[p] > 0) continue;
                }
                if (!FacesMatch(s.face[i], *top)) continue;
                // When the open card's suit is among the locks, the tap spends that card on the
                // lock. Another matching suit, or a wild, plays the card itself.
                if (t == Type::LockSuits && ((s.lockMask[i] >> top->suit) & 1u) && top->kind != Face::Wild) {
                    out.push_back({i, 300});
                    continue;
                }
                if (t == Type::Ice && s.ice[i] > 0) {
                    out.push_back({i, 300});
                    continue;
                }
                if (WastesLock(s, i, leftRef) || StrandsList(s, i)) continue;
                // Plays: free the most cards first; a bomb about to go off comes first.
                int frees = 0;
                for (int d : cards[i].below)
                    if (!Removed(s, d) && s.cover[d] == 1) ++frees;
                int p = cards[i].partner;
                if (p >= 0 && !Removed(s, p))
                    for (int d : cards[p].below)
                        if (!Removed(s, d) && s.cover[d] == 1) ++frees;
                // Then the play that leaves most cards able to follow it.
                int follow = 0;
                for (int j = 0; j < n; ++j) {
                    if (j == i || j == p || Removed(s, j)) continue;
                    bool willBeFree = s.cover[j] == 0;
                    if (!willBeFree && s.cover[j] == 1) {
                        uint64_t mask = cards[j].above;
                        willBeFree = ((mask >> i) & 1ull) || (p >= 0 && ((mask >> p) & 1ull));
                    }
                    // The open card after the play is the partner's face if a partner goes along,
                    // so the followers are matched against that.
                    if (willBeFree && FacesMatch(s.face[j], p >= 0 && !Removed(s, p) ? s.face[p] : s.face[i])) ++follow;
                }
                // Two freed cards and seven followers give 1000 + 40 + 30 = 1070. The cap on
                // followers keeps their share at 30, so two freed cards outweigh them.
                int score = 1000 + 20 * frees + 6 * std::min(follow, 5);
                // While the current chain lock is out of view, clear the lists before it
                // first and keep the cards that fit it.
                if (lockHidden) {
                    score -= 40 * cards[i].list;
                    // A fitting card in list 2 falls to 1000 - 80 - 300 = 620 before other
                    // bonuses. It stays playable but comes after cards that the lock does not
                    // need.
                    for (size_t j = 0; j < locks[s.curLock].size(); ++j)
                        if (!((s.smallOpen[s.curLock] >> j) & 1u) && Fits(s, i, locks[s.curLock][j])) score -= 300;
                }
                if (t == Type::Boom && s.bomb[i] <= 3) score += 500;
                // Fertile fields: the play that meets the next target first.
                if (!ChallengeDone(s) && MeetsTarget(s.face[i], s.tip)) score += 800;
                if (cards[i].ladder) score -= 10;
                out.push_back({i, score});
            }
            for (int b = 0; b < static_cast<int>(balls.size()); ++b)
                if (!((s.ballsUsed >> b) & 1u) && FacesMatch(balls[b], *top)) out.push_back({MoveBall + b, 200});
        }
        // No draw is offered on a wild, so the wild has to be used first. With an empty waste the
        // draw is the sole move.
        if ((!top || !topWild) && StockLeft(s) > 0) out.push_back({MoveDraw, 0});
        // A stable sort keeps equal scores in card order, so a deal is searched the same way each
        // time.
        std::stable_sort(out.begin(), out.end(), [](const Move& a, const Move& b) { return a.score > b.score; });
    }

    void Apply(State& s, int code) {
        if (code == MoveDraw) {
            Draw(s);
        } else if (code >= MoveBall) {
            PlayBall(s, code - MoveBall);
        } else {
            int i = code;
            const Face* top = Top(s);
            bool topWild = top && top->kind == Face::Wild;
            if (effType[i] == Type::AddN) {
                uint64_t fresh = 0;
                PlayAddN(s, i, fresh);
                ReflectFresh(s, fresh);
                AfterMove(s);
                if (!s.lost) AutoWild(s);
            } else if (Intact(s, i) && !topWild) {
                // The mirror is gone but the card stays, showing its last reflection. No card is
                // spent and no bomb counts down.
                s.intact &= ~(1ull << i);
            } else if (effType[i] == Type::LockSuits && top && !topWild && ((s.lockMask[i] >> top->suit) & 1u)) {
                // The top pointer is read here before Throw, which may push to arena and make it
                // stale.
                s.lockMask[i] &= static_cast<uint8_t>(~(1u << top->suit));
                Throw(s);
            } else if (effType[i] == Type::Ice && s.ice[i] > 0) {
                --s.ice[i];
                Throw(s);
            } else {
                PlayBoard(s, i, false);
            }
        }
    }

    // Covers what can differ between positions of one deal. Cover counts follow from the removed
    // cards, and the faces of cards outside dynamic stay as dealt, so both are left out.
    uint64_t Hash(const State& s) const {
        uint64_t h = Mix(s.removed ^ 0x9e3779b97f4a7c15ull);
        h ^= Mix(static_cast<uint64_t>(s.stockPos) | static_cast<uint64_t>(s.extras) << 16 |
                 static_cast<uint64_t>(s.active) << 32 | static_cast<uint64_t>(s.curLock) << 40 |
                 static_cast<uint64_t>(s.ballsUsed) << 48 | static_cast<uint64_t>(static_cast<uint8_t>(s.tip)) << 56);
        if (s.waste >= 0) {
            const WasteEntry& w = arena[s.waste];
            h ^= Mix(deepWaste ? w.hash : (static_cast<uint64_t>(w.face.r1) | static_cast<uint64_t>(w.face.r2) << 8 |
                                           static_cast<uint64_t>(w.face.suit) << 16 | static_cast<uint64_t>(w.face.kind) << 24 |
                                           1ull << 40));
        }
        for (int t : dynamic) {
            if (Removed(s, t)) continue;
            const Face& f = s.face[t];
            // The card index is part of the value, so two cards that swap states do not give the
            // same sum.
            uint64_t v = static_cast<uint64_t>(t) | static_cast<uint64_t>(f.r1) << 8 | static_cast<uint64_t>(f.r2) << 16 |
                         static_cast<uint64_t>(f.suit) << 24 | static_cast<uint64_t>(f.kind) << 28 |
                         static_cast<uint64_t>(static_cast<uint8_t>(s.bomb[t])) << 32 |
                         static_cast<uint64_t>(static_cast<uint8_t>(s.ice[t])) << 40 |
                         static_cast<uint64_t>(s.lockMask[t]) << 48 | static_cast<uint64_t>(Intact(s, t)) << 56;
            h ^= Mix(v + 0x51ull);
        }
        for (size_t k = 0; k < locks.size(); ++k) h ^= Mix(static_cast<uint64_t>(s.smallOpen[k]) << 8 | k | 0x7700ull);
        // Setting the lowest bit keeps the result from being 0, which marks an empty table slot.
        return h | 1ull;
    }

    // Open addressing over (state, discrepancies left); a full table stops
    // remembering (the node budget bounds the search anyway).
    bool Visit(uint64_t h, int remaining) {
        // Works as a mask because the table size is a power of two.
        size_t mask = table.size() - 1;
        size_t i = static_cast<size_t>(h) & mask;
        for (size_t probe = 0; probe < 64; ++probe) {
            size_t at = (i + probe) & mask;
            if (table[at] == h) {
                if (tableLeft[at] >= remaining) return false;
                tableLeft[at] = remaining;
                return true;
            }
            if (table[at] == 0) {
                table[at] = h;
                tableLeft[at] = remaining;
                return true;
            }
        }
        return true;
    }

    // Limited discrepancy search: the greedy order is followed, and a line
    // may leave it `remaining` more times (taking any later move costs one).
    bool Dfs(const State& s, int remaining) {
        // Tested before the budget, so a win is still found when the nodes are used up. A cleared
        // board with open targets is a failed line.
        if ((s.removed & all) == all) return ChallengeDone(s);
        if (++nodes > opt.nodeBudget) {
            aborted = true;
            return false;
        }
        if (!Visit(Hash(s), remaining)) return false;
        std::vector<Move> moves;
        Moves(s, moves);
        size_t arenaMark = arena.size();
        for (size_t k = 0; k < moves.size(); ++k) {
            // Being first in the list costs nothing, and any later place costs one. With nothing
            // left the search follows the greedy line alone.
            int cost = k == 0 ? 0 : 1;
            if (cost > remaining) break;
            // Each move works on its own copy, so nothing has to be undone in s.
            State t = s;
            Apply(t, moves[k].code);
            if (!t.lost) {
                if (opt.recordLine) line.push_back(moves[k].code);
                if (Dfs(t, remaining - cost)) return true;
                if (opt.recordLine) line.pop_back();
            }
            // Drops the waste entries this move added. Those that s refers to lie below the mark
            // and survive.
            arena.resize(arenaMark);
            if (aborted) return false;
        }
        return false;
    }

    SolveResult Run(uint64_t seed, int stockN, const SolverOptions& o) {
        // Must come before Deal, which reads opt.balls.
        opt = o;
        Deal(seed, stockN);
        arena.clear();
        line.clear();
        nodes = 0;
        aborted = false;
        size_t want = 1;
        while (want < static_cast<size_t>(opt.nodeBudget) * 4 && want < (1u << 24)) want <<= 1;
        if (table.size() != want) {
            table.assign(want, 0);
            tableLeft.assign(want, 0);
        } else {
            // Stale tableLeft values do no harm, since an entry is written together with its hash
            // before it is read.
            std::fill(table.begin(), table.end(), 0);
        }
        SolveResult r;
        State s = start;
        if (StockLeft(s) > 0) Draw(s);  // the deal ends with the first stock card turned
        if (!s.lost) {
            if (opt.greedyOnly) {
                r.won = Dfs(s, 0);
            } else {
                // Widen the discrepancy limit until a win, the budget or a full search.
                for (int d = 0; d <= 200 && !r.won && !aborted; d = d < 4 ? d + 1 : d * 2) {
                    size_t mark = arena.size();
                    r.won = Dfs(s, d);
                    if (!r.won) arena.resize(mark);
                    if (!r.won && !aborted && d >= 200) break;
                }
            }
        }
        // Means that the node budget ran out without a win, not that the whole tree was searched.
        r.exhausted = aborted && !r.won;
        r.nodes = nodes;
        // Stays empty unless recordLine is set. The opening draw is not part of it.
        if (r.won) r.line = line;
        return r;
    }
};

// The solver owns its Impl but not the Level. Deal and search data are kept in the Impl and
// reused, so one Solver plays one deal at a time.
Solver::Solver(const Level& level) : impl(new Impl(level)) {}
Solver::~Solver() { delete impl; }

int Solver::BoardCards() const { return impl->n; }

SolveResult Solver::Play(uint64_t dealSeed, int stockCount, const SolverOptions& options) {
    return impl->Run(dealSeed, stockCount, options);
}

int Solver::Wins(uint64_t seed, int deals, int stockCount, const SolverOptions& options, int stopAt) {
    int wins = 0;
    for (int d = 0; d < deals; ++d) {
        // The seed of deal d depends just on seed and d, so asking for more deals leaves the
        // earlier ones unchanged.
        if (impl->Run(SplitMix64(seed + static_cast<uint64_t>(d)), stockCount, options).won) ++wins;
        if (stopAt > 0) {
            // A stop is reported as -1 - wins, so 3 wins return -4 and the caller gets them back
            // as -1 - result.
            if (wins >= stopAt) return -1 - wins;
            // Stops once the goal is out of reach: with 10 deals, stopAt 5 and one win after
            // seven, 1 + 3 is below 5 and -2 is returned.
            if (wins + (deals - d - 1) < stopAt) return -1 - wins;
        }
    }
    return wins;
}

}  // namespace levelgen
