/*
 * Holds the level marks of the map and the fertile fields, fits them to the configured level
 * counts and decides which levels open next. GetConfig has to run first, since a LEVEL_COUNT still
 * at 0 would make InitLevelIsOpen cut the stored star list to nothing. InitLevelData then fits the
 * lists and saves them, and LoadLevelDate reads them back and applies the unlock rules. The
 * counting methods at the end stop at the first locked entry, so they rely on open levels forming
 * one run from the start.
 */
#include "game/core/data/LevelDate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/configs.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/farm/CropManager.h"

namespace game {

eng::Ref<LevelDate> LevelDate::instance;

LevelDate* LevelDate::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("LevelDate")->AddComponent<LevelDate>();
    return instance.Get();
}

void LevelDate::Awake() {
    // A second record removes its own object and returns before registering, so the first one
    // stays in use.
    if (instance && instance != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    instance = this;
    eng::DontDestroyOnLoad(GetGameObject());
}

void LevelDate::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the record still in use.
    if (instance == this) instance.Reset();
}

void LevelDate::LastLevel(int value) {
    lastLevel = value;
    DataFile::Save("lastLevel", lastLevel);
}

void LevelDate::RewardLevel(int value) {
    rewardLevel = value;
    DataFile::Save("rewardLevel", rewardLevel);
}

// SaveLevelDate leaves this key out, so a value put straight into the field is not stored by it.
void LevelDate::RewardType(int value) {
    rewardType = value;
    DataFile::Save("rewardType", rewardType);
}

int LevelDate::OpenLevelCount() const { return configs::GetOpenLevelCount(&levelStarMark); }

void LevelDate::GetConfig() {
    LEVEL_COUNT = configs::filesConfig.level_Count;
    FF_LEVEL_COUNT = configs::filesConfig.ff_level_Count;
}

// levelIndex counts from zero and must lie inside the list. The mark is replaced as given, so
// keeping the better of two results is up to the caller.
void LevelDate::SaveLevelInfo(int levelIndex, int starCount) {
    levelStarMark[levelIndex] = starCount;
    SaveLevelDateEveryLevel();
}

void LevelDate::SaveLevelDateEveryLevel() { DataFile::Save("levelStarMark", levelStarMark); }

void LevelDate::SaveLevelDate() {
    DataFile::Save("rewardLevel", rewardLevel);
    DataFile::Save("lastLevel", lastLevel);
    DataFile::Save("firstTry", firstTry);
    DataFile::Save("levelStarMark", levelStarMark);
}

void LevelDate::SaveFF_LevelData() { DataFile::Save("FF_LevelData", FF_LevelData); }

void LevelDate::InitLevelData() {
    InitLevelIsOpen();
    // LoadLevelDate reads this key without a fallback, so a new file gets it here; an existing
    // value stays.
    DataFile::SaveIfAbsent("lastLevel", lastLevel);
}

void LevelDate::InitLevelIsOpen() {
    const int L = LEVEL_COUNT;
    // A stored list that is present but empty is treated like a missing one.
    bool stored = DataFile::Has("levelStarMark");
    if (stored) {
        levelStarMark = DataFile::Load<eng::List<int>>("levelStarMark");
        stored = !levelStarMark.Empty();
    }
    if (stored) {
        const int n = OpenLevelCount();
        const int s = levelStarMark.Count();
        if (s < L) {
            // The game got more levels: open the one after the last won level, lock the new ones.
            const int a = levelStarMark[n - 1];
            // Every stored level is open, so there is no entry to unlock and one is appended. With
            // 50 stored, a won last level and L at 60, entry 50 becomes 0 and the loop below adds
            // nine locked ones.
            if (n == s) {
                if (a > 0) levelStarMark.Add(0);
            } else if (a > 0 && levelStarMark[n] < 0) {
                // The next level already has an entry: with 30 open levels out of 50 and entry 29
                // won, entry 30 turns from -1 to 0.
                levelStarMark[n] = 0;
            }
            while (levelStarMark.Count() < L) levelStarMark.Add(-1);
            SaveLevelDateEveryLevel();
        } else if (s > L) {
            // The game now has fewer levels: cut the list; the baskets are rebuilt at load.
            while (levelStarMark.Count() > L) levelStarMark.RemoveAt(levelStarMark.Count() - 1);
            if (!levelStarMark.Empty() && levelStarMark[0] == 0) levelStarMark[0] = 3;
            SaveLevelDateEveryLevel();
            Date::GetInstance()->needFixd = true;
        }
    } else {
        levelStarMark.Clear();
        for (int i = 0; i < L; ++i) levelStarMark.Add(-1);
        if (L > 0) levelStarMark[0] = 0;
        SaveLevelDateEveryLevel();
        if (DataFile::Has("levelIsOpen")) {
            levelIsOpen = DataFile::Load<eng::List<int>>("levelIsOpen");
            // Marks under this key overwrite the fresh ones index by index; levels beyond the
            // shorter list keep their fresh marks.
            for (int i = 0; i < levelIsOpen.Count() && i < L; ++i) levelStarMark[i] = levelIsOpen[i];
            SaveLevelDateEveryLevel();
        }
    }

    if (DataFile::Has("FF_LevelData")) {
        FF_LevelData = DataFile::Load<eng::List<int>>("FF_LevelData");
        while (FF_LevelData.Count() < FF_LEVEL_COUNT) FF_LevelData.Add(-1);
    } else {
        FF_LevelData.Clear();
        // Entries 0 to 4, the first five levels of field 1, start open.
        for (int i = 0; i < FF_LEVEL_COUNT; ++i) FF_LevelData.Add(i < 5 ? 0 : -1);
    }
    SaveFF_LevelData();
}

void LevelDate::LoadLevelDate() {
    lastLevel = DataFile::Load<int>("lastLevel");
    rewardLevel = DataFile::Load<int>("rewardLevel", 40);
    rewardType = DataFile::Load<int>("rewardType", 0);
    firstTry = DataFile::Load<bool>("firstTry", true);
    levelStarMark = DataFile::Load<eng::List<int>>("levelStarMark");
    FF_LevelData = DataFile::Load<eng::List<int>>("FF_LevelData");

    // Needs both lists loaded: it reads levelStarMark and changes FF_LevelData.
    OpenFFLevel();

    // From level 40 on, a won level whose next level stayed locked opens it.
    const int n = OpenLevelCount();
    // Entry n is the level after the n open ones. With 45 open and entry 44 at two stars, entry 45
    // becomes 0. The check against Count ends this at the last level.
    if (n >= 40 && n < levelStarMark.Count() && levelStarMark[n] == -1 && levelStarMark[n - 1] >= 1) {
        levelStarMark[n] = 0;
        SaveLevelDateEveryLevel();
    }

    // Runs after the unlock above, so a level opened there is counted: 45 open levels plus the new
    // one store 46.
    if (lastLevel == -1) LastLevel(OpenLevelCount());
}

void LevelDate::OpenFFLevel() {
    if (FF_LEVEL_COUNT < 15) return;
    const int cropTable = configs::cropConfig.CropKeys.Count();
    bool opened = false;
    // Only whole fields are walked: a count of 40 covers fields 1 and 2, as field 3 would need 45.
    for (int f = 1; 15 * f <= FF_LEVEL_COUNT; ++f) {
        // Field f opens with crop f + 2; the walk ends past the crop table.
        if (f + 2 >= cropTable) break;
        const int gate = CropManager::HarvestLevel(f + 2);
        // The harvest level serves as an index into levelStarMark. The first locked or
        // out-of-range gate ends the walk, so later fields are not looked at.
        if (gate < 0 || gate >= levelStarMark.Count() || levelStarMark[gate] < 0) break;
        const int first = 15 * (f - 1);
        // Only a field whose first entry is locked gets opened, which keeps marks already earned
        // when this runs again. Field 2 starts at entry 15 and opens 15 to 19.
        if (first < FF_LevelData.Count() && FF_LevelData[first] < 0) {
            for (int i = first; i < first + 5 && i < FF_LevelData.Count(); ++i) FF_LevelData[i] = 0;
            opened = true;
        }
    }
    if (opened) SaveFF_LevelData();
}

// Clears memory only; the saved lists stay until InitLevelIsOpen loads them or writes fresh ones.
void LevelDate::ResetFields() {
    lastLevel = 1;
    levelIsOpen.Clear();
    levelStarMark.Clear();
    FF_LevelData.Clear();
    firstTry = true;
}

int LevelDate::FFCompletedCount() const {
    int count = 0;
    for (int v : FF_LevelData) {
        // Marks 3, 0, 2, -1, 1 count as 2: the open 0 is skipped and nothing after the -1 is seen.
        if (v == -1) break;
        if (v != 0) ++count;
    }
    return count;
}

// True picks the map list, false the fertile fields. Marks 3, 2, 0, 1, -1 give three completed
// levels and 1 + 2 + 3 = 6 stars.
LevelDate::StatisticsData LevelDate::GetStatisticsData(bool farmLevel) const {
    const eng::List<int>& list = farmLevel ? levelStarMark : FF_LevelData;
    StatisticsData data;
    for (int v : list) {
        if (v == -1) break;
        if (v == 1) ++data.oneStarCount;
        if (v == 2) ++data.twoStarCount;
        if (v == 3) ++data.threeStarCount;
        if (v != 0) ++data.levelCompleted;
    }
    data.totalStar = data.oneStarCount + 2 * data.twoStarCount + 3 * data.threeStarCount;
    return data;
}

}  // namespace game
