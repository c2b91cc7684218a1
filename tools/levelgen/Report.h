#pragma once
// What a set of level files holds, per map: levels by mode and by card type,
// locks by kind and size, ropes, ladders and ball levels, and the solver's
// verdicts. The coverage rules say what every map must show.
#include <map>
#include <string>
#include <vector>

#include "tools/levelgen/Curve.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Level.h"

namespace levelgen {

struct MapStats {
    int levels = 0;
    std::map<int, int> byMode;      // gameModel -> levels
    std::map<int, int> levelsByType;  // card type -> levels holding it
    std::map<int, int> cardsByType;   // card type -> cards
    std::map<std::string, int> locks;  // "Suit x1" ... -> locks
    int ropeLevels = 0, ladderLevels = 0, ballLevels = 0;
    int verdicts = 0, verdictsOk = 0;
    double worstMargin = 1, bestMargin = -1, meanShare = 0, meanTarget = 0;
    std::vector<std::string> misses;  // levels outside their band
};

struct Coverage {
    std::map<int, MapStats> maps;
    std::map<int, MapStats> fields;  // fertile-field files, by field
    std::map<std::string, Verdict> verdicts;
};

// Adds one level file.
void Count(Coverage& cov, const std::string& name, const Level& level);
// Adds the verdicts and fills the per-map verdict figures.
void AddVerdicts(Coverage& cov, const std::vector<Verdict>& verdicts, const Curve& curve);

// Gaps in what the maps must show; empty when every rule holds.
std::vector<std::string> CoverageGaps(const Coverage& cov, const Curve& curve);

std::string ReportText(const Coverage& cov, const Curve& curve);

// coverage.json: counts per map and each generated level's verdict.
std::string CoverageJson(const Coverage& cov);
bool ParseVerdicts(const std::string& text, std::vector<Verdict>& out, std::string& error);

}  // namespace levelgen
