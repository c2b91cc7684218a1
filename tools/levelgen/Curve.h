#pragma once
// The difficulty curve and feature plan of content/levels/curve.json: the
// seed, the target win share of every level, card counts, when each feature
// and mode starts and how often it appears.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// Level features; at most Curve::maxKinds of them in one level.
enum Feature : int {
    AddN, Wild, Open, Mirror, Numbered, Rope, Fixed, DoubleRank, Bomb, Balls, Colour, SuitLock, Ice, RandomCard,
    FeatureCount
};
const char* FeatureName(Feature f);

struct Curve {
    uint64_t seed = 0;
    int deals = 400;
    int nodeBudget = 1500;
    int stockMin = 8, stockMax = 40;
    int attempts = 20;
    double tolerance = 0.08;
    double floor = 0.35;
    // Targets: levels up to earlyUpTo[i] get earlyTarget[i]; after that by level mod 10 (1..9, 0).
    std::vector<int> earlyUpTo;
    std::vector<double> earlyTarget;
    std::vector<double> cycle;
    double perMap = 0.01;
    // Cards: first.level -> first.cards rising to last.level -> last.cards; later maps.
    int firstLevel = 5, firstCards = 20, lastLevel = 390, lastCards = 52;
    int laterCards = 52, laterCardsFromMap = 5, laterCardsBig = 56;
    int featureStart[FeatureCount] = {};
    int rollStart = 31, rollLockStart = 74, ladderStart = 132;
    int lockKindStart[3] = {74, 80, 86};
    double shareFrom = 0.15, shareTo = 0.35;
    int shareRamp = 150;
    int maxKinds = 3;
    double modeShare[4] = {0.45, 0.2, 0.2, 0.15};
    // Boards whose lists are played one after another share one stock: they hold fewer cards.
    double modeCards[4] = {1.0, 1.0, 1.0, 1.0};
    std::vector<int> handmade;       // levels whose first-play file is hand-written
    std::vector<int> replays;        // levels with a replay file "Level-<n>"
    std::vector<int> iceLevels;      // levels with an ice file "Level<n>-ice"
    int mapCount = 20;
    // Fertile fields: the win share by index group (0-4, 5-8, 9-11, 12-13, 14),
    // the card range over a field's 15 levels, and the rate of obstacles
    // (as a share of the ordinary rate).
    double ffTarget[5] = {0.8, 0.75, 0.7, 0.65, 0.6};
    int ffCardsFrom = 20, ffCardsTo = 40;
    int ffDeals = 100;  // deals the solver plays per stock size
    double ffFloor = 0.2;  // the lowest win share of a fertile-field file
    double ffObstacleRate = 0.5;

    double Target(int level) const;
    int Cards(int level) const;
    // Share of levels showing a feature `since` levels after its start.
    double Share(int since) const;
};

bool ParseCurve(std::string_view text, Curve& out, std::string& error);

// The crop a fertile field belongs to (field f: crop index f + 2) and its map
// (ten crops a map).
inline int FieldCrop(int field) { return field + 2; }
inline int FieldMap(int field) { return FieldCrop(field) / 10 + 1; }

// Map of a level: 1 holds 1-190, 2 holds 191-390, map m from 3 on 250m-359 to 250m-110.
int MapOf(int level);
int FirstLevelOf(int map);
int LastLevelOf(int map);

}  // namespace levelgen
