/*
 * Turns a token on a level button into an immediate harvest. OnHeadArrived finds the token on the
 * chosen level's prop and lets it take over: the game state changes, the token moves under the
 * main panel and its animation starts. HarvestRightNow is the separate second half, which makes
 * the harvest due and records the token's id as used in PlayerInfo. That record is what Start
 * reads to remove a token that was already spent.
 */
#include "game/farm/TimerPlus.h"

#include "engine/app/Resources.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/Btn_HarvestAnim.h"
#include "game/farm/CropManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MarketCtrl.h"
#include "game/ui/MyUIManager.h"

namespace game {

eng::Ref<eng::GameObject> TimerPlus::MakeTemplate(eng::GameObject* parent) {
    // The atlas is drawn once and kept under this key, so later calls find it here.
    auto* atlas = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "timerPlusAtlas"));
    if (!atlas)
        atlas = static_cast<eng::SpriteAtlas*>(
            eng::Resources::Keep("atlas", "timerPlusAtlas", eng::render::ProceduralAtlas("timerPlusAtlas", {"TimerPlus"})));
    auto go = eng::GameObject::Create("TimerPlus", parent);
    go->SetActive(false);
    // id and levelIndex are still 0 here; whoever places a token must set them, and id before
    // Start reads it.
    go->AddComponent<TimerPlus>();
    auto badge = go->AddComponent<eng::SpriteRenderer>();
    badge->sprite = atlas->GetSprite("TimerPlus");
    badge->sortingOrder = 5;  // above the level button
    go->GetTransform()->SetLocalPosition({0, 0.6f, 0});
    return go;
}

void TimerPlus::Start() {
    const auto& used = PlayerInfo::GetInstance()->isUseTimerPlusList;
    // An id outside the list counts as unused, so that token stays.
    if (id >= 0 && id < used.Count() && used[id]) eng::Destroy(GetGameObject());
}

bool TimerPlus::OnHeadArrived() {
    Level* chosen = LevelManager::getinstance()->chooseLevel.Get();
    if (!chosen || !chosen->prop) return false;
    eng::Ref<TimerPlus> token = chosen->prop->GetComponent<TimerPlus>();
    if (!token) return false;
    token->IsTimerPlusActive();
    // IsTimerPlusActive returns without a result when levelIndex does not match, so the game state
    // is read back to learn whether it took over.
    return MyGameManager::GetInstance()->gameState == GameState::TimerPlus;
}

void TimerPlus::IsTimerPlusActive() {
    Level* chosen = LevelManager::getinstance()->chooseLevel.Get();
    if (!chosen || chosen->levelId != levelIndex) return;
    MyGameManager::GetInstance()->TurnGameState(GameState::TimerPlus);
    auto ui = MyUIManager::GetInstance();
    if (ui && ui->mainPanel) GetTransform()->SetParent(ui->mainPanel->GetTransform());
    ObjAnimCtrl::GetInstance()->TimerPlusAnim(this);
}

void TimerPlus::HarvestRightNow() {
    CropManager* crops = CropManager::GetInstance();
    crops->isCanHarvest = true;
    TaskDate* task = TaskDate::GetInstance();
    task->HarvestTimer(eng::Clock::Now() - eng::TimeSpan::FromHours(1));
    crops->timeToHarvest = true;
    crops->IsCanHarvest(true);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The harvest goes ahead even when id has no entry; only the used mark and its saving are
    // skipped.
    if (id >= 0 && id < player->isUseTimerPlusList.Count()) {
        player->isUseTimerPlusList[id] = true;
        player->SaveIsUseTimerPlusList();
    }
    if (!task->IsShowHarvestBtn()) Harvest1Panel::GetInstance()->OpenHarvest();
    if (Btn_HarvestAnim* button = Btn_HarvestAnim::GetInstance()) button->Anim();
    if (EntrancePanel::GetInstance()->isActiving) MarketCtrl::HarvestToEntrance();
}

}  // namespace game
