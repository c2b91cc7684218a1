#include "game/services/LoadTimeTest.h"

#include "engine/time/Clock.h"

namespace game {

void LoadTimeTest::RecordTimePoint(const std::string& name) { points[name] = eng::Clock::Now(); }

void LoadTimeTest::ClearAll() { points.clear(); }

}  // namespace game
