#pragma once
// Hand-written first-play files: only fixed values (type 1, type 8 with a
// rank, mirror cards that reflect them) and a complete stock list, so a deal
// never changes them. An exhaustive search proves each one can be won, and
// each holds the facts its tutorial relies on.
#include <string>
#include <vector>

#include "tools/levelgen/Level.h"

namespace levelgen {

std::vector<std::string> CheckHandmade(const Level& level, const std::string& name);

}  // namespace levelgen
