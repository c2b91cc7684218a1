// InterfaceCtrl's map side: the world's width and tiles, the 1 s scrolls that
// bring a level into view, the jumps to either end and the first placement
// when the map scene starts.
#include "engine/tween/Tweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/DelayManager.h"
#include "game/core/configs.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/DayManager.h"
#include "game/services/FaceBookPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/WelcomePanel.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/play/map/mapCtrl.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

constexpr float kScrollTime = 1.f;

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

// What every step of a world scroll runs: the level window, the head guide and the tiles follow.
void FollowScroll() {
    LevelManager::getinstance()->LevelDistribution();
    ObjAnimCtrl::GetInstance()->PlayerHeadGuideAnim();
    if (Ctrl* hub = Ctrl::GetInstance(); hub && hub->mapCtrl) hub->mapCtrl->UpdateMapsPos(true);
}

// The world's local x a scroll to a button's local x ends at: clamped so that
// the world's ends stay at the view's edges, else the button at the centre.
bool Clamped(float x, float e, float& to) {
    if (x > e) to = -e;
    else if (x < -e) to = e;
    else return false;
    return true;
}

}  // namespace

void InterfaceCtrl::SetWorldLength(float length, int mapCount, float mapTailLength) {
    WORLD_LENGTH = length;
    MAP_COUNT = mapCount;
    MAPTAIL_LENGTH = mapTailLength;
    if (world) world->SetSizeDelta({WORLD_LENGTH, 1080});
    if (MainPanel* hub = Hub(); hub && hub->levelObjs2)
        if (auto* rect = dynamic_cast<eng::RectTransform*>(hub->levelObjs2->GetTransform()))
            rect->SetSizeDelta({WORLD_LENGTH, 1080});
}

void InterfaceCtrl::TurnMapStartPos(int i) {
    if (!world) return;
    eng::Tweens::LocalMoveX(world.Get(), WORLD_LENGTH * 0.5f * static_cast<float>(i), 0);
}

bool InterfaceCtrl::IsArriveMapTial() const {
    return world && world->LocalPosition().x < canvasSize.x / 2 - WORLD_LENGTH / 2 + 100;
}

bool InterfaceCtrl::IsArriveMapHead() const {
    return world && world->LocalPosition().x > WORLD_LENGTH / 2 - canvasSize.x / 2 - 100;
}

void InterfaceCtrl::SetWorldPos(bool model) {
    if (!world) return;
    LevelManager* levels = LevelManager::getinstance();
    const int last = LevelDate::GetInstance()->lastLevel;
    const float e = (WORLD_LENGTH - canvasSize.x) / 2;
    if (model) {
        const int m = LevelManager::GetMapNum(last);
        Date* date = Date::GetInstance();
        if (m != date->mapNum) {
            auto ui = MyUIManager::GetInstance();
            if (ui) ui->ChangeMap(m);
            // Only a switch that started comes back here; the download panels bring the map otherwise.
            if (MainPanel* hub = Hub(); hub && (date->mapNum == m || MyUIManager::isChangeMaping))
                hub->Invoke("HeadGradeBtnClick", 5.f);
            return;
        }
        Level* button = levels->GetLevelByIDInCurrentLevels(last, true);
        if (!button) return;
        float to = 0;
        eng::Tween scroll;
        if (Clamped(button->GetTransform()->LocalPosition().x, e, to)) {
            scroll = eng::Tweens::LocalMoveX(world.Get(), to, kScrollTime);
        } else {
            const float centre = canvas ? canvas->Position().x : 0;
            scroll = eng::Tweens::MoveX(world.Get(), world->Position().x - (button->GetTransform()->Position().x - centre),
                                        kScrollTime);
        }
        scroll.SetId("WorldScroll").OnUpdate(FollowScroll);
        return;
    }
    // The first placement: the head of the last level played comes to the view's centre.
    if (levels->chooseLevel) {
        if (Level* aim = levels->GetAimLevel(last)) {
            const float x = aim->GetTransform()->LocalPosition().x;
            const eng::Vector3 at = world->LocalPosition();
            MainPanel* hub = Hub();
            if (x > WORLD_LENGTH / 2 - canvasSize.x / 2) {
                world->SetLocalPosition({canvasSize.x / 2 - WORLD_LENGTH / 2, at.y, 0});
            } else if (x < canvasSize.x / 2 - WORLD_LENGTH / 2) {
                world->SetLocalPosition({WORLD_LENGTH / 2 - canvasSize.x / 2, at.y, 0});
            } else if (hub && hub->head) {
                const eng::Vector3 p = world->Position();
                const float centre = canvas ? canvas->Position().x : 0;
                world->SetPosition({p.x - (hub->head->GetTransform()->Position().x - centre), p.y, 0});
            }
        }
    }
    if (Ctrl* hub = Ctrl::GetInstance(); hub && hub->mapCtrl) hub->mapCtrl->UpdateMapsPos(true);
    DayManager::GetInstance()->IsReset();
    LaunchDecision();
}

void InterfaceCtrl::LaunchDecision() {
    TaskDate* tasks = TaskDate::GetInstance();
    if (Level::SavedMark(1) != 0 || tasks->isWelcome) {
        Date* date = Date::GetInstance();
        if (date->isDownloadData) {
            // After a cloud download: the booster and tip marks follow the new state, then the manifest syncs.
            PlayerInfo::GetInstance()->CheckIsHavedUseDaoJu();
            tasks->CheckIsHaveDaoJuTips();
            tasks->IsHaveRevokeTips(true);
            if (Level::SavedMark(76) >= 0) tasks->IsPassTips(5);
            if (configs::_instance) configs::_instance->StartRoutine(configs::CheckFileConfig());
            if (auto ui = MyUIManager::GetInstance())
                if (auto cloud = ui->faceBookPanel()) cloud->Invoke("DownloadSucceeded", 1.f);
            return;
        }
        // A returning player: the launch popups, input held while any waits, the first 1 s later.
        EventQueue::EventOnLaunch();
        if (EventQueue::EventCount() > 0 && TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
        DelayManager::DelayCallBack(1.f, [] { EventQueue::Dequeue(); });
        return;
    }
    // A new player: the welcome 1 s later, the map frozen until then.
    WelcomePanel::GetInstance()->Invoke("ShowWelcomePanel", 1.f);
    if (MainPanel* hub = Hub()) {
        hub->OffSelecting();
        hub->MainPanelInteractable(false);
    }
}

void InterfaceCtrl::MoveToTargetLevel(eng::Transform* target) {
    if (!world || !target) return;
    const float e = (WORLD_LENGTH - canvasSize.x) / 2;
    const float x = target->LocalPosition().x;
    float to = -x;
    Clamped(x, e, to);
    eng::Tweens::LocalMoveX(world.Get(), to, kScrollTime).SetId("WorldScroll").OnUpdate(FollowScroll);
}

}  // namespace game
