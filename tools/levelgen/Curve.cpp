/*
 * Loads the curve's JSON and answers, for a level number, how high its win share should be and how
 * many cards it gets. ParseCurve fills the Curve first; Target, Cards and Share then only compute
 * from its fields. Target and Cards both go through MapOf, so moving a map boundary shifts
 * difficulty and board size together.
 */
#include "tools/levelgen/Curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace levelgen {

// The order must follow the Feature enum, whose value indexes the table. ParseCurve also looks
// these strings up as keys under "features", so a rename has to reach the JSON too.
const char* FeatureName(Feature f) {
    static const char* names[FeatureCount] = {"addN", "wild", "open", "mirror", "numbered", "rope", "fixed",
                                              "doubleRank", "bomb", "balls", "colour", "suitLock", "ice", "random"};
    return f >= 0 && f < FeatureCount ? names[f] : "?";
}

// From map 3 on integer division gives maps of 250 levels: 391 gives 750 / 250 = 3, 640 gives 999
// / 250 = 3, and 641 starts map 4.
int MapOf(int level) {
    if (level <= 190) return 1;
    if (level <= 390) return 2;
    return (level + 359) / 250;
}

// Inverse of MapOf, to be changed together with it: map 3 runs from 750 - 359 = 391 to 750 - 110 =
// 640.
int FirstLevelOf(int map) { return map == 1 ? 1 : map == 2 ? 191 : 250 * map - 359; }
int LastLevelOf(int map) { return map == 1 ? 190 : map == 2 ? 390 : 250 * map - 110; }

double Curve::Target(int level) const {
    double t = 0;
    bool early = false;
    // The first bound that fits wins, so earlyUpTo has to ascend.
    for (size_t i = 0; i < earlyUpTo.size(); ++i)
        if (level <= earlyUpTo[i]) {
            t = earlyTarget[i];
            early = true;
            break;
        }
    if (!early && !cycle.empty()) {
        // Level 21 takes entry 0; level 30 has remainder 0 and takes entry 9.
        int m = level % 10;
        t = cycle[m == 0 ? 9 : m - 1];
    }
    // Early targets are lowered too; at 0.01 per map, map 5 loses 0.04.
    t -= perMap * (MapOf(level) - 1);
    return std::max(t, floor);
}

int Curve::Cards(int level) const {
    int map = MapOf(level);
    if (map >= 3) return map >= laterCardsFromMap ? laterCardsBig : laterCards;
    if (level <= firstLevel) return firstCards;
    // With the defaults, level 198 gives 193 / 385 = 0.501, and 20 + 0.501 * 32 = 36.04 rounds to
    // 36.
    double f = static_cast<double>(level - firstLevel) / (lastLevel - firstLevel);
    return static_cast<int>(std::lround(firstCards + f * (lastCards - firstCards)));
}

double Curve::Share(int since) const {
    if (since <= 0) return shareFrom;
    // The cap holds the share at shareTo after the ramp; by default 75 levels in gives 0.15 + 0.5
    // * 0.2 = 0.25.
    double f = std::min(1.0, static_cast<double>(since) / shareRamp);
    return shareFrom + f * (shareTo - shareFrom);
}

// On failure error holds the reason and out stays untouched, because the values are gathered in a
// local Curve. Bad syntax yields a discarded value instead of an exception; missing keys and wrong
// types throw and are caught below.
bool ParseCurve(std::string_view text, Curve& out, std::string& error) {
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "curve: not a JSON object";
        return false;
    }
    Curve c;
    try {
        // at() makes a key required, while value() falls back to the default in the struct.
        c.seed = j.at("seed").get<uint64_t>();
        c.deals = j.value("deals", c.deals);
        c.nodeBudget = j.value("nodeBudget", c.nodeBudget);
        c.stockMin = j.at("stock").at(0).get<int>();
        c.stockMax = j.at("stock").at(1).get<int>();
        c.attempts = j.value("attempts", c.attempts);
        c.tolerance = j.value("tolerance", c.tolerance);
        c.floor = j.value("floor", c.floor);
        for (auto& e : j.at("early")) {
            c.earlyUpTo.push_back(e.at(0).get<int>());
            c.earlyTarget.push_back(e.at(1).get<double>());
        }
        c.cycle = j.at("cycle").get<std::vector<double>>();
        // Target indexes up to entry 9 without a size check of its own.
        if (c.cycle.size() != 10) throw std::runtime_error("cycle needs 10 entries");
        c.perMap = j.value("perMap", c.perMap);
        auto& cards = j.at("cards");
        c.firstLevel = cards.at("from").at(0).get<int>();
        c.firstCards = cards.at("from").at(1).get<int>();
        c.lastLevel = cards.at("to").at(0).get<int>();
        c.lastCards = cards.at("to").at(1).get<int>();
        c.laterCards = cards.at("later").get<int>();
        c.laterCardsFromMap = cards.at("bigFromMap").get<int>();
        c.laterCardsBig = cards.at("big").get<int>();
        auto& f = j.at("features");
        for (int i = 0; i < FeatureCount; ++i) c.featureStart[i] = f.at(FeatureName(static_cast<Feature>(i))).get<int>();
        auto& m = j.at("modeStart");
        c.rollStart = m.at("Roll").get<int>();
        c.rollLockStart = m.at("RollLock").get<int>();
        c.ladderStart = m.at("Ladder").get<int>();
        auto& lk = j.at("lockKindStart");
        c.lockKindStart[0] = lk.at("Suit").get<int>();
        c.lockKindStart[1] = lk.at("Rank").get<int>();
        c.lockKindStart[2] = lk.at("Color").get<int>();
        c.shareFrom = j.at("share").at(0).get<double>();
        c.shareTo = j.at("share").at(1).get<double>();
        c.shareRamp = j.value("shareRamp", c.shareRamp);
        c.maxKinds = j.value("maxKinds", c.maxKinds);
        auto& ms = j.at("modeShare");
        c.modeShare[0] = ms.at("Normal").get<double>();
        c.modeShare[1] = ms.at("Roll").get<double>();
        c.modeShare[2] = ms.at("RollLock").get<double>();
        c.modeShare[3] = ms.at("Ladder").get<double>();
        // The block may be absent, but once present it needs all four modes.
        if (j.contains("modeCards")) {
            auto& mc = j.at("modeCards");
            c.modeCards[0] = mc.at("Normal").get<double>();
            c.modeCards[1] = mc.at("Roll").get<double>();
            c.modeCards[2] = mc.at("RollLock").get<double>();
            c.modeCards[3] = mc.at("Ladder").get<double>();
        }
        c.handmade = j.at("handmade").get<std::vector<int>>();
        c.replays = j.at("replays").get<std::vector<int>>();
        c.iceLevels = j.at("iceLevels").get<std::vector<int>>();
        c.mapCount = j.value("maps", c.mapCount);
        if (j.contains("fertileField")) {
            auto& ff = j.at("fertileField");
            auto t = ff.at("target").get<std::vector<double>>();
            if (t.size() != 5) throw std::runtime_error("fertileField.target needs 5 entries");
            for (int i = 0; i < 5; ++i) c.ffTarget[i] = t[static_cast<size_t>(i)];
            c.ffCardsFrom = ff.at("cards").at(0).get<int>();
            c.ffCardsTo = ff.at("cards").at(1).get<int>();
            c.ffObstacleRate = ff.value("obstacleRate", c.ffObstacleRate);
            c.ffDeals = ff.value("deals", c.ffDeals);
            c.ffFloor = ff.value("floor", c.ffFloor);
        }
    } catch (const std::exception& e) {
        error = std::string("curve: ") + e.what();
        return false;
    }
    out = std::move(c);
    return true;
}

}  // namespace levelgen
