// The shown map's plants: which state each crop's plants show, the growth
// step after a win, and the crop steps of a map load.
#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/farm/CropManager.h"
#include "game/farm/MapCropTemplate.h"
#include "game/play/flow/LevelManager.h"

namespace game {

void CropManager::ShowCrop() {
    if (!MapCropMgr) return;
    for (auto& list : MapCropMgr->cropLists)
        if (list) MapCropMgr->ShowAimCrop(list.Get(), IsOpen(list->ID), isCanHarvest);
    const int c = DevelopingCrop();
    if (!IsThisMapCrop(c)) return;
    const int n = GetLatestLevel(MapCropMgr->mapCropNum);
    eng::Transform* button = levelButton && n >= 2 ? levelButton(n - 1) : nullptr;
    MapCropMgr->ShowDevelopCrop(c, button);
}

void CropManager::CropGetSprite() {
    if (!MapCropMgr) return;
    for (auto& list : MapCropMgr->cropLists)
        if (list)
            for (auto& crop : list->crops)
                if (crop) crop->CropSpriteChoose();
}

void CropManager::DeleteCrop() {
    if (!MapCropMgr) return;
    // Destroying the layer kills every plant's tween with it.
    eng::Destroy(MapCropMgr->GetGameObject());
    MapCropMgr.Reset();
}

void CropManager::CropTurnGrowState(int c) {
    if (c < 0 || c >= Crop_Count) return;
    const int harvest = HarvestLevel(c);
    // A harvest level beyond the star list belongs to no level of this game.
    if (harvest > LevelDate::GetInstance()->levelStarMark.Count()) return;
    const int n = GetLatestLevel(0);
    const bool lastLevelWon = harvest == n && LevelManager::getinstance()->currentLevel == LevelDate::LEVEL_COUNT;
    if (!(harvest < n || lastLevelWon)) return;
    if (IsOpen(c)) return;
    if (CropList* list = MapCropMgr ? MapCropMgr->GetAimCropList(c) : nullptr) {
        const bool ripe = c == 10 && timeToHarvest;
        list->GetGameObject()->SetActive(true);
        for (auto& crop : list->crops) {
            if (!crop) continue;
            crop->SetGrowCropActive(!ripe);
            crop->SetCompleteCropActive(ripe);
        }
    }
    isCropGrow = true;
}

eng::SpriteAtlas* CropManager::BuiltInCropAtlas() {
    if (cropAtlas) return cropAtlas.Get();
    // The built-in atlas ships as a one-atlas bundle among the resources.
    static eng::Ref<eng::AssetBundle> bundle;
    if (!bundle) {
        const std::string file = eng::Resources::FindFile("cropAtlas", {".ab"});
        if (file.empty()) return nullptr;
        bundle = eng::AssetBundle::LoadFromFile(file);
        if (!bundle) return nullptr;
    }
    cropAtlas = bundle->LoadAsset<eng::SpriteAtlas>("cropAtlas");
    return cropAtlas.Get();
}

void CropManager::LoadMapCrop(int map, eng::Transform* mapWorld) {
    DeleteCrop();  // one layer at a time
    // Maps above 3, and map 2 with newer content, take their layer from the scene bundle.
    const bool fromBundle = map > 3 || (map == 2 && SceneVersion(2) > 21699);
    if (fromBundle) FixedCropNameKey(map);
    auto layer = MapCropTemplate::Instantiate(map, mapWorld, LoadAssetBundle::GetInstance()->lastGameMapAB.Get(), fromBundle);
    if (!layer) {
        eng::Log::Warning("No crop layer for map " + std::to_string(map));
        return;
    }
    MapCropMgr = layer->GetComponent<game::MapCropMgr>();
    ShowCrop();
    CropGetSprite();
}

}  // namespace game
