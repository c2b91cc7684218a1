/*
 * Plays the breaking of a mirror over a card and moves a light across it until then and after.
 * BrokenAni starts the animator, whose timed events call ChangeCardBg for the crack stages and
 * FallAni for the drop, at the end of which the mirror destroys itself. The suits and ranks it
 * holds are popped separately.
 */
#include "game/play/rules/Mirror.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

const char* Mirror::kBreakController = R"({"name": "MirrorBreak", "defaultState": "idle",
 "parameters": [{"name": "isBreak", "type": "bool", "default": false}],
 "states": [
  {"name": "idle", "duration": 0, "transitions": [{"to": "break", "bool": "isBreak", "value": true}]},
  {"name": "break", "duration": 0.6, "events": [
    {"time": 0.0, "method": "ChangeCardBg", "int": 0},
    {"time": 0.1, "method": "ChangeCardBg", "int": 1},
    {"time": 0.2, "method": "ChangeCardBg", "int": 2},
    {"time": 0.3, "method": "ChangeCardBg", "int": 3},
    {"time": 0.4, "method": "FallAni"},
    {"time": 0.5, "method": "ChangeCardBg", "int": 4}]}]})";

void Mirror::Show(bool b) { GetGameObject()->SetActive(b); }

int Mirror::PopSuit() {
    // With nothing stacked, the card's present suit is the answer, or 0 without a card.
    if (suits.empty()) return card ? card->suit : 0;
    const int s = suits.top();
    suits.pop();
    return s;
}

// Ranks have their own stack, so a caller that wants matching pairs has to pop both.
int Mirror::PopRank() {
    if (ranks.empty()) return card ? card->rank : 0;
    const int r = ranks.top();
    ranks.pop();
    return r;
}

void Mirror::BrokenAni(Card* c) {
    ANAManager::GetInstance()->MirrorBreak();
    // The animator is built at the first break only.
    if (!_animator) {
        _animator = GetGameObject()->AddComponent<eng::Animator>();
        _animator->SetController(eng::AnimatorController::Parse(kBreakController));
    }
    _animator->SetEnabled(true);
    _animator->SetBool("isBreak", true);
    PlayPanel* panel = PlayPanel::GetInstance();
    // Mirror and shards leave their parents for the panel, so the fall no longer moves with the
    // card.
    GetTransform()->SetParent(panel->GetTransform(), true);
    if (brokenGo) brokenGo->GetTransform()->SetParent(panel->GetTransform(), true);
    card = c;
    // The card stays in this state until ChangeCardBg gets an index with no sprite.
    if (c) c->cardState = CardState::mirrorBroken;
}

void Mirror::ChangeCardBg(int index) {
    if (!card) return;
    if (index >= 0 && index < static_cast<int>(cardBgs.size())) {
        if (card->cardBg) card->cardBg->sprite = cardBgs[static_cast<size_t>(index)];
        return;
    }
    // Past the last stage: the card shows its own face and takes taps again.
    Model::GetInstance()->ShowCardUI(*card);
    card->cardState = CardState::none;
}

void Mirror::FallAni() {
    eng::Transform* t = GetTransform();
    eng::Ref<Mirror> self(this);
    eng::Ref<eng::GameObject> shards = brokenGo;
    // The drop starts at 0.4 s and lasts 1.2 s, so the mirror still exists when the last event
    // comes at 0.5 s.
    eng::Tweens::LocalMoveY(t, -1500, 1.2f).SetRelative().SetEase(eng::Ease::InBack, 0.5f).OnComplete([self, shards] {
        if (shards) eng::Destroy(shards.Get());
        if (self) eng::Destroy(self->GetGameObject());
    });
    eng::Tweens::LocalRotate(t, {0, 0, 15}, 1.f);
}

void Mirror::Update() {
    // Also keeps the remainder and the division below from a zero period.
    if (aniTime <= 0) return;
    aniT += eng::Time::DeltaTime();
    aniT = std::fmod(aniT, aniTime);
    if (!lightRt) return;
    const float f = std::clamp(aniT / aniTime, 0.f, 1.f);
    const eng::Vector3 p = lightRt->GetTransform()->LocalPosition();
    // The light runs from start through the centre to the opposite point, then jumps back. With
    // aniTime 2 and aniT 1.5, f is 0.75 and the light is at -0.5 times start.
    lightRt->GetTransform()->SetLocalPosition({start.x * (1 - 2 * f), start.y * (1 - 2 * f), p.z});
}

void Mirror::VisitRefs(eng::RefVisitor& v) {
    v(lightRt);
    v(_animator);
    v(brokenGo);
    v(card);
}

}  // namespace game
