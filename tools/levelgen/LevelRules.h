#pragma once
// The level-file rules every authored and generated level keeps: the shape,
// ids and covers, types and their values, the start, ropes, modes, placement,
// balls, fertile-field targets and pins. One entry point checks a file's text.
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/Level.h"
#include "tools/levelgen/Pins.h"

namespace levelgen {

struct CheckOptions {
    bool fixture = false;          // test fixtures may use types 9 and 10
    const Pins* pins = nullptr;    // pins to hold, by file name
};

// Every rule the file breaks, one line each; empty when it keeps them all.
// The game's own parse-time checks run first, then the authoring rules.
std::vector<std::string> CheckLevelText(std::string_view text, const std::string& name, const CheckOptions& options);
// The authoring rules alone, for a level already read.
std::vector<std::string> CheckLevel(const Level& level, const std::string& name, const CheckOptions& options);

// Measures the rules use.
bool IsFree(const CardItem& c);
// Cards that lock and target re-valuing may take: not special, not double-rank.
bool IsRevaluable(const CardItem& c);
constexpr int MaxNormalWidth = 1700;
constexpr int MaxBallNormalWidth = 1300;
constexpr int MinRollWidth = 2200;
constexpr int MaxRollWidth = 6000;
constexpr int PanelMargin = 600;
constexpr int MinCardY = -160;
constexpr int MaxCardY = 360;
constexpr int MaxBalls = 6;

}  // namespace levelgen
