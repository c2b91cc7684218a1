// Map switching: the shown map is torn down and another built behind the
// loading cover. A switch whose files are on the device runs on a fixed
// timeline: the cover at once, the build 2 s later, the cover gone at 6 s.
// Without the files the download question or the progress panel takes over
// and calls ChangeMap again once they are in.
#include <string>

#include "engine/app/Resources.h"
#include "engine/content/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/configs.h"
#include "game/core/content/DownLoadPanel.h"
#include "game/core/content/IsDownLoadPanel.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/play/map/mapCtrl.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {

// The fade is shorter than the build delay, so the map UI has been fully transparent for a second
// when the old map is torn down at 2 s.
constexpr float kFadeTime = 1.f;
constexpr float kBuildDelay = 2.f;

// The map's UI fades through the hub's canvas group: the hub carries the map
// world and every map button, while the cover lives beside it on the view.
eng::CanvasGroup* MapUiGroup(MyUIManager& ui) {
    // Gives null when there is no hub, so callers must test the result. The group is added on the
    // first request and found again by later ones.
    if (!ui.mainPanel) return nullptr;
    auto group = ui.mainPanel->GetComponent<eng::CanvasGroup>();
    if (!group) group = ui.mainPanel->GetGameObject()->AddComponent<eng::CanvasGroup>();
    return group.Get();
}

// The tween outlives this call, so both lambdas hold their own Ref and test it on every step; a
// hub destroyed during the fade is then skipped instead of written to.
void FadeMapUi(MyUIManager& ui, float to) {
    eng::CanvasGroup* group = MapUiGroup(ui);
    if (!group) return;
    eng::Ref<eng::CanvasGroup> g(group);
    eng::Tweens::To(
        group, [g] { return g ? g->alpha : 0.f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        to, kFadeTime, "alpha")
        .SetId("MapUiFade");
}

// Null until the layout has its world transform; PlaceMapCrop then loads no crop layer.
eng::Transform* MapWorld() {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    return layout->world ? layout->world.Get() : nullptr;
}

// Worth calling only after the old crop and bundle references have been dropped, since assets
// still referenced are not unused. The build therefore runs it as its last step.
void ReleaseUnused() {
    eng::Resources::UnloadUnusedAssets();
    eng::Resources::CollectMemory();
}

// The crop master's current basket set up again for the next harvest level.
void ResetBasket() {
    // Does nothing while the crop master is closed or has no basket. The level asked for is the
    // one after the latest basket index: index 4 sets the basket up for harvest level 5.
    if (!CropMasterCtrl::isOpen || !CropMasterCtrl::currentBasket) return;
    CropMasterCtrl::currentBasket->InitBasketInfo(
        CropManager::HarvestLevel(PlayerInfo::GetInstance()->GetLastestBasketIndex() + 1));
}

// At launch the saved map's scene bundle is taken from the device at once when
// the loader's start-time opening has not delivered it yet: the map is built
// in the scene's first frame, before any fetch can finish.
void OpenStartMapBundle(int mapNum) {
    // Fills the same three loader fields that LoadAimScene fills during play: bundle, layout text
    // and crop atlas. It must run before LoadLevelConfig, which ChangeMapHandle calls right after
    // it at the start.
    LoadAssetBundle* loader = LoadAssetBundle::GetInstance();
    mapCtrl* tiles = Ctrl::GetInstance() ? Ctrl::GetInstance()->mapCtrl.Get() : nullptr;
    // Holding the shipped bundle does not count as delivered, because it belongs to map 1 and this
    // function is called only for later maps.
    const bool shipped = tiles && loader->lastGameMapAB == tiles->map1_2;
    if (loader->levelPosConfig && loader->lastGameMapAB && !shipped) return;
    const auto& scenes = configs::filesConfig.scene;
    // Map numbers start at 1 and the scene list at 0, so map 3 reads scenes[2]. A number outside
    // the list, or an entry without files, leaves the loader as it was.
    if (mapNum < 1 || mapNum > scenes.Count() || scenes[mapNum - 1].files.Empty()) return;
    const DownLoadFile& scene = scenes[mapNum - 1].files[0];
    std::string file;
    // The cache entry must match both address and version and is preferred; the copy in the
    // download folder is the second choice.
    if (LoadAssetBundle::IsFilesCache(scene.url, scene.version))
        file = eng::BundleCache::PathFor(scene.url, scene.version);
    else if (loader->IsFilesDownloaded(mapNum, true))
        file = loader->LocalMapFile(mapNum, true);
    auto bundle = file.empty() ? eng::Ref<eng::AssetBundle>() : eng::AssetBundle::LoadFromFile(file);
    // With no file, or one that will not open, nothing in the loader changes, and the layout check
    // in ChangeMapHandle decides whether the game falls back to map 1.
    if (!bundle) return;
    loader->lastGameMapAB = bundle;
    loader->levelPosConfig = bundle->LoadAsset<eng::TextAsset>("LevelMap" + std::to_string(mapNum));
    loader->cropAtlas = bundle->LoadAsset<eng::SpriteAtlas>("crop" + std::to_string(mapNum) + "Atlas");
}

}  // namespace

void MyUIManager::ChangeMap(int num) {
    Date* date = Date::GetInstance();
    // Must be taken before mapNum changes below. Going from map 5 to map 3 gives -2, and
    // LoadAimScene later finds the way back from it as 3 - (-2) = 5.
    mapChangeNum = num - date->mapNum;
    auto progress = downLoadPanel();
    // The progress panel gets its target in every case, even when the files are present, so it
    // already knows the map if it is opened later.
    if (progress) {
        progress->type = 0;
        progress->sceneNum = num;
    }
    auto* loader = LoadAssetBundle::GetInstance();
    if (loader->IsAimSceneFilesCache(num)) {
        isChangeMaping = true;
        ShowLoadNextField();
        FadeMapUi(*this, 0);
        // The number turns at once here, while ChangeMapPreNext turns it a second later. Either
        // way it must be set before the build, which reads it from Date.
        date->mapNum = num;
        eng::Log::Info("ChangeMap: map " + std::to_string(num));
        Invoke("InvokeChangeMapHandle", kBuildDelay);
        return;
    }
    aimMapNum = num;
    // A download already running for this map shows its progress; otherwise the player is asked
    // first.
    if (loader->IsLoading(num)) {
        if (progress) progress->ShowPanel();
    } else if (auto question = isDownLoadPanel()) {
        question->ShowPanel(num);
    }
}

void MyUIManager::ChangeMapPreNext(int num) {
    // Set before the files are checked, so it also holds while a download panel is up. If no
    // switch follows, EndWaitingMapChange has to clear it.
    isChangeMaping = true;
    Date* date = Date::GetInstance();
    aimMapNum = date->mapNum + num;
    mapChangeNum = num;
    auto progress = downLoadPanel();
    if (progress) {
        progress->type = 0;
        progress->sceneNum = aimMapNum;
    }
    auto* loader = LoadAssetBundle::GetInstance();
    if (!loader->IsAimSceneFilesCache(aimMapNum)) {
        if (loader->IsLoading(aimMapNum)) {
            if (progress) progress->ShowPanel();
        } else if (auto question = isDownLoadPanel()) {
            question->ShowPanel(aimMapNum);
        }
        return;
    }
    ShowLoadNextField();
    FadeMapUi(*this, 0);
    // The map number turns once the cover is fully up.
    eng::Tweens::Timer(1.f).SetId("ChangeMapPreNext").OnComplete([num] {
        if (num == -1 || num == 1) Date::GetInstance()->mapNum += num;
    });
    // The timer has not fired yet, so mapNum is still the map being left; RefreshMapMarkers sets
    // the arrows again during the build.
    if (mainPanel) {
        mainPanel->MainPanelInteractable(false);
        if (mainPanel->preMapObj) mainPanel->preMapObj->SetActive(date->mapNum != 1);
        if (mainPanel->nextMapObj) mainPanel->nextMapObj->SetActive(date->mapNum != Scene_Count);
    }
    eng::Log::Info("ChangeMap: map " + std::to_string(aimMapNum));
    Invoke("InvokeChangeMapHandle", kBuildDelay);
}

void MyUIManager::InvokeChangeMapHandle() {
    // The delayed call carries no argument, so the target is read from Date at this moment.
    ChangeMapHandle(Date::GetInstance()->mapNum, false);
    if (mainPanel) mainPanel->Invoke("InvokeShowMainPanel", 1.f);
}

// The old crop goes before anything new is placed. A switch to a later map only starts its routine
// here, so the lines after that may run while its files are still being opened; LoadAimScene
// therefore does its own basket and memory work at the end.
void MyUIManager::ChangeMapHandle(int mapNum, bool isStart) {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    layout->SetWorldLength(configs::GetWorldLength(mapNum), configs::GetWorldMapCount(mapNum),
                           configs::GetWorldMapTail_Length(mapNum));
    CropManager::GetInstance()->DeleteCrop();
    LevelManager* levels = LevelManager::getinstance();
    if (isStart && mapNum > 1) OpenStartMapBundle(mapNum);
    // Map 1 and a start-time map read their layout here; a later map reached during play reads it
    // in LoadAimScene, once its bundle is open. For map 1 the result is ignored, which also limits
    // the fallback below to one nested call.
    if ((mapNum == 1 || isStart) && !levels->LoadLevelConfig(mapNum) && mapNum != 1) {
        // A saved map whose layout will not read starts on map 1, as when its files are missing.
        eng::Log::Error("Map " + std::to_string(mapNum) + " has no usable layout; the game starts on map 1");
        Date::GetInstance()->mapNum = 1;
        // The nested call repeats the whole build for map 1, including the world length already
        // set for the refused map, so this call must return afterwards.
        ChangeMapHandle(1, isStart);
        return;
    }
    levels->GetLowHighIndex(mapNum);
    if (mapNum == 1) {
        LoadScene1(isStart);
    } else {
        if (flowers) flowers->SetActive(false);
        if (isStart) LoadSceneMapStart(mapNum);
        else aimScene = StartRoutine(LoadAimScene(mapNum));
    }
    if (mapNum <= 3) ResetBasket();
    RefreshMapMarkers();
    ReleaseUnused();
}

void MyUIManager::RefreshMapMarkers() {
    if (!mainPanel) return;
    const int shown = Date::GetInstance()->mapNum;
    if (mainPanel->preMapObj) mainPanel->preMapObj->SetActive(shown != 1);
    if (mainPanel->nextMapObj) mainPanel->nextMapObj->SetActive(shown != Scene_Count);
    // The challenge button needs both a positive saved mark for LEVEL_COUNT and the last map on
    // screen; on every earlier map it stays hidden whatever the mark.
    if (mainPanel->challengeBtn)
        mainPanel->challengeBtn->SetActive(Level::SavedMark(LevelDate::LEVEL_COUNT) > 0 && shown == Scene_Count);
}

void MyUIManager::PlaceMapCrop(int mapNum) {
    eng::Transform* world = MapWorld();
    CropManager* crops = CropManager::GetInstance();
    // Without a world no layer is loaded, but the head is still placed.
    if (world) crops->LoadMapCrop(mapNum, world);
    if (mainPanel) mainPanel->SetHeadPos();
    if (!crops->MapCropMgr) return;
    eng::Transform* layer = crops->MapCropMgr->GetTransform();
    const eng::Vector3 at = layer->LocalPosition();
    // Only the depth is reset; x and y stay as loaded.
    layer->SetLocalPosition({at.x, at.y, 0});
    // The plants draw just before the head.
    if (mainPanel && mainPanel->head && mainPanel->head->GetTransform()->Parent() == layer->Parent())
        layer->SetSiblingIndex(mainPanel->head->GetTransform()->SiblingIndex());
}

void MyUIManager::LoadScene1(bool isStart) {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    if (!isStart) layout->TurnMapStartPos(-1);
    LoadAssetBundle* loader = LoadAssetBundle::GetInstance();
    mapCtrl* tiles = Ctrl::GetInstance() ? Ctrl::GetInstance()->mapCtrl.Get() : nullptr;
    // Map 1 and the old map 2 share the bundle that ships with the game; it is opened once.
    eng::Ref<eng::AssetBundle> shipped = tiles ? tiles->map1_2 : eng::Ref<eng::AssetBundle>();
    if (!shipped) {
        shipped = eng::AssetBundle::LoadFromFile(loader->streamingAssetsPath + "/map1+2.ab");
        if (tiles) tiles->map1_2 = shipped;
    }
    // The shipped bundle is spared when it is already the current one, because the lines below go
    // on using it.
    if (loader->lastGameMapAB && loader->lastGameMapAB != shipped) loader->lastGameMapAB->Unload(false);
    loader->lastGameMapAB = shipped;
    loader->cropAtlas = shipped ? shipped->LoadAsset<eng::SpriteAtlas>("crop1Atlas") : eng::Ref<eng::SpriteAtlas>();
    if (flowers) flowers->SetActive(true);
    PlaceMapCrop(1);
}

// Opens nothing itself: ChangeMapHandle has already opened the bundle and accepted the layout.
void MyUIManager::LoadSceneMapStart(int mapNum) {
    PlaceMapCrop(mapNum);
    ReleaseUnused();
}

// Runs in a fixed order: scene bundle, extra level files, layout, placement. The failure text
// doubles as the flag: once it is set, the remaining loading steps are skipped and the way back is
// taken.
eng::Routine MyUIManager::LoadAimScene(int mapNum) {
    LoadAssetBundle* loader = LoadAssetBundle::GetInstance();
    const auto& scenes = configs::filesConfig.scene;
    // A copy, so the entry stays valid across the waits below. A map outside the list gets an
    // empty entry.
    const DownLoadFile scene = mapNum >= 1 && mapNum <= scenes.Count() && !scenes[mapNum - 1].files.Empty()
                                   ? scenes[mapNum - 1].files[0]
                                   : DownLoadFile{};
    const eng::Ref<eng::AssetBundle> before = loader->lastGameMapAB;
    std::string failure;
    if (LoadAssetBundle::IsFilesCache(scene.url, scene.version)) {
        auto op = eng::BundleCache::FetchOrOpen(scene.url, scene.version);
        while (!op->IsDone()) co_await eng::NextFrame();
        if (!op->Error().empty() || !op->bundle) {
            failure = "the cache could not deliver its scene file: " + op->Error();
        } else {
            // The old bundles are released only after the new one has arrived, so a failed fetch
            // leaves the previous map's bundle in the loader.
            if (loader->lastGameMapAB) loader->lastGameMapAB->Unload(false);
            if (loader->levelFilesAB) loader->levelFilesAB->Unload(false);
            loader->lastGameMapAB = op->bundle;
            loader->levelPosConfig = op->bundle->LoadAsset<eng::TextAsset>("LevelMap" + std::to_string(mapNum));
            loader->cropAtlas = op->bundle->LoadAsset<eng::SpriteAtlas>("crop" + std::to_string(mapNum) + "Atlas");
        }
    } else {
        auto h = loader->WebDownloadFiles(mapNum, scene, true, false, false);
        co_await h;
        // The download's outcome is read from the loader: if the bundle is still the one held
        // before, nothing new was opened.
        if (!loader->lastGameMapAB || loader->lastGameMapAB == before)
            failure = "its scene file did not open from the download folder";
    }
    if (failure.empty() && mapNum > 2) {
        // An empty handle means there is nothing to wait for.
        if (auto h = loader->SetLevelFiles(mapNum)) co_await h;
    }
    LevelManager* levels = LevelManager::getinstance();
    if (failure.empty() && !levels->LoadLevelConfig(mapNum)) failure = "its level layout was refused";
    if (!failure.empty()) {
        // The map stays whole: back to the map shown before, through the same build, and say so.
        eng::Log::Error("Map " + std::to_string(mapNum) + " could not be built: " + failure);
        // A first failure returns to the map left: from 3 to 5 the step is 2, so 5 - 2 = 3. If
        // that map fails too, failedMapNum is already set and map 1 is taken, which does not pass
        // through this routine, so the retries end.
        const int back = failedMapNum == 0 ? mapNum - mapChangeNum : 1;
        failedMapNum = mapNum;
        Date::GetInstance()->mapNum = back;
        // The step is turned to match the way back, -2 in that example, because the rebuild uses
        // it for the start position.
        mapChangeNum = back - mapNum;
        ChangeMapHandle(back, false);
        if (auto notice = noAdsPanel()) {
            notice->tipsType = TipsType::NoNetToDown;
            notice->NOADS_PANEL_ACTIVE(true);
        }
        co_return;
    }
    failedMapNum = 0;
    // Only a step of exactly 1 passes 1; any other step passes -1.
    InterfaceCtrl::GetInstance()->TurnMapStartPos(mapChangeNum == 1 ? 1 : -1);
    PlaceMapCrop(mapNum);
    ResetBasket();
    ReleaseUnused();
}

void MyUIManager::ShowLoadNextField() {
    isChangeMaping = true;
    // The second argument is true only here; LoadNextFieldWithSelecting shows the same cover with
    // false.
    if (auto cover = loadingPanel()) cover->LoadingPanelActive(true, true);
    LoadingAnim();
    if (mainPanel) mainPanel->MainPanelInteractable(false);
    if (auto mask = maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

void MyUIManager::HideLoadNextField() {
    // Cleared before UpdateMapsPos, as the map window stands still while the flag is set.
    isChangeMaping = false;
    failedMapNum = 0;
    if (auto cover = loadingPanel()) cover->LoadingPanelActive(false, false);
    if (Ctrl* hub = Ctrl::GetInstance(); hub && hub->mapCtrl) hub->mapCtrl->UpdateMapsPos(false);
    // The new map's buttons take the window.
    LevelManager* levels = LevelManager::getinstance();
    levels->RecoveryAllLevel();
    levels->InitDistributionLevel();
}

void MyUIManager::LoadNextFieldWithSelecting(bool b) {
    if (auto cover = loadingPanel()) cover->LoadingPanelActive(b, false);
    // Hiding ends here. Neither path touches isChangeMaping, since no map change is involved.
    if (!b) return;
    LoadingAnim();
    if (mainPanel) {
        mainPanel->MainPanelInteractable(false);
        mainPanel->OffSelecting();
    }
    if (auto mask = maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

void MyUIManager::EndWaitingMapChange() {
    // IsExist comes first so that asking does not create the panel. With the cover up, the flag is
    // left for HideLoadNextField to clear.
    if (IsExist<LoadingPanel>() && loadingPanel()->isActiving) return;
    isChangeMaping = false;
}

void MyUIManager::LoadingAnim() {
    if (loadingImageAnim) {
        loadingImageAnim.Restart();
        return;
    }
    loadingImageAnim = eng::Tweens::NewSequence();
    const auto images = loadingImages();
    for (size_t i = 0; i < images.size(); ++i) {
        auto image = images[i] ? images[i]->GetComponent<eng::Image>() : eng::Ref<eng::Image>();
        if (!image) continue;
        image->color = {1, 1, 1, 0};
        auto fade = [image](float to) {
            return eng::Tweens::To(
                image.Get(), [image] { return image ? image->color.a : 0.f; },
                [image](float a) {
                    if (image) image->color.a = a;
                },
                to, 0.6f, "alpha");
        };
        // Each image starts 0.2 s after the one before. The third has a step of 0.4: it fades in
        // from 0.7 s to 1.3 s and out from 2.2 s to 2.8 s. A skipped image leaves its slot empty.
        const float step = 0.2f * static_cast<float>(i);
        loadingImageAnim.Insert(0.3f + step, fade(0.9f));
        loadingImageAnim.Insert(1.8f + step, fade(0.f));
    }
    eng::Ref<MyUIManager> self(this);
    // The sequence loops without end and is kept when paused, so that the next cover can restart
    // it instead of building it again.
    loadingImageAnim.SetLoops(-1)
        .SetAutoKill(false)
        .OnStepComplete([self] {
            if (!self) return;
            auto cover = self->IsExist<LoadingPanel>() ? self->loadingPanel() : eng::Ref<LoadingPanel>();
            // Checked only at the end of a pass, so the dots run on until then after the cover is
            // hidden.
            if (!cover || !cover->isActiving) self->loadingImageAnim.Pause();
        })
        .OnKill([self] {
            // Emptying the handle makes the next LoadingAnim build a new sequence instead of
            // restarting a dead one.
            if (self) self->loadingImageAnim = eng::Sequence();
        });
}

}  // namespace game
