#include "game/events/MissionManager.h"

#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"

namespace game {

void MissionManager::InitMissionData() {
    DataFile::SaveIfAbsent("dailyMissions", eng::Dictionary<int, int>{});
    DataFile::SaveIfAbsent("weeklyMissions", eng::Dictionary<int, int>{});
    dailyMissions = DataFile::Load<eng::Dictionary<int, int>>("dailyMissions");
    weeklyMissions = DataFile::Load<eng::Dictionary<int, int>>("weeklyMissions");
}

void MissionManager::SaveMissionData() {
    auto* player = PlayerInfo::GetInstance();
    DataFile::Save("dailyMissions", dailyMissions);
    DataFile::Save("weeklyMissions", weeklyMissions);
    DataFile::Save("ptsCount", player->ptsCount);
    DataFile::Save("passGrade", player->passGrade);
}

int64_t MissionManager::TotalSecondDifference(eng::DateTime pre, eng::DateTime last) {
    // Tick counts of two dates differ by far less than the int64 range; the
    // seconds saturate anyway so no span can wrap.
    const int64_t seconds = (last - pre).Ticks() / eng::TimeSpan::TicksPerSecond;
    return seconds == INT64_MAX ? seconds : seconds + 1;
}

}  // namespace game
