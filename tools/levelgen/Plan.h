#pragma once
// Step 1 of every generated file: its plan (mode, card count, features,
// target share), drawn from the file's own stream, then patched per map so
// that every map from 3 on holds every type, mode and lock kind.
#include <string>
#include <vector>

#include "tools/levelgen/Curve.h"
#include "tools/levelgen/Level.h"
#include "tools/levelgen/Pins.h"

namespace levelgen {

struct LockSpec {
    int kind = 0;    // LockKind of the first small lock
    int count = 1;   // small locks, 1 to 5
    bool mixed = false;
    bool forced = false;  // pinned or needed for a map's coverage: kept as it is
};

struct Plan {
    std::string name;
    int level = 0;        // the level the file belongs to
    int map = 1;
    bool replay = false;  // "Level-<n>"
    bool ice = false;     // "Level<n>-ice"
    int mode = 0;
    int cards = 20;
    double target = 0.9;
    unsigned features = 0;
    int lists = 1;
    std::vector<LockSpec> locks;  // RollLock: one per list but the last
    int iceCards = 0;
    // A card pinned by id (a tutorial points at it): its id, type and rank.
    int pinCard = -1, pinType = 0, pinRank = -1;
    bool ladderLastNone = false;
    bool listsPinned = false;  // the last list of a Ladder level has no ladder card
    // Fertile-field files: the field (from 1), the place in it (0-14) and the
    // targets to play in order.
    int field = 0, ffIndex = -1;
    std::vector<TaskItem> task;

    bool Has(Feature f) const { return (features >> f) & 1u; }
    void Add(Feature f) { features |= 1u << f; }
    int Kinds() const { return __builtin_popcount(features); }
};

// The plans of every generated file of a map, in file order: plain levels,
// then replays, then ice variants.
std::vector<Plan> PlanMap(const Curve& curve, const Pins& pins, int map);

// Fertile-field level id (from 1): "FF_Level<id>", field (id - 1) / 15 + 1,
// index (id - 1) mod 15.
std::string FertileFieldName(int id);
int FertileFieldId(const std::string& name);  // 0 when not a fertile-field name
// How many targets the level at this index of its field holds.
void FertileFieldTargetRange(int index, int& lo, int& hi);
// Every fifth level's targets are all one colour (all 5 or all 6).
inline bool FertileFieldPaintLevel(int id) { return id % 5 == 0; }
Plan PlanFertileField(const Curve& curve, int id);

// The plan of one generated file, found among its map's plans.
bool PlanFor(const Curve& curve, const Pins& pins, const std::string& name, Plan& out);

}  // namespace levelgen
