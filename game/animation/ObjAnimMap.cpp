// The object animations of the map: the player head's travel to a chosen
// level, the map window's rebuild at the scene start and the post-win stars.
#include "engine/tween/Tweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/events/MissionManager.h"
#include "game/core/data/LevelDate.h"
#include "game/farm/TimerPlus.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

constexpr float kHeadJump = 0.5f;  // seconds of the head's jump to a button
constexpr float kHeadAbove = 95;   // the head stands this far above its button, in canvas units

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

}  // namespace

eng::Vector3 ObjAnimCtrl::HeadSpot(eng::Transform* head, eng::Vector3 world) {
    eng::Transform* parent = head->Parent();
    eng::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    return {local.x, local.y + kHeadAbove, 0};
}

void ObjAnimCtrl::StopLevelAttractAnim() {
    eng::Tweens::Pause("LevelAttract");
    eng::Tweens::Rewind("LevelAttract");
}

void ObjAnimCtrl::PlayerHeadMoveAnim() {
    if (isPlayerHeadMove) return;
    isPlayerHeadMove = true;
    eng::Tweens::Kill("PlayerHeadMove");
    MainPanel* hub = Hub();
    LevelManager* levels = LevelManager::getinstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    Level* target = levels->chooseLevel.Get();
    eng::Transform* head = hub && hub->head ? hub->head->GetTransform() : nullptr;
    if (!hub || hub->index == levels->currentLevel || !target || !head) {
        isPlayerHeadMove = false;
        flow->TurnGameState(GameState::Waiting);
        return;
    }
    eng::Ref<ObjAnimCtrl> self(this);
    eng::Tweens::LocalMove(head, HeadSpot(head, target->GetTransform()->Position()), kHeadJump)
        .SetId("PlayerHeadMove")
        .OnComplete([self] {
            if (!self) return;
            self->isPlayerHeadMove = false;
            // The head turns over only when its side at the new level differs.
            if (MainPanel* h = Hub(); h && LevelManager::getinstance()->chooseLevel) {
                const int level = LevelManager::getinstance()->chooseLevel->levelId;
                if (h->SetHeadDirection(level, false)) h->SetHeadDirectionAni(level);
            }
            InterfaceCtrl::GetInstance()->SetWorldPos(true);
            // A timer-plus token on the level takes the hop's end instead of the entry dialog.
            if (!TimerPlus::OnHeadArrived()) MyGameManager::GetInstance()->TurnGameState(GameState::Waiting);
        });
}

void ObjAnimCtrl::PlayerHeadStaticAnim() {
    LevelManager* levels = LevelManager::getinstance();
    if (levels->levels.empty()) return;  // no map in this scene
    // The world comes to the head the map build placed, then the head takes its spot again.
    InterfaceCtrl::GetInstance()->SetWorldPos(false);
    if (MainPanel* hub = Hub()) hub->SetHeadPos();
    const int last = LevelDate::GetInstance()->lastLevel;
    levels->chooseLevel = eng::Ref<Level>(levels->GetLevelByIDInCurrentLevels(last, true));
    levels->RecoveryAllLevel();
    levels->InitDistributionLevel();
    for (const auto& placed : levels->currentLevelList)
        if (placed) placed->GetLevelInfo();
}

void ObjAnimCtrl::MapStarAnim(Level* level) {
    // A new level won with 3 stars at once counts for both 3-star missions.
    if (level && Level::SavedMark(level->levelId) - level->currentStarCount == 3) {
        MissionManager::Report(MissionsType::pass25NewLevelWith3Stars);
        MissionManager::Report(MissionsType::pass3NewLevel);
    }
    if (level) level->currentStarCount = Level::SavedMark(level->levelId);
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
}

void ObjAnimCtrl::MapStarAnimEndHandle(Level* /*level*/) {
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
}

eng::Routine ObjAnimCtrl::InvokeMapStarAnimEndHandle() {
    co_await eng::Seconds(1);
    GetInstance()->MapStarAnimEndHandle(LevelManager::getinstance()->GetCurrentLevelObj());
}

}  // namespace game
