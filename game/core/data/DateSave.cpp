/*
 * Writes the player's state to the save file when the app is paused or quits. SaveDate copies the
 * existing file to the backup path before its first write, so the backup holds the state of the
 * previous save. The leave time, tasks, money, player record, level lists and version then follow.
 * Resuming saves nothing and only passes the end of the pause to CropManager.
 */
#include <cstdlib>
#include <exception>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/RubyRush.h"
#include "game/farm/CropManager.h"
#include "game/services/ToolkitManager.h"
#include "game/services/UpdatePushPanel.h"

namespace game {

void Date::SaveDate() {
    // Probe: a save whose coins cannot be read must not overwrite a good backup.
    bool readable = true;
    try {
        (void)DataFile::Load<int>("money");
    } catch (const std::exception& e) {
        // A failed probe skips only the copy; the save below still runs and writes money anew.
        readable = false;
        eng::Log::Warning(std::string("Backup kept: ") + e.what());
    }
    if (readable && !configs::backUpPath.empty()) eng::SaveFile::CopyFile(dataPath, configs::backUpPath, true);

    LeaveGameTimeSave();
    TaskDate->SaveTaskDate();
    DataFile::Save("money", playerInfo->money);
    playerInfo->SavePlayerInfo();
    levelDate->SaveLevelDate();
    levelDate->SaveFF_LevelData();
    Version_Previous(eng::Application::Version());
    VersionCode = ToolkitManager::GetVersionCode();
    DataFile::Save("VersionCode", VersionCode);
    if (!UpdatePushPanel::isUpdateBtnClick) UpdateBtnVersion(0);
    RubyRush::SaveData();
}

void Date::LeaveGameTimeSave() {
    const eng::DateTime now = eng::Clock::Now();
    leaveGameTime = now;
    // The seconds left of the day of leaving, up to its 23:59:59.
    const eng::DateTime endOfDay = now.Date() + eng::TimeSpan(23, 59, 59);
    // Leaving at 22:00:00 stores 7199. In the day's last fraction of a second the difference drops
    // below zero, and llabs keeps the count from turning negative.
    LeaveGameSecondCount(static_cast<int>(std::llabs(eng::WholeSeconds(endOfDay - now))));
    DataFile::Save("leaveGameSecondCount", leaveGameSecondCount);
    DataFile::Save("leaveGameTime", leaveGameTime);
}

void Date::OnApplicationPause(bool paused) {
    if (!loadOnAwake) return;
    auto* crops = CropManager::GetInstance();
    if (paused) {
        crops->pauseTimeStart = eng::Clock::Now().Ticks();
        SaveDate();
    } else {
        crops->pauseTimeEnd = eng::Clock::Now().Ticks();
        // Raised only on resume, once the end tick is stored, so the flag never announces a pause
        // without its end.
        crops->isPauseTime = true;
    }
}

void Date::OnApplicationQuit() {
    if (loadOnAwake) SaveDate();
}

}  // namespace game
