#pragma once
// The farm controller: the crop table's queries (harvest levels, the crop
// that owns a level, the crop developing now, the open crops), the plants of
// the shown map and the crop timers' pause bookkeeping.
//
// CropManager.cpp         creation and the table queries
// CropManagerDisplay.cpp  the shown map's plants and the growth step after a win
// CropKeyFix.cpp          the crop keys of older map downloads
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "game/farm/MapCropMgr.h"

namespace game {

class CropManager : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static CropManager* GetInstance();

    // The crop layer of the shown map; null between a map's removal and the next layer.
    eng::Ref<game::MapCropMgr> MapCropMgr;
    // The built-in plant pictures of map 1 (and of map 2 for old map content), loaded on first use.
    eng::Ref<eng::SpriteAtlas> cropAtlas;
    // Per crop, whether it is open.
    eng::List<bool> IsHaveOpenCrop;
    int Crop_Count = 0;
    bool isCropGrow = false;  // a crop has reached its growth step; the new-crop popup is due
    int currentDevelopCrop = 0;
    // ---- The hourly harvest (CropManagerHarvest.cpp) ----
    // The screen anchors crops of other maps fly in from: left, right.
    std::array<eng::Ref<eng::Transform>, 2> cropAnimPoint;
    bool isCanHarvest = false;  // the ripe state is shown on the map
    bool isHalfTime = false;    // a speed-up is on: the hour counts 1800 s extra
    // The seconds last computed, by the countdown or by the speed-up check.
    float timer = 0;
    bool isContinueSpeedUp = false;  // the extra 1800 s still apply after the speed-up ended
    float minute = 0, seconds = 0;   // parts of the last countdown text
    std::string time;
    bool timeToHarvest = false;  // a harvest is due
    std::string zeroStr = "00:00";

    // The countdown of the running hour ("59:59" fresh, "29:59" under a speed-up, "00:00" when due).
    std::string HarvestTimerHandle();
    // Once the hour is over the harvest is due; with a plant layer the crops ripen and the button says so.
    void HarvestDueCheck();
    // The harvest button: its countdown hidden while b, its label "collect" while b.
    void IsCanHarvest(bool b);
    // Seconds since the video speed-up started (also kept in timer).
    float HarvestSpeedUpHandle();
    // The video speed-up ends; the extra half hour runs on to the end of the hour.
    void TurnOffSpeedUp();
    // The hub's hourglass pops up with its light ring, unless the booster speed-up shows its own badge.
    void HarvestShalouAnim();
    // At start: a running speed-up (video or booster) halves the hour again.
    void InitHarvestSpeedUp();

    // ---- The collection's icons (CropManagerHarvestAnim.cpp) ----
    // Templates of a coin icon and a crop icon, and the idle icons of each.
    eng::Ref<eng::Image> preMoney, preHarvest;
    std::vector<eng::Ref<eng::Image>> preMoneyPool, preHarvestPool;
    // An icon from its pool, reset to white, unturned, scale 1 and last among
    // its siblings; a new one under the hub's harvest field when the pool is empty.
    eng::Image* GetPreMoney();
    eng::Image* GetPrHarvest();
    // Back to the pool at scale 0 (the crop icon without its picture).
    void PushPreMoney(eng::Image* image);
    void PushPreHarvest(eng::Image* image);
    // A crop icon and a coin icon from the plant, flying to the coin counter.
    void Generate(Crop* crop);
    // Two pairs for every open crop of another map, from the screen's left or right edge.
    void OtherMapCropHarvest(int harverstCropCount);
    void GenerateCropAndMoney(int cropType);
    // Icons made so far for lack of idle ones.
    int iconsMade = 0;

    // The map's level buttons, as the map provides them: the button of a level
    // (placed when it is not), or null for a level off the shown map.
    static inline std::function<eng::Transform*(int level)> levelButton;

    // Local-time ticks of the last pause and resume; the crop timers catch up from them.
    int64_t pauseTimeStart = 0;
    int64_t pauseTimeEnd = 0;
    bool isPauseTime = false;

    // ---- The crop table ----
    // The level that ripens crop index (an index into levelStarMark).
    static int HarvestLevel(int index);
    static bool IsHarvestLevel(int level);
    // The first crop whose harvest level is at or after the level; 0 when none.
    static int GetCropIndexByLevel(int levelIndex);
    // That crop's harvest level; 0 when none.
    static int GetNextBasketByLevel(int level);
    // The crop's name in the current language.
    static std::string GetCropName(int index);
    // The number of open crops before the first closed one.
    int CropOpenCount() const;
    // The crop being developed now, from the open-level count; kept in currentDevelopCrop.
    int GetCurrentCrop();
    // The crop belongs to the shown map.
    static bool IsThisMapCrop(int cropType);
    // Whether crop i is open (false outside the table).
    bool IsOpen(int i) const;
    // The open-level count, capped at 190 on map 1.
    static int GetLatestLevel(int mapNum);

    // ---- The shown map's plants ----
    // Open crops growing or ripe by isCanHarvest, the developing crop up to the latest level.
    void ShowCrop();
    // Every plant of the shown map takes its pictures.
    void CropGetSprite();
    // Removes the shown map's crop layer.
    void DeleteCrop();
    // After a win: crop c reaches its growth step when its harvest level is won.
    void CropTurnGrowState(int c);
    // Older downloads of maps 17 to 20 name their plant pictures with "2" keys.
    void FixedCropNameKey(int map);
    // The crop steps of a map load: the key fix-up for downloaded layers, the
    // layer made under the map world, then ShowCrop and CropGetSprite. A map
    // without a layer template places nothing.
    void LoadMapCrop(int map, eng::Transform* mapWorld);
    // cropAtlas, loaded from the built-in resources on first use; null when they have none.
    eng::SpriteAtlas* BuiltInCropAtlas();
    // The scene version of a map in the download manifest; -1 without that entry.
    static int SceneVersion(int map);

    void Awake() override;
    void Start() override { InitHarvestSpeedUp(); }
    void OnDestroy() override;

private:
    // The crop whose plants develop now: the current crop, or the next one once it is open.
    int DevelopingCrop();
    static eng::Ref<CropManager> instance;
};

}  // namespace game
