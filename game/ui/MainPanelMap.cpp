// The map hub's player head: where it stands when the map scene starts, and
// its button that scrolls the world back to the last chosen level.
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/Date.h"
#include "game/ui/MyUIManager.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/farm/Basket.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/PickPricePanel.h"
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
        SetHeadDirection(last, true);
    } else {
        // Off the shown map the head stops bobbing and waits beyond the world's end on the side of its level.
        ObjAnimCtrl* anim = ObjAnimCtrl::GetInstance();
        anim->PlayerHeadStatic.Kill();
        anim->playerHeadStay.Kill();
        const float x = last < levels->lowIndex ? -w / 2 - 1500 : w / 2 + 1500;
        headT->SetLocalPosition({x, headT->LocalPosition().y, 0});
    }
}

void MainPanel::HeadGradeBtnClick() { InterfaceCtrl::GetInstance()->SetWorldPos(true); }

void MainPanel::SceneStart() {
    if (sceneStarted) return;
    sceneStarted = true;
    // Only the map scene builds a map: it has a world to build it in.
    if (InterfaceCtrl::GetInstance()->world) {
        Date* date = Date::GetInstance();
        MyUIManager::GetInstance()->ChangeMapHandle(date->mapNum, true);
        index = LevelDate::GetInstance()->lastLevel;
    }
    if (hudBuilt) SceneStartFeatures();
}

void MainPanel::InvokeShowMainPanel() { Invoke("ShowMainPanelTrue", 3.f); }

void MainPanel::ShowMainPanelTrue() {
    auto ui = MyUIManager::GetInstance();
    ui->HideLoadNextField();
    auto group = GetComponent<eng::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<eng::CanvasGroup>();
    eng::Ref<eng::CanvasGroup> g = group;
    eng::Tweens::To(
        group.Get(), [g] { return g ? g->alpha : 1.f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        1.f, 1.f, "alpha")
        .SetId("MapUiFade");
    const EndLevelOperation op = LevelManager::getinstance()->endLevelOperation;
    if (op == EndLevelOperation::None || op == EndLevelOperation::ToMap) MainPanelInteractable(true);
    isActiving = true;
}

void MainPanel::NextMapBtnClick() {
    // A finished basket still waiting for its pick game takes the tap first.
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    Basket* basket = CropMasterCtrl::currentBasket.Get();
    if (marks.Count() >= 6 && marks[5] >= 0 && basket && basket->GetGameObject()->ActiveInHierarchy() &&
        !basket->isPicking && basket->endLevelIndex >= 0 && basket->endLevelIndex < marks.Count() &&
        marks[basket->endLevelIndex] >= 0) {
        if (auto prompt = MyUIManager::GetInstance()->GetPanel<PickPricePanel>()) prompt->ShowPickPricePanel();
        return;
    }
    MyUIManager::GetInstance()->ChangeMap(Date::GetInstance()->mapNum + 1);
}

}  // namespace game
