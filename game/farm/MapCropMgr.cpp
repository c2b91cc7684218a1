/*
 * Switches the plants of one map between their growing and ripe pictures. Awake gathers the lists
 * from the layer's children, GetAimCropList finds one by crop type, and the show methods set its
 * state at once, while CropTurnCompleteAnim tweens the open crops from growing to ripe.
 */
#include "game/farm/MapCropMgr.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/farm/CropManager.h"

namespace game {

void MapCropMgr::Awake() {
    // Cleared first so that a second Awake does not list the same children twice.
    cropLists.Clear();
    for (auto& list : GetGameObject()->GetComponentsInChildren<CropList>(true)) cropLists.Add(list);
}

CropList* MapCropMgr::GetAimCropList(int cropType) const {
    for (const auto& list : cropLists)
        if (list && list->ID == cropType) return list.Get();
    return nullptr;
}

void MapCropMgr::ShowAimCrop(CropList* list, bool active, bool isHarvest) {
    if (!list) return;
    list->GetGameObject()->SetActive(active);
    if (!active) return;
    for (auto& crop : list->crops) {
        if (!crop) continue;
        crop->SetGrowCropActive(!isHarvest);
        if (isHarvest && crop->complete) {
            // CropTurnCompleteAnim starts the ripe picture at scale zero and alpha 0, so both are
            // put back here for a plain show.
            crop->complete->GetTransform()->SetLocalScale(crop->preScale[1]);
            auto c = crop->complete->color;
            c.a = 1;
            crop->complete->color = c;
        }
        crop->SetCompleteCropActive(isHarvest);
    }
}

void MapCropMgr::ShowDevelopCrop(int cropType, eng::Transform* latestLevel) {
    CropList* list = GetAimCropList(cropType);
    if (!list) return;
    if (!latestLevel) {
        list->GetGameObject()->SetActive(false);
        return;
    }
    list->GetGameObject()->SetActive(true);
    const float buttonX = latestLevel->Position().x;
    for (auto& crop : list->crops) {
        if (!crop) continue;
        // With the button at x 5, a plant at x 3 shows its growing picture, while plants at 5 or 7
        // stay hidden.
        crop->SetGrowCropActive(crop->grow && buttonX > crop->grow->GetTransform()->Position().x);
        crop->SetCompleteCropActive(false);
    }
}

void MapCropMgr::CropTurnCompleteAnim() {
    auto* manager = CropManager::GetInstance();
    auto seq = eng::Tweens::NewSequence().SetTarget(this);
    for (const auto& list : cropLists) {
        if (!list || !manager->IsOpen(list->ID)) continue;
        float start = 0;
        for (auto& crop : list->crops) {
            if (!crop) continue;
            if (crop->grow) {
                eng::Ref<eng::Image> grow = crop->grow;
                // The tween ends a second later, so the callback holds its own reference and
                // checks it.
                seq.Insert(0, eng::Tweens::Scale(grow->GetTransform(), 0.f, 1).OnComplete([grow] {
                    if (grow) grow->GetGameObject()->SetActive(false);
                }));
            }
            if (crop->complete) {
                eng::Image* ripe = crop->complete.Get();
                const eng::Vector3 scale = crop->preScale[1];
                // Shrunk and made transparent before it is activated, or the ripe picture would
                // show at full size before its tweens begin.
                ripe->GetTransform()->SetLocalScale({0, 0, 0});
                auto c = ripe->color;
                c.a = 0;
                ripe->color = c;
                crop->SetCompleteCropActive(true);
                // Starts step by 0.02 s within a list and begin again at 0 for the next list: the
                // sixth plant pops at 0.1 s. Null plants take no step.
                seq.Insert(start, eng::Tweens::Scale(ripe->GetTransform(), scale, 1).SetEase(eng::Ease::OutBack, scale.x + 1));
                seq.Insert(0.3f, eng::Tweens::Fade(ripe, 1, 0.5f));
            }
            start += 0.02f;
        }
    }
}

}  // namespace game
