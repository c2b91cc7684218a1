/*
 * Answers queries on the crop table and keeps the list of open crops, which Awake rebuilds from
 * the level stars. Levels count from 1 and crops from 0; a crop is open once its harvest level has
 * a star. The table queries read the configuration directly, while IsOpen and CropOpenCount read
 * the list, so they report nothing open before Awake has filled it.
 */
#include "game/farm/CropManager.h"

#include "engine/core/GameObject.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

eng::Ref<CropManager> CropManager::instance;

CropManager* CropManager::GetInstance() {
    // Awake registers the component as well, so a controller placed in a scene is found here and
    // no second one is made.
    if (!instance) instance = eng::GameObject::Create("CropManager")->AddComponent<CropManager>();
    return instance.Get();
}

namespace {

// Stars of a level; a level beyond the star list counts as locked.
int StarsOf(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Level 1 reads marks[0]. The -1 for a level outside the list fails the "> 0" test in Awake
    // just as a level without stars does.
    if (level < 1 || level > marks.Count()) return -1;
    return marks[level - 1];
}

const eng::List<CropKey>& Keys() { return configs::cropConfig.CropKeys; }

}  // namespace

void CropManager::Awake() {
    instance = this;
    // Which crops are open follows from the saved stars at every start; it is never saved.
    Crop_Count = Keys().Count();
    IsHaveOpenCrop.Clear();
    for (int i = 0; i < Crop_Count; ++i) IsHaveOpenCrop.Add(StarsOf(HarvestLevel(i)) > 0);
    PlayerInfo::GetInstance()->UpdateIsUseBasketList();
}

void CropManager::OnDestroy() {
    // Another controller may have registered since; its reference must survive this one's end.
    if (instance == this) instance.Reset();
}

int CropManager::HarvestLevel(int index) { return Keys()[index].harvestLevel; }

bool CropManager::IsHarvestLevel(int level) {
    for (const auto& k : Keys())
        if (k.harvestLevel == level) return true;
    return false;
}

int CropManager::GetCropIndexByLevel(int levelIndex) {
    // The first match is the nearest one only while harvest levels rise with the index. A result
    // of 0 can mean crop 0 or no match.
    for (int i = 0; i < Keys().Count(); ++i)
        if (Keys()[i].harvestLevel >= levelIndex) return i;
    return 0;
}

int CropManager::GetNextBasketByLevel(int level) {
    for (const auto& k : Keys())
        if (k.harvestLevel >= level) return k.harvestLevel;
    return 0;
}

std::string CropManager::GetCropName(int index) { return LocalizationManager::GetInstance()->GetValue(Keys()[index].key); }

bool CropManager::IsOpen(int i) const { return i >= 0 && i < IsHaveOpenCrop.Count() && IsHaveOpenCrop[i]; }

int CropManager::CropOpenCount() const {
    int n = 0;
    while (n < IsHaveOpenCrop.Count() && IsHaveOpenCrop[n]) ++n;
    return n;
}

int CropManager::GetLatestLevel(int mapNum) {
    const int n = LevelDate::GetInstance()->OpenLevelCount();
    return mapNum == 1 && n > 190 ? 190 : n;
}

int CropManager::GetCurrentCrop() {
    // Map 0 avoids the cap of 190 that map 1 gets, so crops of later maps can be reached.
    const int n = GetLatestLevel(0);
    if (n <= 6) {
        currentDevelopCrop = 0;
        return 0;
    }
    // Crop i develops while the highest won level, n - 1, lies after crop i - 1's
    // harvest level and no further than crop i's.
    for (int i = 1; i < Keys().Count(); ++i)
        if (HarvestLevel(i - 1) + 1 < n && n <= HarvestLevel(i) + 1) {
            // With harvest levels 12 for crop i - 1 and 20 for crop i, this is reached for n from
            // 14 to 21.
            currentDevelopCrop = i;
            return i;
        }
    return 0;
}

int CropManager::DevelopingCrop() {
    const int c = GetCurrentCrop();
    // If the last crop of the table is open, the result is one past the end, so check it before
    // using it as an index.
    return IsOpen(c) ? c + 1 : c;
}

bool CropManager::IsThisMapCrop(int cropType) {
    const int map = Date::GetInstance()->mapNum;
    // Map 1 holds crops 0 to 10 and map 2 holds 11 to 19; from map 3 on each has ten, so map 3
    // holds 20 to 29.
    if (map == 1) return cropType <= 10;
    if (map == 2) return cropType >= 11 && cropType <= 19;
    return cropType >= 10 * map - 10 && cropType <= 10 * map - 1;
}

int CropManager::SceneVersion(int map) {
    const auto& scenes = configs::filesConfig.scene;
    if (map < 1 || map > scenes.Count() || scenes[map - 1].files.Empty()) return -1;
    return scenes[map - 1].files[0].version;
}

}  // namespace game
