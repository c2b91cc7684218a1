// The collection's flying icons: two pools (coin icons, crop icons) and the
// pairs sent from the plants of the shown map and from the screen's edges
// for the crops of other maps.
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/farm/CropManager.h"
#include "game/farm/Harvest2Panel.h"
#include "game/farm/HarvestArt.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

eng::GameObject* HarvestField() {
    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    return hub ? hub->harvestField.Get() : nullptr;
}

// The icon from the pool, or a new one from the template (a bare image without one).
eng::Image* Take(std::vector<eng::Ref<eng::Image>>& pool, const eng::Ref<eng::Image>& prefab, const char* name, int& made) {
    eng::Ref<eng::Image> icon;
    // A pooled icon may have been destroyed in the meantime, which empties its reference. Such
    // entries are dropped until a live icon turns up or the pool runs out.
    while (!pool.empty() && !icon) {
        icon = pool.back();
        pool.pop_back();
    }
    if (!icon) {
        eng::GameObject* field = HarvestField();
        eng::Ref<eng::GameObject> go;
        if (prefab) go = eng::Instantiate(prefab->GetGameObject(), field ? field->GetTransform() : nullptr);
        else go = eng::GameObject::Create<eng::RectTransform>(name, field ? field->GetTransform() : nullptr);
        icon = go->GetComponent<eng::Image>();
        // A template's object may carry no image, and the one made by name starts without one.
        if (!icon) icon = go->AddComponent<eng::Image>();
        ++made;
    }
    // A pooled icon comes back at scale 0 and may keep the colour and turn of its last flight, so
    // all of these are set again for new and reused icons alike.
    icon->GetGameObject()->SetActive(true);
    icon->color = eng::Color::White();
    icon->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    icon->GetTransform()->SetLocalScale({1, 1, 1});
    icon->GetTransform()->SetAsLastSibling();
    return icon.Get();
}

// The last crop index of a map's layer, and whether crop k is one of that map's.
int LastCropOfMap(int map) { return map == 1 ? 10 : 10 * map - 1; }
// These are the ranges of CropManager::IsThisMapCrop, but for a map passed in instead of the
// current one in Date. Change both together.
bool IsCropOfMap(int k, int map) {
    if (map == 1) return k <= 10;
    if (map == 2) return k >= 11 && k <= 19;
    return k >= 10 * map - 10 && k <= 10 * map - 1;
}

}  // namespace

eng::Image* CropManager::GetPreMoney() { return Take(preMoneyPool, preMoney, "money", iconsMade); }
eng::Image* CropManager::GetPrHarvest() { return Take(preHarvestPool, preHarvest, "harvest", iconsMade); }

void CropManager::PushPreMoney(eng::Image* image) {
    if (!image) return;
    image->GetTransform()->SetLocalScale({0, 0, 0});
    // The object stays active and is hidden by its zero scale alone. Push an icon once per flight:
    // a second entry would let two flights share it.
    preMoneyPool.emplace_back(image);
}

void CropManager::PushPreHarvest(eng::Image* image) {
    if (!image) return;
    image->GetTransform()->SetLocalScale({0, 0, 0});
    image->sprite = {};
    preHarvestPool.emplace_back(image);
}

void CropManager::Generate(Crop* crop) {
    Harvest2Panel* panel = Harvest2Panel::Current();
    // Checked before any icon is taken, since without a panel the icons would leave the pool with
    // no flight to join.
    if (!crop || !panel) return;
    const eng::Vector3 at = crop->GetTransform()->Position();
    eng::Image* icon = GetPrHarvest();
    icon->sprite = HarvestArt::CropIcon(crop->crop_type);
    // The crop icon starts half a unit above the coin, so the pair does not overlap exactly.
    icon->GetTransform()->SetPosition(at + eng::Vector3{0.5f, 0.5f, 0});
    eng::Image* coin = GetPreMoney();
    coin->GetTransform()->SetPosition(at + eng::Vector3{0.5f, 0, 0});
    panel->GetHarvestAnim(icon, coin);
}

void CropManager::OtherMapCropHarvest(int /*harverstCropCount*/) {
    if (currentDevelopCrop <= 0 || !MapCropMgr) return;
    const int map = MapCropMgr->mapCropNum;
    // The walk ends at the first closed crop, as in CropOpenCount. With the layer of map 2 shown
    // and crops 0 to 12 open, crops 0 to 10 send 22 pairs, while 11 and 12 are passed over.
    for (int k = 0; k < IsHaveOpenCrop.Count() && IsHaveOpenCrop[k]; ++k) {
        if (IsCropOfMap(k, map)) continue;
        GenerateCropAndMoney(k);
        GenerateCropAndMoney(k);
    }
}

void CropManager::GenerateCropAndMoney(int cropType) {
    Harvest2Panel* panel = Harvest2Panel::Current();
    if (!panel || !cropAnimPoint[0] || !cropAnimPoint[1] || !MapCropMgr) return;
    eng::Image* icon = GetPrHarvest();
    icon->sprite = HarvestArt::CropIcon(cropType);
    eng::Image* coin = GetPreMoney();
    const eng::Vector3 left = cropAnimPoint[0]->Position();
    const eng::Vector3 right = cropAnimPoint[1]->Position();
    // Crops of earlier maps enter from the left and those of later maps from the right. On map 2,
    // whose last crop is 19, crop 5 comes from the left and crop 25 from the right.
    if (cropType < LastCropOfMap(MapCropMgr->mapCropNum)) {
        icon->GetTransform()->SetPosition(left + eng::Vector3{0.5f, 0.5f, 0});
        coin->GetTransform()->SetPosition(left + eng::Vector3{0.5f, 0, 0});
    } else {
        for (eng::Image* each : {icon, coin}) {
            // Icon and coin draw their own offsets, so they scatter by up to 2 units each way.
            // Only x comes from the right anchor; height and depth are the left anchor's.
            const float r1 = eng::Random::Range(-2.f, 2.f), r2 = eng::Random::Range(-2.f, 2.f);
            each->GetTransform()->SetPosition({right.x + r1, left.y + r2, left.z});
        }
    }
    panel->GetHarvestAnim(icon, coin);
}

}  // namespace game
