/*
 * Decides what each generated file will hold before any card is laid. PlanMap draws a plain plan
 * for each level that is not handmade, applies its pins, lets Cover patch gaps from map 3 on, then
 * appends replays and ice variants. Fertile-field files take a separate path that needs neither
 * pins nor the other plans. Random draws come from streams seeded by the file name, so results
 * repeat, but adding or reordering a draw changes what follows it in that stream.
 */
#include "tools/levelgen/Plan.h"

#include <algorithm>
#include <cmath>

#include "tools/levelgen/Level.h"
#include "tools/levelgen/Pcg32.h"

namespace levelgen {

namespace {

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The stream a plan draws from: the first fork of the file's stream.
Pcg32 PlanStream(const Curve& curve, const std::string& name) {
    Pcg32 file(FileSeed(curve.seed, name));
    return Pcg32(file.Fork());
}

// Scales by the mode's factor with a floor of 16: 20 cards at a factor of 0.7 would give 14, so 16
// is returned.
int CardsFor(const Curve& c, int mode, int cards) {
    return std::max(16, static_cast<int>(std::lround(cards * c.modeCards[mode])));
}

// Lock boards scroll, so each list stays narrow: about 13 cards a list.
int ListsFor(int mode, int cards, Pcg32& rng) {
    if (mode == Mode::RollLock) {
        // Adding 12 rounds the division up: 30 cards give 42 / 13 = 3 lists. The extra list drawn
        // below can't push the total past 4.
        int lists = std::clamp((cards + 12) / 13, 2, 4);
        return std::min(4, lists + (rng.Chance(0.3) ? 1 : 0));
    }
    if (mode == Mode::Ladder) return rng.Range(2, cards >= 30 ? 3 : 2);
    return 1;
}

// Counts kinds up to the highest one started, so kinds below it are included. It gives 0 before
// the first start, which PlanLocks raises to 1.
int LockKindsAt(const Curve& c, int level) {
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (level >= c.lockKindStart[k]) n = k + 1;
    return n;
}

// Needs p.lists settled first, because it makes one lock for each list but the last. Counts drawn
// here stop at 4; chains of 5 come from Cover or a pin.
void PlanLocks(const Curve& c, Plan& p, Pcg32& rng) {
    p.locks.clear();
    int kinds = std::max(1, LockKindsAt(c, p.level));
    for (int l = 0; l + 1 < p.lists; ++l) {
        LockSpec s;
        s.kind = rng.Range(0, kinds - 1);
        s.count = rng.Range(1, 4);
        s.mixed = kinds > 1 && rng.Chance(0.2);
        p.locks.push_back(s);
    }
    // A lock kind starts with a level that shows it first.
    for (int k = 1; k < 3; ++k)
        if (p.level == c.lockKindStart[k] && !p.locks.empty()) {
            p.locks[0].kind = k;
            p.locks[0].mixed = false;
            p.locks[0].forced = true;
        }
}

// Order matters here: the mode must be final before the card count, the count before the lists,
// and the lists before the locks.
Plan PlainPlan(const Curve& c, int level) {
    Plan p;
    p.name = "Level" + std::to_string(level);
    p.level = level;
    p.map = MapOf(level);
    p.cards = c.Cards(level);
    p.target = c.Target(level);
    Pcg32 rng = PlanStream(c, p.name);

    // Mode: a mode's start level shows it; later by share among the started ones.
    int starts[4] = {1, c.rollStart, c.rollLockStart, c.ladderStart};
    // Later matches win, so a level that starts a lock kind becomes RollLock even if it also
    // starts another mode.
    int forced = -1;
    for (int m = 1; m < 4; ++m)
        if (level == starts[m]) forced = m;
    for (int k = 1; k < 3; ++k)
        if (level == c.lockKindStart[k]) forced = Mode::RollLock;
    double total = 0;
    for (int m = 0; m < 4; ++m)
        if (level >= starts[m]) total += c.modeShare[m];
    // Weighted pick among started modes. With shares 0.5 and 0.2 started, the total is 0.7; r =
    // 0.6 fails the first test, drops to 0.1 and picks the second mode. Normal stays if rounding
    // lets r run past the end.
    double r = rng.Unit() * total;
    p.mode = Mode::Normal;
    for (int m = 0; m < 4; ++m) {
        if (level < starts[m]) continue;
        if (r < c.modeShare[m]) {
            p.mode = m;
            break;
        }
        r -= c.modeShare[m];
    }
    if (forced >= 0) p.mode = forced;

    // Features: each starts at its level, then shows in a rising share of levels.
    std::vector<Feature> must, maybe;
    for (int f = 0; f < FeatureCount; ++f) {
        int start = c.featureStart[f];
        if (level < start) continue;
        // Drawn for each started feature, even one that is certain at its start level, so that
        // case does not shift later draws.
        double roll = rng.Unit();
        if (level == start) must.push_back(static_cast<Feature>(f));
        else if (roll < c.Share(level - start)) maybe.push_back(static_cast<Feature>(f));
    }
    // Shuffles the candidates so that the limit on kinds does not favour low feature numbers.
    // Features starting at this level skip the shuffle and the limit.
    for (size_t i = maybe.size(); i > 1; --i) std::swap(maybe[i - 1], maybe[rng.Below(static_cast<uint32_t>(i))]);
    for (Feature f : must) p.Add(f);
    for (Feature f : maybe)
        if (p.Kinds() < c.maxKinds) p.Add(f);
    // Balls hang beside a Normal board only.
    if (p.Has(Balls)) {
        // On the level that introduces balls, the board turns Normal whatever mode was drawn or
        // forced. Elsewhere the mode wins and the balls are dropped.
        bool ballsForced = std::find(must.begin(), must.end(), Balls) != must.end();
        if (ballsForced) p.mode = Mode::Normal;
        else if (p.mode != Mode::Normal) p.features &= ~(1u << Balls);
    }
    p.cards = CardsFor(c, p.mode, c.Cards(level));
    p.lists = ListsFor(p.mode, p.cards, rng);
    if (p.mode == Mode::RollLock) PlanLocks(c, p, rng);
    return p;
}

// Every map from 3 on shows every type, mode and lock kind with 1 and 5 small locks.
void Cover(const Curve& c, std::vector<Plan>& plans) {
    auto plain = [&](Plan& p) { return !p.replay && !p.ice; };
    for (int m = 0; m < 4; ++m) {
        bool has = false;
        for (auto& p : plans) has = has || (plain(p) && p.mode == m);
        if (has) continue;
        for (auto& p : plans)
            if (plain(p) && p.mode == Mode::Normal && !p.Has(Balls)) {
                p.mode = m;
                p.cards = CardsFor(c, m, c.Cards(p.level));
                // A suffixed name gives the patch its own stream, apart from the one the plan was
                // first drawn from.
                Pcg32 rng(FileSeed(c.seed, p.name + "#locks"));
                p.lists = ListsFor(m, p.cards, rng);
                if (m == Mode::RollLock) PlanLocks(c, p, rng);
                break;
            }
    }
    for (int f = 0; f < FeatureCount; ++f) {
        bool has = false;
        for (auto& p : plans) has = has || (plain(p) && p.Has(static_cast<Feature>(f)));
        if (has) continue;
        for (auto& p : plans) {
            // Unlike the level that introduces a feature, a coverage patch respects the limit on
            // kinds.
            if (!plain(p) || p.Kinds() >= c.maxKinds) continue;
            if (f == Balls && p.mode != Mode::Normal) continue;
            p.Add(static_cast<Feature>(f));
            break;
        }
    }
    for (int kind = 0; kind < 3; ++kind)
        for (int count : {1, 5}) {
            bool has = false;
            for (auto& p : plans)
                for (auto& l : p.locks) has = has || (l.kind == kind && l.count == count);
            if (has) continue;
            for (auto& p : plans) {
                if (!plain(p) || p.mode != Mode::RollLock || p.locks.empty()) continue;
                // Leave locks that already give coverage alone.
                bool taken = false;
                // This also protects earlier patches: a plan given a chain of 1 or 5 is passed
                // over for the next missing pair.
                for (auto& l : p.locks) taken = taken || l.count == 1 || l.count == 5;
                if (taken) continue;
                p.locks[0] = {kind, count, false, true};
                break;
            }
        }
}

// Pins fix a file's mode, lists, first lock or a card.
void ApplyPins(const Curve& c, const Pins& pins, Plan& p) {
    auto it = pins.find(p.name);
    if (it == pins.end()) return;
    int mode = p.mode;
    for (const Pin& pin : it->second) {
        if (pin.mode >= 0) p.mode = pin.mode;
        if (pin.lists) {
            p.lists = pin.lists;
            p.listsPinned = true;
        }
        if (pin.card >= 0) {
            p.pinCard = pin.card;
            p.pinType = pin.type;
            p.pinRank = pin.rank;
            // The pinned card stands beside the board of a one-list level.
            if (p.mode != Mode::Normal && p.mode != Mode::Roll) p.mode = Mode::Normal;
            p.lists = 1;
            p.locks.clear();
        }
        // Pads with default locks up to one per list but the last, so the pinned index exists.
        // With 3 lists, indices 0 and 1 can be set and a higher one is ignored.
        if (pin.lockList >= 0) {
            while (static_cast<int>(p.locks.size()) < p.lists - 1) p.locks.push_back({});
            if (pin.lockList < static_cast<int>(p.locks.size())) {
                auto& l = p.locks[pin.lockList];
                if (pin.lockType >= 0) l.kind = pin.lockType;
                if (pin.lockCount) l.count = pin.lockCount;
                l.mixed = false;
                l.forced = true;
            }
        }
        // Compares with the list count as it stands now: with 3 lists and lists 0 and 1 pinned,
        // list 2 is absent, so the flag is set.
        if (!pin.ladderLists.empty()) p.ladderLastNone = !Contains(pin.ladderLists, p.lists - 1);
        if (pin.firstBallLevel) {
            p.Add(Balls);
            p.mode = Mode::Normal;
            p.lists = 1;
        }
    }
    if (p.mode != Mode::RollLock) p.locks.clear();
    if (p.mode == Mode::Normal || p.mode == Mode::Roll) p.lists = 1;
    // Rescales from the curve's base count, since p.cards already carries the old mode's factor.
    if (p.mode != mode && !p.replay) p.cards = CardsFor(c, p.mode, c.Cards(p.level));
}

}  // namespace

std::vector<Plan> PlanMap(const Curve& c, const Pins& pins, int map) {
    std::vector<Plan> plans;
    for (int level = FirstLevelOf(map); level <= LastLevelOf(map); ++level)
        if (!Contains(c.handmade, level)) {
            plans.push_back(PlainPlan(c, level));
            // Pins go in before Cover runs, so pinned modes and locks count towards the map's
            // coverage.
            ApplyPins(c, pins, plans.back());
        }
    if (map >= 3) Cover(c, plans);
    // Replays keep the mode and feature of their hand-written level.
    for (int level : c.replays) {
        if (MapOf(level) != map) continue;
        Plan p;
        p.name = "Level-" + std::to_string(level);
        p.level = level;
        p.map = map;
        p.replay = true;
        p.target = c.Target(level);
        p.mode = level == c.rollStart ? Mode::Roll : Mode::Normal;
        p.cards = CardsFor(c, p.mode, c.Cards(level));
        for (int f = 0; f < FeatureCount; ++f)
            if (c.featureStart[f] == level) p.Add(static_cast<Feature>(f));
        plans.push_back(p);
    }
    // Ice variants: the plain plan plus 2 to 5 ice cards.
    for (int level : c.iceLevels) {
        if (MapOf(level) != map) continue;
        // The fresh plan serves levels with no plain plan in the list, such as handmade ones.
        // Otherwise the copy below replaces it, bringing along pins and coverage patches.
        Plan p = PlainPlan(c, level);
        for (auto& q : plans)
            if (q.level == level && !q.replay && !q.ice) p = q;
        p.name = "Level" + std::to_string(level) + "-ice";
        p.ice = true;
        Pcg32 rng = PlanStream(c, p.name);
        p.iceCards = rng.Range(2, 5);
        // With the kinds already at the limit, the highest-numbered feature gives up its place to
        // Ice.
        if (!p.Has(Ice) && p.Kinds() >= c.maxKinds)
            for (int f = FeatureCount - 1; f >= 0; --f)
                if (p.Has(static_cast<Feature>(f))) {
                    p.features &= ~(1u << f);
                    break;
                }
        p.Add(Ice);
        // Drops the card pinned for the plain file; the variant then takes only pins listed under
        // its own name.
        p.pinCard = -1;
        ApplyPins(c, pins, p);
        plans.push_back(p);
    }
    return plans;
}

std::string FertileFieldName(int id) { return "FF_Level" + std::to_string(id); }

// Accepts only digits without a leading zero, so each accepted name matches what FertileFieldName
// writes; "FF_Level07" gives 0. The size test on id stops long digit strings before the
// multiplication can overflow.
int FertileFieldId(const std::string& name) {
    if (name.rfind("FF_Level", 0) != 0 || name.size() == 8) return 0;
    int id = 0;
    for (size_t i = 8; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || id > 1000000) return 0;
        id = id * 10 + (name[i] - '0');
    }
    return name[8] == '0' ? 0 : id;
}

void FertileFieldTargetRange(int index, int& lo, int& hi) {
    if (index <= 4) lo = 2, hi = 3;
    else if (index <= 8) lo = hi = 3;
    else if (index <= 11) lo = 3, hi = 4;
    else if (index <= 13) lo = hi = 4;
    else lo = hi = 5;
}

Plan PlanFertileField(const Curve& c, int id) {
    Plan p;
    p.name = FertileFieldName(id);
    p.field = (id - 1) / 15 + 1;
    // Ids start at 1, hence the shift: id 17 is field 2, index 1.
    p.ffIndex = (id - 1) % 15;
    p.map = FieldMap(p.field);
    p.level = FirstLevelOf(p.map);
    // These index groups match the bands in FertileFieldTargetRange; change both together.
    const int group = p.ffIndex <= 4 ? 0 : p.ffIndex <= 8 ? 1 : p.ffIndex <= 11 ? 2 : p.ffIndex <= 13 ? 3 : 4;
    p.target = c.ffTarget[group];
    Pcg32 rng = PlanStream(c, p.name);
    // Normal or Roll, by their ordinary shares once Roll has started.
    const bool roll = p.level >= c.rollStart && rng.Unit() * (c.modeShare[0] + c.modeShare[1]) >= c.modeShare[0];
    p.mode = roll ? Mode::Roll : Mode::Normal;
    // Climbs linearly over the 15 places, reaching ffCardsTo at index 14. From 16 to 30, index 7
    // gives 16 + 14 * 7 / 14 = 23, before a shift of up to 2 either way.
    const int base = c.ffCardsFrom + (c.ffCardsTo - c.ffCardsFrom) * p.ffIndex / 14;
    p.cards = std::clamp(base + rng.Range(-2, 2), c.ffCardsFrom, c.ffCardsTo);
    // Obstacles started before the crop's map, at a share of their rate; no balls here.
    std::vector<Feature> maybe;
    for (int f = 0; f < FeatureCount; ++f) {
        const int start = c.featureStart[f];
        // Drawn before the filter, so skipped features use up a draw too and the target draws
        // don't move with the start levels.
        const double roll2 = rng.Unit();
        if (f == Balls || start >= p.level) continue;
        if (roll2 < c.ffObstacleRate * c.Share(p.level - start)) maybe.push_back(static_cast<Feature>(f));
    }
    for (size_t i = maybe.size(); i > 1; --i) std::swap(maybe[i - 1], maybe[rng.Below(static_cast<uint32_t>(i))]);
    for (Feature f : maybe)
        if (p.Kinds() < c.maxKinds) p.Add(f);
    p.lists = 1;

    // The targets.
    int lo = 0, hi = 0;
    FertileFieldTargetRange(p.ffIndex, lo, hi);
    const int n = rng.Range(lo, hi);
    if (FertileFieldPaintLevel(id)) {
        // One draw for the whole task, so all its targets share the colour. Rank 0 accepts any
        // rank.
        const int suit = rng.Chance(0.5) ? 5 : 6;
        for (int i = 0; i < n; ++i) p.task.push_back({0, suit});
    } else if (rng.Chance(0.2)) {
        // Suits only: any rank of this suit, then of that one.
        for (int i = 0; i < n; ++i) p.task.push_back({0, rng.Range(1, 4)});
    } else {
        // A run of ranks up or down, wrapping K-A, mostly of any suit.
        int rank = rng.Range(1, 13);
        const int step = rng.Chance(0.5) ? 1 : -1;
        for (int i = 0; i < n; ++i) {
            const double u = rng.Unit();
            const int suit = u < 0.75 ? 0 : u < 0.95 ? rng.Range(5, 6) : rng.Range(1, 4);
            p.task.push_back({rank, suit});
            // Adding 13 keeps the remainder from going negative: stepping down from 1 gives 12 + 1
            // = 13, and stepping up from 13 gives 0 + 1 = 1.
            rank = (rank - 1 + step + 13) % 13 + 1;
        }
    }
    return p;
}

// Plans the whole map even for one file, because Cover's patches depend on the other levels. An
// unknown or handmade name returns false and leaves `out` untouched.
bool PlanFor(const Curve& c, const Pins& pins, const std::string& name, Plan& out) {
    if (int id = FertileFieldId(name); id > 0) {
        out = PlanFertileField(c, id);
        return true;
    }
    int level = LevelNumberOf(name);
    if (level <= 0) return false;
    for (auto& p : PlanMap(c, pins, MapOf(level)))
        if (p.name == name) {
            out = p;
            return true;
        }
    return false;
}

}  // namespace levelgen
