/*
 * Moves one remembered button between two parents; both moves do nothing until HarvestMainParent
 * has stored it, and the parent is read only then, so it must be called before the button is first
 * lifted.
 */
#include "game/ui/MarketCtrl.h"

#include "game/farm/CropManager.h"
#include "game/ui/TopCanvas.h"

namespace game {

void MarketCtrl::HarvestMainParent(eng::Transform* t) {
    _harvestTransform = eng::Ref<eng::Transform>(t);
    _mainParent = eng::Ref<eng::Transform>(t ? t->Parent() : nullptr);
}

void MarketCtrl::HarvestToMain() {
    if (_harvestTransform && _mainParent) _harvestTransform->SetParent(_mainParent.Get(), true);
}

void MarketCtrl::HarvestToEntrance() {
    if (!_harvestTransform || !TopCanvas::Rect) return;
    if (!CropManager::GetInstance()->timeToHarvest) return;
    _harvestTransform->SetParent(TopCanvas::Rect.Get(), true);
}

}  // namespace game
