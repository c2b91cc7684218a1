#pragma once
// The daily and weekly missions and the pass season.
#include <cstdint>
#include <functional>

#include "engine/containers/Dictionary.h"
#include "engine/time/DateTime.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

// The play events missions count.
enum class MissionsType {
    get50Cards,
    get100A,
    get100J,
    get100Q,
    get100K,
    get25RedCards,
    get25BlackCards,
    get15DiamondCards,
    get15ClubCards,
    get15HeartCards,
    get15SpadeCards,
    get200DiamondCards,
    get200ClubCards,
    get200HeartCards,
    get200SpadeCards,
    fill7Streaks,
    fill50Streaks,
    win8Stars,
    get8BonusProgress,
    harvestTwice,
};

class MissionManager {
public:
    // Mission id to progress.
    static inline eng::Dictionary<int, int> dailyMissions;
    static inline eng::Dictionary<int, int> weeklyMissions;
    // Raised by play for each mission event; empty while no mission listens.
    static inline std::function<void(MissionsType)> missionValueChangeDelegare;
    // The pass missions are open (from level 76 on).
    static inline bool isOpen = false;
    // The pass panel's atlas.
    static inline eng::Ref<eng::SpriteAtlas> passAtlas;
    // Opens the pass missions; for now it only marks them open.
    static void MissionManagerInit() { isOpen = true; }

    // Saves empty mission tables when the file has none, then reads them.
    static void InitMissionData();
    // Saves the mission tables with the pass points and grade.
    static void SaveMissionData();
    // Whole seconds from pre to last, truncated, plus 1 (saturating).
    static int64_t TotalSecondDifference(eng::DateTime pre, eng::DateTime last);
};

}  // namespace game
