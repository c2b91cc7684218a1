#pragma once
// One generated level file: plan, layout, types and extras, then the stock:
// the solver plays many seeded deals and handCardCount becomes the smallest
// stock in the curve's range whose win share reaches the level's target.
// A board that misses the target's tolerance band is drawn again.
#include <string>

#include "tools/levelgen/Curve.h"
#include "tools/levelgen/Level.h"
#include "tools/levelgen/Pins.h"
#include "tools/levelgen/Plan.h"

namespace levelgen {

struct Verdict {
    std::string name;
    int map = 0;        // 0 for fertile-field files
    int field = 0;      // fertile-field files: their field
    double target = 0;
    double share = 0;   // win share at the chosen stock
    int stock = 0;
    int attempts = 0;   // boards drawn
    bool ok = false;
    std::string reason; // why it failed
};

struct Generated {
    Level level;
    std::string text;
    Verdict verdict;
};

Generated GenerateFile(const Curve& curve, const Pins& pins, const Plan& plan);

// Win share of a finished level with `stock` stock cards over the curve's deals.
double MeasureShare(const Curve& curve, const Level& level, const std::string& name, int stock);

}  // namespace levelgen
