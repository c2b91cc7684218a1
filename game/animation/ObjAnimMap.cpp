// The object animations of the map: the player head's travel to a chosen
// level, the map window's rebuild at the scene start and the post-win stars.
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankOpenPanel.h"
#include "game/services/ANAManager.h"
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

// Moves the player head around the map and picks the game state that follows. PlayerHeadMoveAnim
// runs a one-second jump; PlayerHeadGuideAnim is called on each of its updates, and
// PlayerHeadArrived ends it, starting the idle bob and choosing the next state.
// PlayerHeadStaticAnim does the matching setup for a head that stands still at the scene start.
// They share isPlayerHeadMove: while it is set, a second travel, the idle bob and the level
// button's pulse are refused, so it must be cleared before the bob is asked for.
MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

// Half the visible map in world units.
float HalfView() { return InterfaceCtrl::GetInstance()->canvasSize.x / 200; }

// Gives 0 when there is no canvas, so the head's x is then measured from the world origin.
float CanvasX() {
    InterfaceCtrl* view = InterfaceCtrl::GetInstance();
    return view->canvas ? view->canvas->Position().x : 0;
}

}  // namespace

// Turns a world point into the local space of the head's parent, because the bobs tween local
// coordinates. Without a parent the two spaces are the same. The z is flattened to 0.
eng::Vector3 ObjAnimCtrl::HeadSpot(eng::Transform* head, eng::Vector3 world) {
    eng::Transform* parent = head->Parent();
    eng::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    return {local.x, local.y, 0};
}

void ObjAnimCtrl::StopLevelAttractAnim() {
    eng::Tweens::Pause("LevelAttract");
    // Rewinding returns the button and its number to their starting scale; pausing alone would
    // leave them frozen partway through a pulse.
    eng::Tweens::Rewind("LevelAttract");
}

void ObjAnimCtrl::LevelAttractAnim() {
    // Counts every call, while levelAttractPulses below counts only the calls that really pulse
    // the button.
    ++levelAttractCount;
    LevelManager* levels = LevelManager::getinstance();
    Level* button = levels->GetLevelByIDInCurrentLevels(LevelDate::GetInstance()->lastLevel, false);
    if (button && !isPlayerHeadMove && MyGameManager::GetInstance()->gameState == GameState::Selecting) {
        ++levelAttractPulses;
        // Six yoyo loops of 0.3 seconds make three swells in 1.8 seconds. An even count is needed
        // to end back at the starting scale.
        eng::Tweens::Scale(button->GetTransform(), 1.1f, 0.3f).SetLoops(6, eng::LoopType::Yoyo).SetId("LevelAttract");
        if (button->textNum)
            eng::Tweens::Scale(button->textNum->GetTransform(), 1.1f, 0.3f)
                .SetLoops(6, eng::LoopType::Yoyo)
                .SetId("LevelAttract");
    }
    // Cancelling first keeps one pending call, even when this is called directly between two timed
    // ones. The call is renewed also when no pulse was played, so pulsing resumes once the head
    // rests and the state is Selecting again.
    CancelInvoke("LevelAttractAnim");
    Invoke("LevelAttractAnim", 10.f);
}

// Shows a guide at the screen edge in place of a head that is out of view. With a canvas 1920
// wide, half the view is 9.6 units: a head 12 units right of the centre hides, and the guide
// stands at x 960 - 80 = 880. A head exactly at the centre leaves the guide off and its position
// untouched.
void ObjAnimCtrl::PlayerHeadGuideAnim() {
    MainPanel* hub = Hub();
    if (!hub || !hub->head || !hub->headGuideObj) return;
    InterfaceCtrl* view = InterfaceCtrl::GetInstance();
    const float hx = hub->head->GetTransform()->Position().x, cx = CanvasX(), half = HalfView();
    const float width = view->canvasSize.x;
    eng::GameObject* guide = hub->headGuideObj.Get();
    eng::Transform* picture = hub->fbHeadGuide ? hub->fbHeadGuide->GetTransform()->Parent() : nullptr;
    eng::Transform* arrow = hub->headGuide ? hub->headGuide->GetTransform() : nullptr;
    auto* rect = dynamic_cast<eng::RectTransform*>(guide->GetTransform());
    const eng::ScreenOrientation orientation = eng::Screen::Orientation();
    bool shown = false;
    if (hx > cx) {
        if (picture) {
            const eng::Vector3 p = picture->LocalPosition();
            // The sign is forced through abs rather than flipped, because this runs on every
            // update of the jump and a plain negation would swap sides each time.
            picture->SetLocalPosition({-std::abs(p.x), p.y, p.z});
        }
        if (arrow) arrow->SetLocalEulerAngles({0, 180, 0});
        shown = hx - cx > half;
        float x = width * 0.5f - 80;
        // Each edge moves inwards by the notch offset in one landscape orientation only: the right
        // edge here, the left edge in LandscapeLeft.
        if (orientation == eng::ScreenOrientation::LandscapeRight) x -= m_NotchScreenOffset;
        if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    } else if (hx < cx) {
        if (picture) {
            const eng::Vector3 p = picture->LocalPosition();
            picture->SetLocalPosition({std::abs(p.x), p.y, p.z});
        }
        if (arrow) arrow->SetLocalEulerAngles({0, 0, 0});
        shown = hx - cx < -half;
        float x = -width * 0.5f + 80;
        if (orientation == eng::ScreenOrientation::LandscapeLeft) x += m_NotchScreenOffset;
        if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
    // Exactly one of the guide and the head is active after this.
    guide->SetActive(shown);
    hub->head->SetActive(!shown);
}

void ObjAnimCtrl::PlayerHeadMoveAnim() {
    if (isPlayerHeadMove) return;
    isPlayerHeadMove = true;
    // Either of these tweens would keep writing the head's position against the new jump.
    PlayerHeadStatic.Kill();
    PlayerHeadMove.Kill();
    MainPanel* hub = Hub();
    LevelManager* levels = LevelManager::getinstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    Level* target = levels->chooseLevel.Get();
    eng::Transform* head = hub && hub->head ? hub->head->GetTransform() : nullptr;
    // A missing chosen level or head also ends here, so the flow still reaches Waiting instead of
    // hanging on a jump that cannot run.
    if (!hub || hub->index == levels->currentLevel || !target || !head) {
        // Already there: the entry dialog comes at once.
        isPlayerHeadMove = false;
        flow->TurnGameState(GameState::Waiting);
        // Must follow the clearing of isPlayerHeadMove, since the bob refuses to start while it is
        // set.
        PlayerHeadStayAnim();
        return;
    }
    ANAManager::GetInstance()->PlayNativeMainPanelAudio(0);
    // A head far off the visible map first comes to its edge.
    const float hx = head->Position().x, cx = CanvasX(), half = HalfView();
    // With the centre at 0 and half a view of 9.6, a head at x -30 is put at -9.6 and y 3 before
    // it jumps.
    if (hx < cx - half) head->SetPosition({cx - half, 3, head->Position().z});
    else if (hx > cx + half) head->SetPosition({cx + half, 3, head->Position().z});
    const eng::Vector3 to = target->GetTransform()->Position();
    eng::Ref<ObjAnimCtrl> self(this);
    PlayerHeadMove = eng::Tweens::NewSequence();
    // The head keeps its own z and takes only x and y from the level, in a single hop of height 2.
    PlayerHeadMove.Append(eng::Tweens::Jump(head, {to.x, to.y, head->Position().z}, 2, 1, 1.f))
        .OnUpdate([self] {
            if (self) self->PlayerHeadGuideAnim();
        })
        .OnComplete([self] {
            if (self) self->PlayerHeadArrived();
        })
        .SetId("PlayerHeadMove");
}

void ObjAnimCtrl::PlayerHeadArrived() {
    LevelManager* levels = LevelManager::getinstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    Level* chosen = levels->chooseLevel.Get();
    // The head turns over only when its side at the new level differs.
    if (MainPanel* hub = Hub(); hub && chosen)
        if (hub->SetHeadDirection(chosen->levelId, false)) hub->SetHeadDirectionAni(chosen->levelId);
    // A timer-plus token on the level starts its flight and state TimerPlus.
    TimerPlus::OnHeadArrived();
    InterfaceCtrl::GetInstance()->SetWorldPos(true);
    // Cleared before the bob is asked for, and before any state change lets the player choose
    // again.
    isPlayerHeadMove = false;
    PlayerHeadStayAnim();
    // The level > 0 test keeps an unset piggy bank from matching. This branch ends in
    // PiggyBankOpen and returns, so Waiting does not overwrite it.
    if (chosen && PiggyBank::level > 0 && chosen->levelId == PiggyBank::level) {
        PiggyBank::Open();
        chosen->RefreshLevelInfo();
        if (auto popup = MyUIManager::GetInstance()->GetPanel<PiggyBankOpenPanel>()) popup->PANEL_ACTIVE_Show();
        flow->TurnGameState(GameState::PiggyBankOpen);
        return;
    }
    const auto& used = PlayerInfo::GetInstance()->isUseTimerPlusList;
    const bool firstTimerPlus = used.Count() == 0 || !used[0];
    // While the first entry of the used list is missing or false, state TimerPlus is left
    // standing. Once it is set, the flow goes on to Waiting even from TimerPlus.
    if (flow->gameState == GameState::TimerPlus && firstTimerPlus) return;
    flow->TurnGameState(GameState::Waiting);
}

void ObjAnimCtrl::PlayerHeadStayAnim() {
    if (isPlayerHeadMove) return;
    MainPanel* hub = Hub();
    Level* chosen = LevelManager::getinstance()->chooseLevel.Get();
    // The old bob is stopped before the checks, so it ends even when there is no level to bob
    // over.
    playerHeadStay.Kill();
    if (!hub || !hub->head || !chosen) return;
    eng::Transform* head = hub->head->GetTransform();
    const float y = HeadSpot(head, chosen->GetTransform()->Position()).y;
    playerHeadStay = eng::Tweens::NewSequence();
    // One loop rises 20 in the first second and sinks back in the next: a level at local y 300
    // gives 300, 320, 300. Starting and ending at the level's height keeps the endless repeat free
    // of jumps.
    playerHeadStay.Append(eng::Tweens::LocalMoveY(head, y + 20, 1).SetEase(eng::Ease::Linear))
        .Insert(1, eng::Tweens::LocalMoveY(head, y, 1).SetEase(eng::Ease::Linear))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetId("PlayerHeadStay");
}

void ObjAnimCtrl::PlayerHeadStaticAnim() {
    LevelManager* levels = LevelManager::getinstance();
    if (levels->levels.empty()) return;  // no map in this scene
    // The world comes to the head the map build placed; then the guide, the chosen button and the head's bob.
    InterfaceCtrl::GetInstance()->SetWorldPos(false);
    PlayerHeadGuideAnim();
    const int last = LevelDate::GetInstance()->lastLevel;
    // The last level becomes the chosen one before SetHeadPos, and the bob below reads its button.
    levels->chooseLevel = eng::Ref<Level>(levels->GetLevelByIDInCurrentLevels(last, true));
    MainPanel* hub = Hub();
    if (hub) hub->SetHeadPos();
    // The head now stands on its level: the guide is judged again there.
    PlayerHeadGuideAnim();
    // The bob starts only if the last level belongs to the map now open; on another map its button
    // is no place for the head.
    if (Level* button = levels->chooseLevel.Get(); button && hub && hub->head &&
                                                    LevelManager::GetMapNum(last) == Date::GetInstance()->mapNum) {
        eng::Transform* head = hub->head->GetTransform();
        const eng::Vector3 at = HeadSpot(head, button->GetTransform()->Position());
        PlayerHeadStatic.Kill();
        PlayerHeadStatic = eng::Tweens::NewSequence();
        // The yoyo swings between where SetHeadPos left the head and a point 20 above the button.
        PlayerHeadStatic.Append(eng::Tweens::LocalMove(head, {at.x, at.y + 20, 0}, 1).SetEase(eng::Ease::Linear))
            .SetLoops(-1, eng::LoopType::Yoyo)
            .SetId("PlayerHeadStatic");
    }
    levels->RecoveryAllLevel();
    levels->InitDistributionLevel();
    for (const auto& placed : levels->currentLevelList)
        if (placed) placed->GetLevelInfo();
}

}  // namespace game
