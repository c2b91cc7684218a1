#include "game/play/rules/LockSuits.h"

#include <algorithm>
#include <string>

#include "game/play/board/CardItem.h"
#include "game/play/board/Model.h"

namespace game {

void LockSuits::GetInfo(const CardItem& cardItem) {
    lockSuits = cardItem.lockSuits;
    len = static_cast<int>(lockSuits.size());
    activeLockCount = len;
    LockSuitsInit();
}

void LockSuits::LockSuitsInit() {
    Model* model = Model::GetInstance();
    const size_t shown = std::min(lockSuitsImage.size(), lockSuits.size());
    for (size_t i = 0; i < shown; ++i)
        if (lockSuitsImage[i]) lockSuitsImage[i]->sprite = model->GetPlayPanelSprite("s" + std::to_string(lockSuits[i]));
}

}  // namespace game
