// The ladder display's animations: a collected ladder's flight to the
// counter, and the slides of the ladder background and the pass image.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/ui/PlayPanel.h"

namespace game {

void ObjAnimCtrl::GetLadderAnim(eng::GameObject* ladder, Card* card) {
    isLadderMoving = true;
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Ref<eng::GameObject> picture(ladder);
    eng::Ref<Card> played(card);
    eng::Ref<ObjAnimCtrl> self(this);
    auto end = [self, picture, played] {
        if (picture) eng::Destroy(picture.Get());
        ObstacleCardCtrl::GetInstance()->RemoveLadderFromList(played.Get());
        LevelManager::getinstance()->CheckLadderPass();
        if (self) self->isLadderMoving = false;
    };
    // The picture swells, then flies to the counter.
    eng::Sequence s = eng::Tweens::NewSequence();
    if (ladder) {
        eng::Transform* t = ladder->GetTransform();
        s.Append(eng::Tweens::Scale(t, 1.5f, 0.4f));
        s.Append(eng::Tweens::Scale(t, 1.f, 0.4f));
        const eng::Vector3 to = panel->ladderCount ? panel->ladderCount->GetTransform()->Position() : t->Position();
        s.Append(eng::Tweens::Move(t, to, 0.6f));
    } else {
        s.AppendInterval(1.4f);
    }
    s.OnComplete(end);
}

void ObjAnimCtrl::LadderBgGetIn() {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (panel->ladderBg) eng::Tweens::LocalMoveY(panel->ladderBg->GetTransform(), -90, 0.2f);
    if (panel->ladderPassImage) eng::Tweens::LocalMoveY(panel->ladderPassImage->GetTransform(), 100, 0.2f);
}

void ObjAnimCtrl::LadderBgGetOut(bool b) {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!b || !panel->ladderPassImage || panel->ladderPassImage->GetTransform()->LocalPosition().y <= 0) return;
    eng::Sequence s = eng::Tweens::NewSequence();
    if (panel->ladderBg) s.Append(eng::Tweens::LocalMoveY(panel->ladderBg->GetTransform(), 100, 0.5f));
    s.Append(eng::Tweens::LocalMoveY(panel->ladderPassImage->GetTransform(), -90, 0.5f));
}

void ObjAnimCtrl::StartPointAnim(bool /*isBall*/) {}

}  // namespace game
