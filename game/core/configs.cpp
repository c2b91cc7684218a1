#include "game/core/configs.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Path.h"
#include "engine/save/SaveFile.h"
#include "game/core/data/Date.h"

namespace game {

namespace {

// The open-level count stored in a save file; -99 when the list cannot be read.
int StoredProgress(const std::string& file) {
    try {
        auto list = eng::SaveFile::Load<eng::List<int>>("levelStarMark", file);
        return configs::GetOpenLevelCount(&list);
    } catch (const std::exception& e) {
        eng::Log::Warning("levelStarMark of '" + file + "' unreadable: " + e.what());
        return -99;
    }
}

}  // namespace

void configs::GetDataPath() {
    filePath = eng::Application::FilesPath();
    backUpPath = eng::Application::PersistentDataPath() + "/BackUps" + eng::SaveFile::Extension;
    dataPath = filePath + "/SaveData" + eng::SaveFile::Extension;
}

void configs::SaveDataCheck() {
    const std::string oldSave = "SaveData" + eng::SaveFile::Extension;
    try {
        if (!eng::SaveFile::FileExists(oldSave)) {
            eng::Log::Info("Persistent SaveData not found");
        } else if (eng::SaveFile::FileExists(backUpPath)) {
            eng::SaveFile::DeleteFile(oldSave);
            eng::Log::Info("Persistent SaveData deleted: a backup exists");
        } else {
            Date::ChangeFileName(eng::SaveFile::ResolvePath(oldSave), "BackUps" + eng::SaveFile::Extension);
            eng::Log::Info("Persistent SaveData became the backup");
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Old SaveData check failed: ") + e.what());
    }

    const int saveProgress = eng::SaveFile::FileExists(dataPath) ? StoredProgress(dataPath) : -1;
    if (!eng::SaveFile::FileExists(backUpPath)) return;
    const int backupProgress = StoredProgress(backUpPath);
    if (backupProgress < 0) return;
    if (saveProgress < backupProgress) {
        eng::Log::Info("The backup holds more progress than the save: restoring it");
        Date::CopyToFile(backUpPath, filePath, "SaveData" + eng::SaveFile::Extension);
    }
}

int configs::GetOpenLevelCount(const eng::List<int>* list) {
    if (!list) return -1;
    int n = 0;
    for (int v : *list)
        if (v >= 0) ++n;
    return n < 1 ? 1 : n;
}

}  // namespace game
