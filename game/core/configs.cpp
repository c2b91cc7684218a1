/*
 * Prepares the game's start: it works out where the save and its backup live, loads the crop table
 * and the manifest, and settles which copy of the save is used. Awake runs these steps in a fixed
 * order, since the save check needs the paths and the per-map state needs the manifest's map
 * count. The results sit in static members, so they outlive the component and are read without an
 * instance. When the files directory cannot be resolved, Awake ends before the save is touched and
 * Start does nothing.
 */
#include "game/core/configs.h"

#include <exception>

#include "engine/android/JavaClass.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/io/Path.h"
#include "engine/json/Json.h"
#include "engine/save/SaveFile.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/services/LoadTimeTest.h"

namespace game {

namespace {

// The open-level count stored in a save file; -99 when the list cannot be read.
int StoredProgress(const std::string& file) {
    try {
        // A readable list counts at least 1, so the -99 of a failed read ranks below every
        // readable file and below the -1 that SaveDataCheck uses for a missing save.
        auto list = eng::SaveFile::Load<eng::List<int>>("levelStarMark", file);
        return configs::GetOpenLevelCount(&list);
    } catch (const std::exception& e) {
        eng::Log::Warning("levelStarMark of '" + file + "' unreadable: " + e.what());
        return -99;
    }
}

// The Android files directory through the activity; "" when it cannot be had.
std::string AndroidFilesDir() {
    namespace android = eng::android;
    try {
        auto activity = android::JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
        auto dir = activity.Call<android::JavaObject>("getFilesDir");
        return dir.Call<std::string>("getAbsolutePath");
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("getFilesDir failed: ") + e.what());
        return {};
    }
}

}  // namespace

bool configs::GetDataPath() {
    std::string dir = AndroidFilesDir();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) {
        // The paths are static and could still hold values from an earlier run, so all three are
        // emptied; Start tests dataPath for this.
        filePath.clear();
        backUpPath.clear();
        dataPath.clear();
        return false;
    }
    filePath = dir;
    backUpPath = eng::Application::PersistentDataPath() + "/BackUps" + eng::SaveFile::Extension;
    dataPath = filePath + "/SaveData" + eng::SaveFile::Extension;
    return true;
}

void configs::GetCropConfig() {
    auto asset = eng::Resources::Load<eng::TextAsset>("cropConfig");
    // Without the asset cropConfig stays as it was; while its boundary list is empty, GetMapNum
    // answers 1 for every level.
    if (!asset) return;
    std::string error;
    if (!eng::json::FromJson(asset->Text(), cropConfig, &error)) eng::Log::Error("cropConfig unreadable: " + error);
}

void configs::Awake() {
    _instance = eng::Ref<configs>(this);
    startUpStopped = false;
    // The result is only acted on after the two config loads, because neither of them needs the
    // files directory.
    const bool resolved = GetDataPath();
    GetCropConfig();
    GetFilesConfig();
    LoadTimeTest::RecordTimePoint("GetFilesConfig Complete");
    if (!resolved) {
        // Without the files directory every key would go to a wrong file.
        startUpStopped = true;
        eng::Log::Error("The files directory could not be resolved: start-up stops before the save-file check");
        return;
    }
    SaveDataCheck();
    LoadTimeTest::RecordTimePoint("SaveData Check Complete");
    LoadAssetBundle::GetInstance()->InitIsDownloadSceneResourse(filesConfig.scenes_count);
    eng::Screen::SetAutorotate(eng::ScreenOrientation::LandscapeLeft, true);
    eng::Screen::SetAutorotate(eng::ScreenOrientation::LandscapeRight, true);
    eng::Screen::SetAutorotate(eng::ScreenOrientation::Portrait, false);
    eng::Screen::SetAutorotate(eng::ScreenOrientation::PortraitUpsideDown, false);
}

void configs::Start() {
    if (startUpStopped || dataPath.empty()) return;
    // "0" stands for a missing key and for an unreadable save alike, so in both cases no sync is
    // started.
    std::string previous = "0";
    try {
        previous = eng::SaveFile::Load<std::string>("version_Previous", "0", dataPath);
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("version_Previous unreadable: ") + e.what());
    }
    if (previous != "0") StartRoutine(CheckFileConfig());
}

void configs::OnDestroy() {
    // A newer instance may already have registered itself, and its registration must survive the
    // end of this one.
    if (_instance.Get() == this) _instance.Reset();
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

    // A missing save counts -1 and an unreadable one -99, so a readable backup replaces either.
    // With 12 open levels in the backup, a save with 11 is replaced and one with 12 is kept.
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
    // The marks {3, 0, -1} give 2, while an empty list or one with only negative marks gives 1,
    // since the first level is open from the start.
    return n < 1 ? 1 : n;
}

}  // namespace game
