/*
 * Keeps the locked suits of one card and opens them one at a time. GetInfo copies them from the
 * level data and sets the icons; the index found by JudgeIsCanUnlock is then handed to Unlock,
 * which zeroes the entry.
 */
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

int LockSuits::JudgeIsCanUnlock(int aimSuit) const {
    for (int i = 0; i < len && i < static_cast<int>(lockSuits.size()); ++i)
        if (lockSuits[static_cast<size_t>(i)] > 0 && lockSuits[static_cast<size_t>(i)] == aimSuit) return i;
    return -1;
}

// With suits 2, 4, 2, opening entry 0 leaves 0, 4, 2, and the next search for suit 2 gives index
// 2. The count falls on each call in range, so pass an index only once.
void LockSuits::Unlock(int lockIndex) {
    if (lockIndex < 0 || lockIndex >= static_cast<int>(lockSuits.size())) return;
    lockSuits[static_cast<size_t>(lockIndex)] = 0;
    --activeLockCount;
    if (lockIndex < static_cast<int>(lockSuitsImage.size()) && lockSuitsImage[static_cast<size_t>(lockIndex)])
        lockSuitsImage[static_cast<size_t>(lockIndex)]->GetGameObject()->SetActive(false);
}

}  // namespace game
