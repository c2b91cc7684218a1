/*
 * Leaves a save file with bytes in it alone; otherwise, also when looking at it throws, the backup
 * is restored if one exists. The error is logged and does not stop the restore.
 */
#include "game/core/data/CheckData.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/save/SaveFile.h"
#include "game/core/data/Date.h"

namespace game {

void CheckData::Check() {
    try {
        if (eng::fs::Exists(Date::dataPath) && eng::fs::Size(Date::dataPath) > 0) return;
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
    }
    if (eng::fs::Exists(eng::SaveFile::BackupPath(Date::dataPath))) {
        eng::Log::Info("RestoreBackup");
        RestoreBackup();
    }
}

void CheckData::RestoreBackup() { eng::SaveFile::RestoreBackup(Date::dataPath); }

}  // namespace game
