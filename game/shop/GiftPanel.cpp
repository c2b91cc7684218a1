#include "game/shop/GiftPanel.h"

#include "game/core/data/DataFile.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/LevelManager.h"

namespace game {

void GiftPanel::ShowGiftPanel() {
    TaskDate* task = TaskDate::GetInstance();
    task->GiftLevelIndexList.Add(LevelManager::getinstance()->currentLevel);
    DataFile::Save("GiftLevelIndexList", task->GiftLevelIndexList);
    OpenPopup();
}

}  // namespace game
