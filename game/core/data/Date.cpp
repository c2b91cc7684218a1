/*
 * Brings the save file into memory when the hub wakes and keeps the loaded settings. Awake
 * registers the hub, connects the three records, sets the file path and then runs a guarded load:
 * InitData writes missing keys, LoadDate reads them. If that throws, it is tried again from the
 * backup and finally with a new file. The records share one file through DataFile, so the path
 * must be set before any key is touched. The rest are version, map and day calculations and file
 * helpers.
 */
#include "game/core/data/Date.h"

#include <cctype>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/time/Clock.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/services/LoadTimeTest.h"
#include "game/services/ToolkitManager.h"

namespace game {

eng::Ref<Date> Date::instance;

Date* Date::GetInstance() {
    // The false becomes loadOnAwake, so Awake registers this hub and returns before it reads any
    // file.
    if (!instance) instance = eng::GameObject::Create("Date")->AddComponent<Date>(false);
    return instance.Get();
}

void Date::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the registered hub.
    if (instance == this) instance.Reset();
}

// Fills only the empty references, so it can be called repeatedly; InitData and LoadDate do so to
// work on a hub whose Awake stopped early.
void Date::WireRecords() {
    if (!playerInfo) playerInfo = PlayerInfo::GetInstance();
    if (!levelDate) levelDate = LevelDate::GetInstance();
    if (!TaskDate) TaskDate = game::TaskDate::GetInstance();
}

void Date::Awake() {
    if (instance && instance != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    instance = this;
    if (!loadOnAwake) return;
    eng::DontDestroyOnLoad(GetGameObject());
    WireRecords();
    // Must come before the repair and the load, because DataFile takes its path from here at each
    // access.
    if (!configs::dataPath.empty()) dataPath = configs::dataPath;
    LevelDate::GetConfig();
    RestoreBrokenDataOf2310x();
    GuardedLoad();
    levelDate->InitLevelIsOpen();
}

// A save last written by 2.31.0 or 2.31.1 is replaced by the data those
// versions set aside as "BrokenData".
void Date::RestoreBrokenDataOf2310x() {
    const std::string broken = "BrokenData" + eng::SaveFile::Extension;
    try {
        // A file without this key has no version to judge, and the normal load takes over. A
        // damaged file throws instead, which is caught below and left to GuardedLoad.
        if (!DataFile::Has("version_Previous")) return;
        const float version = VersionToFloat(DataFile::Load<std::string>("version_Previous"));
        if ((version != 23100 && version != 23101) || !eng::SaveFile::FileExists(broken)) return;
        // Replace the save in one step, then drop the source.
        eng::SaveFile::CopyFile(broken, dataPath, true);
        eng::SaveFile::DeleteFile(broken);
        eng::Log::Info("BrokenData restored over the save of version " + std::to_string(static_cast<int>(version)));
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("Version check skipped: ") + e.what());
    }
}

// The order matters: LoadSettingDate reads version_Previous without a default and would throw on a
// new file if InitData had not written it.
void Date::InitAndLoad() {
    InitData();
    LoadDate();
}

// Init and load; on failure the backup replaces the save; on a second failure
// the backup is set aside as "BrokenData" and the player starts anew.
void Date::GuardedLoad() {
    const std::string saveName = eng::fs::GetFileName(dataPath);
    try {
        InitAndLoad();
        return;
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
    }
    try {
        // CopyToFile returns quietly when the backup is missing, in which case the second attempt
        // runs on the same save.
        CopyToFile(configs::backUpPath, configs::filePath, saveName);
        InitAndLoad();
        return;
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
    }
    try {
        CopyToFile(configs::backUpPath, eng::SaveFile::PersistentFolder(), "BrokenData" + eng::SaveFile::Extension);
        // The backup goes only after its copy was made; if the copy throws, both the backup and
        // the save stay in place.
        if (!configs::backUpPath.empty()) eng::SaveFile::DeleteFile(configs::backUpPath);
        eng::SaveFile::DeleteFile(dataPath);
        // The failed attempts may have filled some fields. InitData writes leaveGameTime from
        // memory, so old values would otherwise end up in the new file.
        ResetFields();
        InitAndLoad();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Cannot start a new save file: ") + e.what());
    }
}

void Date::ResetFields() {
    leaveGameTime = eng::DateTime::MinValue;
    needFixd = false;
    levelDate->ResetFields();
    playerInfo->ResetFields();
    TaskDate->ResetFields();
}

void Date::InitData() {
    WireRecords();
    // "0" marks a save with no earlier version; LoadDate tests for it before it treats a player as
    // coming from an old one.
    DataFile::SaveIfAbsent("version_Previous", std::string("0"));
    DataFile::SaveIfAbsent("leaveGameTime", leaveGameTime);
    levelDate->InitLevelData();
    LoadTimeTest::RecordTimePoint("InitData-LevelData Complete");
    playerInfo->PlayerInfoDataInit();
    LoadTimeTest::RecordTimePoint("InitData-PlayerInfoData Complete");
    TaskDate->InitTaskData();
    LoadTimeTest::RecordTimePoint("InitData-TaskData Complete");
    MissionManager::InitMissionData();
}

void Date::LoadDate() {
    WireRecords();
    playerInfo->LoadPlayerInfo();
    levelDate->LoadLevelDate();
    // Tested after both records are loaded and then cleared, so that one load does the repair
    // once.
    if (needFixd) {
        playerInfo->FixData(false);
        needFixd = false;
    }
    // Needs the level record loaded first, since it derives mapNum from lastLevel. The map check
    // below then uses that mapNum.
    LoadSettingDate();
    TaskDate->TaskDataLoad();

    // A map whose files are missing puts the player back on the last level of map 1.
    if (!LoadAssetBundle::GetInstance()->IsAimSceneFilesCache(mapNum)) {
        mapNum = 1;
        levelDate->LastLevel(190);
    }

    // The value is decided only while it is still -1. A version code of 21800 with a previous
    // version other than "0" and a bought pass gives 0; the same player without the pass gets 1.
    if (playerInfo->IsPassRewardAdjustment() == -1) {
        const bool fromOldVersion = VersionCode <= 21899 && version_Previous != "0";
        playerInfo->IsPassRewardAdjustment(fromOldVersion && playerInfo->isBuyPass ? 0 : 1);
    }

    // A total of 0 is filled from the level record. The newest open level is left out, so 12 open
    // levels give 11.
    if (playerInfo->_farmTotalCount == 0) playerInfo->FarmTotalCount(levelDate->OpenLevelCount() - 1);
    if (playerInfo->_fFTotalCount == 0) playerInfo->FFTotalCount(levelDate->FFCompletedCount());
}

void Date::LoadSettingDate() {
    isBgMusicMute = DataFile::Load<bool>("isBgMusicMute", false);
    isSoundMute = DataFile::Load<bool>("isSoundMute", false);
    isNotification = DataFile::Load<bool>("isNotification", true);
    isFirstPurChase = DataFile::Load<bool>("isFirstPurChase", false);
    leaveGameSecondCount = DataFile::Load<int>("leaveGameSecondCount", 0);
    leaveGameTime = DataFile::Load<eng::DateTime>("leaveGameTime", leaveGameTime);
    // Has no default on purpose of the test: without the key the field keeps its value.
    if (DataFile::Has("fristInGameTime")) fristInGameTime = DataFile::Load<eng::DateTime>("fristInGameTime");
    version_Previous = DataFile::Load<std::string>("version_Previous");
    firstInVersion = DataFile::Load<int>("firstInVersion", ToolkitManager::GetVersionCode());
    // The default comes from the line that read version_Previous, so that line must stay ahead.
    // Without a saved code, "2.18.5" gives 21805.
    VersionCode = DataFile::Load<int>("VersionCode", static_cast<int>(VersionToFloat(version_Previous)));
    updateBtnVersion = DataFile::Load<int>("updateBtnVersion", 0);
    isFirstTimeLoginFB = DataFile::Load<bool>("isFirstTimeLoginFB", true);

    // Moves the old yes/no key to the numbered one. A true value is saved as login 1, and the old
    // key is deleted so that later loads take the other branch.
    if (DataFile::Has("isLogin")) {
        isLogin = DataFile::Load<bool>("isLogin", false);
        if (isLogin) Login(1);
        DataFile::Delete("isLogin");
    } else {
        login = DataFile::Load<int>("login", 0);
    }
    if (DataFile::Has("isFirstTimeLoginFB")) {
        isFirstTimeLoginFB = DataFile::Load<bool>("isFirstTimeLoginFB", false);
        if (isFirstTimeLoginFB) IsFirstTimeLogin(1);
        DataFile::Delete("isFirstTimeLoginFB");
    } else {
        isFirstTimeLogin = DataFile::Load<int>("isFirstTimeLogin", 0);
    }

    mapNum = GetMapNum(levelDate->lastLevel);
    comebackAllCount = DataFile::Load<int>("comebackAllCount", 0);
    comebackCount = DataFile::Load<int>("comebackCount", 0);
    comebackTime = DataFile::Load<eng::DateTime>("comebackTime", eng::DateTime::MinValue);
}

// Entry 14 exists only from 15 entries on, so the count is tested before the access.
bool Date::isCanWatchAd() const {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return marks.Count() > 14 && marks[14] >= 0;
}

// A player who left at 22:00:00 had 7199 seconds to 23:59:59. At that second the test is still
// false; at midnight 7200 exceeds 7199 and it turns true.
bool Date::IsNewDaySinceLeave() const {
    return eng::WholeSeconds(eng::Clock::Now() - leaveGameTime) > leaveGameSecondCount;
}

bool Date::NewDaySinceLeave(const std::string& consumer) {
    if (!IsNewDaySinceLeave()) return false;
    eng::DateTime handled;
    // The remembered leave time is compared, not a plain flag, so a newly saved leave time lets
    // the consumer run again.
    if (newDayHandled.TryGetValue(consumer, handled) && handled == leaveGameTime) return false;
    newDayHandled.Set(consumer, leaveGameTime);
    return true;
}

void Date::SetVersionCodeForTest() {
    VersionCode = 21000;
    DataFile::Save("VersionCode", VersionCode);
}

float Date::VersionToFloat(const std::string& ver) {
    if (ver == "0") return 0;
    std::string parts[3];
    int count = 0;
    size_t start = 0;
    for (;;) {
        const size_t dot = ver.find('.', start);
        // Tested before the store below, because a fourth part would be written past the end of
        // the array.
        if (count == 3) return 0;
        parts[count++] = ver.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (count != 3) return 0;
    // Padding keeps the parts from running together: "2.5.7" becomes 2, 05, 07 and so 20507. The
    // first part is left as it is.
    for (int i = 1; i < 3; ++i)
        if (parts[i].size() <= 1) parts[i] = "0" + parts[i];
    const std::string joined = parts[0] + parts[1] + parts[2];
    // Nine digits fit even a 32-bit long, so stol cannot overflow. The digit check that follows
    // keeps out letters and signs.
    if (joined.empty() || joined.size() > 9) return 0;
    for (char c : joined)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return static_cast<float>(std::stol(joined));
}

// Takes the first map whose last level is not below the given one, so the list must ascend. With a
// first entry of 190, level 190 is in map 1 and 191 in a later one; a level past the final entry
// gives the count plus one.
int Date::GetMapNum(int levelId) const {
    if (levelId == -1) levelId = LevelDate::GetInstance()->OpenLevelCount();
    const auto& last = configs::cropConfig.mapLastCropHarvestLevel;
    for (int i = 0; i < last.Count(); ++i)
        if (last[i] >= levelId) return i + 1;
    return last.Count() + 1;
}

int Date::GetTimeFromFristToNow() const { return (eng::Clock::Now() - fristInGameTime).Days(); }

// ---------------------------------------------------------------- file helpers

void Date::CopyToFile(const std::string& sourceName, const std::string& folderPath, const std::string& newName) {
    // GuardedLoad relies on this quiet return for a player who has no backup yet.
    if (sourceName.empty() || !eng::fs::Exists(sourceName)) return;
    if (!eng::fs::DirExists(folderPath)) eng::fs::CreateDir(folderPath);
    const std::string target =
        eng::fs::Combine(folderPath, newName.empty() ? eng::fs::GetFileName(sourceName) : newName);
    // The target is replaced in one step, so no moment exists without it.
    eng::SaveFile::CopyFile(sourceName, target, true);
}

bool Date::ChangeFileName(const std::string& filePath, const std::string& newName) {
    if (!eng::fs::Exists(filePath)) {
        eng::Log::Info("ChangeNameFailed: File not found");
        return false;
    }
    eng::SaveFile::RenameFile(filePath, newName);
    return true;
}

void Date::MoveFile(const std::string& sourceName, const std::string& folderPath, const std::string& newName) {
    if (sourceName.empty() || !eng::fs::Exists(sourceName)) return;
    if (!eng::fs::DirExists(folderPath)) eng::fs::CreateDir(folderPath);
    const std::string target =
        eng::fs::Combine(folderPath, newName.empty() ? eng::fs::GetFileName(sourceName) : newName);
    if (eng::fs::Exists(target)) {
        eng::Log::Info("Move Failed. Target path has this file");
        return;
    }
    eng::SaveFile::MoveFile(sourceName, target);
}

// Without a save file an earlier copy is left as it is. The copy has the name that ReadStarMarks
// uses as its second source.
void Date::CreateBackup() {
    if (eng::SaveFile::FileExists(dataPath))
        eng::SaveFile::CopyFile(dataPath, "SaveData" + eng::SaveFile::Extension, true);
}

// Fills in a missing save and does not replace one. While dataPath is still the default name, the
// two tests exclude each other and nothing is copied.
void Date::CopySaveData() {
    if (eng::SaveFile::FileExists(eng::SaveFile::DefaultFile) && !eng::SaveFile::FileExists(dataPath))
        eng::SaveFile::CopyFile(eng::SaveFile::DefaultFile, dataPath, false);
}

}  // namespace game
