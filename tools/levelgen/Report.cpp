/*
 * Tallies what a set of level files contains and turns the tally into gap messages, a text report
 * and JSON. Count adds one file at a time to a Coverage, and AddVerdicts then brings in the
 * solver's results; both write to MapStats entries that come into being on first use.
 * CoverageGaps, ReportText and CoverageJson just read that Coverage, so they belong after both.
 * ParseVerdicts reads back the verdict list that CoverageJson writes, so the keys and defaults of
 * the two have to stay in step.
 */
#include "tools/levelgen/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/levelgen/Pins.h"
#include "tools/levelgen/Plan.h"

namespace levelgen {

namespace {

// The index is the level's gameModel, and the names also serve as JSON keys, so reordering them
// would mislabel the counts. A value outside 0..3 gives a question mark instead of reading past
// the table.
const char* ModeName(int m) {
    static const char* names[] = {"Normal", "Roll", "RollLock", "Ladder"};
    return m >= 0 && m < 4 ? names[m] : "?";
}

const char* KindName(int k) {
    static const char* names[] = {"Suit", "Rank", "Color"};
    return k >= 0 && k < 3 ? names[k] : "?";
}

// The card types a map must show once their feature has started.
std::vector<int> TypesDue(const Curve& c, int lastLevel) {
    // Pairs a card type with the feature that brings it in. With lastLevel 30, a feature starting
    // at 30 is due and one starting at 31 is not.
    std::vector<std::pair<int, Feature>> byFeature = {
        {Type::Fixed, Fixed}, {Type::AddN, AddN},   {Type::Wild, Wild},   {Type::Numerical, Numbered},
        {Type::Boom, Bomb},   {Type::Color, Colour}, {Type::Open, Open},   {Type::Ice, Ice},
        {Type::Random, RandomCard}, {Type::LockSuits, SuitLock}, {Type::Mirror, Mirror}, {Type::DoublePoint, DoubleRank}};
    // Normal cards hang on no feature, so they are due from the start.
    std::vector<int> due = {Type::Normal};
    for (auto& [t, f] : byFeature)
        if (c.featureStart[f] <= lastLevel) due.push_back(t);
    // Sorting makes the gap messages come out by type number, whatever the order of the table
    // above.
    std::sort(due.begin(), due.end());
    return due;
}

}  // namespace

void Count(Coverage& cov, const std::string& name, const Level& lv) {
    // A positive id marks a fertile-field file, and fifteen ids in a row share a field: id 15
    // gives (15 - 1) / 15 + 1 = 1, id 16 gives 2. Other names are placed by their level number.
    const int ff = FertileFieldId(name);
    MapStats& m = ff > 0 ? cov.fields[(ff - 1) / 15 + 1] : cov.maps[MapOf(LevelNumberOf(name))];
    ++m.levels;
    ++m.byMode[lv.gameModel];
    // The set keeps a level from counting twice for a type: three ice cards add three to
    // cardsByType but one to levelsByType.
    std::set<int> types;
    for (auto& l : lv.board) {
        for (auto& c : l.cards) {
            types.insert(c.type);
            ++m.cardsByType[c.type];
        }
        // The small locks of one list count as a single lock, named by the kind of the first and
        // by their number, so five of kind 0 become "Suit x5". CoverageGaps builds the same keys
        // to look them up.
        if (!l.locks.empty())
            ++m.locks[std::string(KindName(l.locks[0].lockType)) + " x" + std::to_string(l.locks.size())];
    }
    for (int t : types) ++m.levelsByType[t];
    bool ladder = false;
    for (auto& l : lv.board)
        for (auto& c : l.cards) ladder = ladder || c.isLadder;
    if (!lv.pairs.empty()) ++m.ropeLevels;
    if (ladder) ++m.ladderLevels;
    if (lv.ballCardCount > 0) ++m.ballLevels;
}

void AddVerdicts(Coverage& cov, const std::vector<Verdict>& verdicts, const Curve& curve) {
    // These sums last for one call while the verdict counts stay in cov, so the means are right
    // when a single call brings in the whole list.
    std::map<int, double> shareSum, targetSum, ffShareSum, ffTargetSum;
    for (const Verdict& v : verdicts) {
        cov.verdicts[v.name] = v;
        const bool ff = v.field > 0;
        MapStats& m = ff ? cov.fields[v.field] : cov.maps[v.map];
        ++m.verdicts;
        double margin = v.share - v.target;
        const double floor = ff ? curve.ffFloor : curve.floor;
        // Three things must hold: the verdict's own flag, a margin within 0..tolerance, and a
        // share at or above the floor. With target 0.60 and tolerance 0.05, share 0.63 passes
        // unless the floor is higher, say 0.65. The 1e-9 absorbs rounding at the edges.
        bool ok = v.ok && margin >= -1e-9 && margin <= curve.tolerance + 1e-9 && v.share >= floor - 1e-9;
        if (ok) ++m.verdictsOk;
        else m.misses.push_back(v.name);
        m.worstMargin = std::min(m.worstMargin, margin);
        m.bestMargin = std::max(m.bestMargin, margin);
        (ff ? ffShareSum[v.field] : shareSum[v.map]) += v.share;
        (ff ? ffTargetSum[v.field] : targetSum[v.map]) += v.target;
    }
    // Entries without verdicts are passed over, which keeps the division from meeting zero and
    // leaves their means at 0.
    for (auto& [map, m] : cov.maps)
        if (m.verdicts) {
            m.meanShare = shareSum[map] / m.verdicts;
            m.meanTarget = targetSum[map] / m.verdicts;
        }
    for (auto& [field, m] : cov.fields)
        if (m.verdicts) {
            m.meanShare = ffShareSum[field] / m.verdicts;
            m.meanTarget = ffTargetSum[field] / m.verdicts;
        }
}

std::vector<std::string> CoverageGaps(const Coverage& cov, const Curve& curve) {
    std::vector<std::string> gaps;
    // Maps 1 and 2 together show everything started by their last level.
    MapStats local;
    // A map without files has no entry, and looking it up with find leaves the const Coverage as
    // it is. The other map's figures then stand alone.
    for (int map : {1, 2}) {
        auto it = cov.maps.find(map);
        if (it == cov.maps.end()) continue;
        for (auto& [k, v] : it->second.byMode) local.byMode[k] += v;
        for (auto& [k, v] : it->second.levelsByType) local.levelsByType[k] += v;
        for (auto& [k, v] : it->second.locks) local.locks[k] += v;
        local.ropeLevels += it->second.ropeLevels;
        local.ladderLevels += it->second.ladderLevels;
        local.ballLevels += it->second.ballLevels;
    }
    // Count creates a key when it first meets a case, so a missing key means the case never
    // occurred. The size rule for locks of 1 and 5 applies just where allLockSizes is set.
    auto need = [&](const MapStats& m, const std::string& where, bool allLockSizes, int lastLevel) {
        for (int t : TypesDue(curve, lastLevel))
            if (!m.levelsByType.count(t)) gaps.push_back(where + ": no level with card type " + std::to_string(t));
        for (int mode = 0; mode < 4; ++mode)
            if (!m.byMode.count(mode)) gaps.push_back(where + ": no " + ModeName(mode) + " level");
        for (int k = 0; k < 3; ++k) {
            bool any = false;
            // Searching backwards from position 0 is a prefix test, so "Rank x3" counts as a rank
            // lock whatever its size.
            for (auto& [key, n] : m.locks) any = any || key.rfind(KindName(k), 0) == 0;
            if (!any) gaps.push_back(where + ": no " + std::string(KindName(k)) + " lock");
            if (allLockSizes)
                for (int size : {1, 5})
                    if (!m.locks.count(std::string(KindName(k)) + " x" + std::to_string(size)))
                        gaps.push_back(where + ": no " + std::string(KindName(k)) + " lock of " + std::to_string(size) + " small locks");
        }
        if (!m.ropeLevels) gaps.push_back(where + ": no rope");
        if (!m.ladderLevels) gaps.push_back(where + ": no ladder");
        if (!m.ballLevels) gaps.push_back(where + ": no ball basket");
    };
    if (cov.maps.count(1) || cov.maps.count(2)) need(local, "maps 1-2", false, LastLevelOf(2));
    for (auto& [map, m] : cov.maps) {
        if (map < 3) continue;
        need(m, "map " + std::to_string(map), true, LastLevelOf(map));
    }
    std::vector<const MapStats*> all;
    for (auto& [map, m] : cov.maps) all.push_back(&m);
    for (auto& [field, m] : cov.fields) all.push_back(&m);
    for (const MapStats* m : all)
        for (auto& miss : m->misses) {
            // AddVerdicts stores the verdict before it lists the name as a miss, so at() finds it.
            const Verdict& v = cov.verdicts.at(miss);
            char buf[200];
            // A long name or reason is cut to fit the buffer.
            std::snprintf(buf, sizeof buf, "%s: win share %.3f outside %.3f..%.3f%s%s", miss.c_str(), v.share, v.target,
                          v.target + curve.tolerance, v.reason.empty() ? "" : ": ", v.reason.c_str());
            gaps.push_back(buf);
        }
    return gaps;
}

std::string ReportText(const Coverage& cov, const Curve& curve) {
    std::string out;
    char buf[512];
    for (auto& [map, m] : cov.maps) {
        std::snprintf(buf, sizeof buf, "map %d: %d level files\n", map, m.levels);
        out += buf;
        out += "  modes:";
        for (auto& [mode, n] : m.byMode) out += std::string(" ") + ModeName(mode) + " " + std::to_string(n);
        out += "\n  card types (levels/cards):";
        for (auto& [t, n] : m.levelsByType) out += " " + std::to_string(t) + ":" + std::to_string(n) + "/" + std::to_string(m.cardsByType.at(t));
        out += "\n  locks:";
        for (auto& [k, n] : m.locks) out += " " + k + " " + std::to_string(n) + ";";
        std::snprintf(buf, sizeof buf, "\n  ropes %d levels, ladders %d, ball baskets %d\n", m.ropeLevels, m.ladderLevels, m.ballLevels);
        out += buf;
        if (m.verdicts) {
            std::snprintf(buf, sizeof buf,
                          "  solver: %d/%d within target..target+%.2f; share minus target %+.3f..%+.3f; mean share %.3f (target %.3f)\n",
                          m.verdictsOk, m.verdicts, curve.tolerance, m.worstMargin, m.bestMargin, m.meanShare, m.meanTarget);
            out += buf;
            for (auto& miss : m.misses) out += "    outside: " + miss + "\n";
        }
    }
    return out;
}

std::string CoverageJson(const Coverage& cov) {
    // The ordered type keeps insertion order, so map 2 stays before map 10; sorting the text keys
    // would swap them.
    nlohmann::ordered_json j;
    for (auto& [map, m] : cov.maps) {
        nlohmann::ordered_json jm;
        jm["levels"] = m.levels;
        for (auto& [mode, n] : m.byMode) jm["modes"][ModeName(mode)] = n;
        for (auto& [t, n] : m.levelsByType) jm["levelsByType"][std::to_string(t)] = n;
        for (auto& [t, n] : m.cardsByType) jm["cardsByType"][std::to_string(t)] = n;
        for (auto& [k, n] : m.locks) jm["locks"][k] = n;
        jm["ropeLevels"] = m.ropeLevels;
        jm["ladderLevels"] = m.ladderLevels;
        jm["ballLevels"] = m.ballLevels;
        j["maps"][std::to_string(map)] = jm;
    }
    // Fertile fields: levels by mode and the solver's win shares per field.
    for (auto& [field, m] : cov.fields) {
        nlohmann::ordered_json jf;
        jf["levels"] = m.levels;
        for (auto& [mode, n] : m.byMode) jf["modes"][ModeName(mode)] = n;
        for (auto& [t, n] : m.levelsByType) jf["levelsByType"][std::to_string(t)] = n;
        char mean[32], target[32];
        std::snprintf(mean, sizeof mean, "%.4f", m.meanShare);
        std::snprintf(target, sizeof target, "%.4f", m.meanTarget);
        jf["verdicts"] = m.verdicts;
        jf["withinBand"] = m.verdictsOk;
        // Going through text rounds to four decimals, so 0.123456 is written as 0.1235 and not as
        // a long tail of digits.
        jf["meanShare"] = std::stod(mean);
        jf["meanTarget"] = std::stod(target);
        j["fields"][std::to_string(field)] = jf;
    }
    // Starting from an object makes an empty verdict list come out as {} and not null.
    nlohmann::ordered_json jv = nlohmann::ordered_json::object();
    for (auto& [name, v] : cov.verdicts) {
        char share[32], target[32];
        std::snprintf(share, sizeof share, "%.4f", v.share);
        std::snprintf(target, sizeof target, "%.4f", v.target);
        jv[name] = {{"map", v.map}, {"target", std::stod(target)}, {"share", std::stod(share)}, {"stock", v.stock},
                    {"attempts", v.attempts}, {"ok", v.ok}};
        // Field and reason are left out when unset; ParseVerdicts fills in 0 and an empty text for
        // them.
        if (v.field > 0) jv[name]["field"] = v.field;
        if (!v.reason.empty()) jv[name]["reason"] = v.reason;
    }
    j["verdicts"] = jv;
    return j.dump(1) + "\n";
}

bool ParseVerdicts(const std::string& text, std::vector<Verdict>& out, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which is
    // tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "coverage: not a JSON object";
        return false;
    }
    out.clear();
    try {
        // A file without verdicts is valid and leaves out empty.
        if (!j.contains("verdicts")) return true;
        for (auto& [name, v] : j["verdicts"].items()) {
            Verdict d;
            d.name = name;
            d.map = v.at("map").get<int>();
            d.field = v.value("field", 0);
            d.target = v.at("target").get<double>();
            d.share = v.at("share").get<double>();
            d.stock = v.at("stock").get<int>();
            d.attempts = v.at("attempts").get<int>();
            d.ok = v.at("ok").get<bool>();
            d.reason = v.value("reason", "");
            out.push_back(d);
        }
    } catch (const std::exception& e) {
        // A missing key or a wrong type lands here. Entries read before it remain in out, so
        // callers have to go by the return value.
        error = std::string("coverage: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace levelgen
