#pragma once
// The daily and weekly missions and the pass season.
#include "engine/containers/Dictionary.h"

namespace game {

class MissionManager {
public:
    // Mission id to progress.
    static inline eng::Dictionary<int, int> dailyMissions;
    static inline eng::Dictionary<int, int> weeklyMissions;

    // Saves empty mission tables when the file has none, then reads them.
    static void InitMissionData();
    // Saves the mission tables with the pass points and grade.
    static void SaveMissionData();
};

}  // namespace game
