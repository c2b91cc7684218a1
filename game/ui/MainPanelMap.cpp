// The map hub's player head: where it stands when the map scene starts, and
// its button that scrolls the world back to the last chosen level.
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"

namespace game {

void MainPanel::SetHeadPos() {
    LevelManager* levels = LevelManager::getinstance();
    const int last = LevelDate::GetInstance()->lastLevel;
    index = last;
    levels->chooseLevel = eng::Ref<Level>(levels->GetLevelByIDInCurrentLevels(last, true));
    if (!head || !levelObjs2) return;
    eng::Transform* headT = head->GetTransform();
    const int slot = last - levels->lowIndex;
    const float w = InterfaceCtrl::GetInstance()->WORLD_LENGTH;
    if (slot >= 0 && slot < levels->LevelConfig.LevelItemList.Count() && last <= levels->highIndex) {
        const LevelItem& item = levels->LevelConfig.LevelItemList[slot];
        headT->SetLocalPosition(
            ObjAnimCtrl::HeadSpot(headT, levelObjs2->GetTransform()->TransformPoint({item.x, item.y, 0})));
    } else {
        // Off the shown map the head waits beyond the world's end on the side of its level.
        const float x = last < levels->lowIndex ? -w / 2 - 1500 : w / 2 + 1500;
        headT->SetLocalPosition({x, headT->LocalPosition().y, 0});
    }
}

void MainPanel::HeadGradeBtnClick() { InterfaceCtrl::GetInstance()->SetWorldPos(true); }

}  // namespace game
