// The ladder's flight into the HUD's counter and the counter's slides, and
// the markers of a rolling board with the endless start arrow.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

// Flies a played ladder into the HUD counter, swaps the counter with the ladder-passed image, and
// sets up the roll markers. GetLadderAnim raises isLadderMoving at once and lowers it only in its
// last callback, after the ladder has left the list and the pass check has run. Its callbacks hold
// Refs, as the objects may be destroyed on the way. The two slides move the same pair of HUD
// objects between local y -90, in view, and 100, out of view above.
void ObjAnimCtrl::GetLadderAnim(eng::GameObject* ladderPtr, Card* cardPtr) {
    isLadderMoving = true;
    eng::Ref<eng::GameObject> ladder(ladderPtr);
    eng::Ref<Card> card(cardPtr);
    eng::Ref<ObjAnimCtrl> self(this);
    eng::Ref<eng::GameObject> counter = PlayPanel::GetInstance()->ladderBg;

    eng::Sequence seq = eng::Tweens::NewSequence();
    if (ladder) {
        eng::Transform* t = ladder->GetTransform();
        seq.Append(eng::Tweens::Scale(t, 1.2f, 0.5f));
        seq.Append(eng::Tweens::Scale(t, 1.f, 0.5f));
        // Inserted beside the shrink, so the ladder reaches the counter at 1.0 s just as it is
        // back to normal size.
        if (counter) seq.Insert(0.5f, eng::Tweens::Move(t, counter->GetTransform()->Position(), 0.5f));
    } else {
        // Keeps the length at 1 s without a ladder, so the counting below still happens at the
        // same time.
        seq.AppendInterval(1.f);
    }
    seq.InsertCallback(0.4f, [] { ANAManager::GetInstance()->PlayNativeCtrlAudio(10); });
    seq.AppendCallback([self, ladder, card, counter] {
        if (ladder) eng::Destroy(ladder.Get());
        // The ladder counts once the counter's bounce ends.
        auto counted = [self, card] {
            // Removal and pass check run even if this controller is gone; only the flag needs
            // self.
            ObstacleCardCtrl::GetInstance()->RemoveLadderFromList(card.Get());
            LevelManager::getinstance()->CheckLadderPass();
            if (self) self->isLadderMoving = false;
        };
        if (!counter) {
            // Stands in for the bounce of two 0.2 s loops, so the ladder counts 1.4 s after the
            // call either way.
            eng::Tweens::Timer(0.4f).OnComplete(counted);
            return;
        }
        eng::Tweens::Scale(counter->GetTransform(), 1.2f, 0.2f)
            .SetEase(eng::Ease::Linear)
            .SetLoops(2, eng::LoopType::Yoyo)
            .OnComplete(counted);
    });
}

void ObjAnimCtrl::LadderBgGetOut(bool b) {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!b || !panel->ladderBg || !panel->ladderPassImage) return;
    // At y 0 or below the image has already slid in, so a repeated call does nothing.
    // LadderBgGetIn parks it at 100 again, which makes the next call work.
    if (panel->ladderPassImage->GetTransform()->LocalPosition().y <= 0) return;
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.Append(eng::Tweens::LocalMoveY(panel->ladderBg->GetTransform(), 100, 0.5f));
    seq.Append(eng::Tweens::LocalMoveY(panel->ladderPassImage->GetTransform(), -90, 0.5f));
}

void ObjAnimCtrl::LadderBgGetIn() {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (panel->ladderBg) eng::Tweens::LocalMoveY(panel->ladderBg->GetTransform(), -90, 0.2f);
    if (panel->ladderPassImage) eng::Tweens::LocalMoveY(panel->ladderPassImage->GetTransform(), 100, 0.2f);
}

void ObjAnimCtrl::StartPointAnim(bool isBall) {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    auto place = [](const eng::Ref<eng::GameObject>& go, float x) {
        if (go) go->GetTransform()->SetLocalPosition({x, 0, go->GetTransform()->LocalPosition().z});
    };
    if (layout->is3_4resolution) {
        place(layout->rollCheckPoint, 80);
        place(layout->tree, -100);
        place(layout->rollCheckPointRight, -135);
    }
    // Must follow the 3:4 block: on such a screen a ball board first gets 80 and then 460, and the
    // later value has to win.
    if (isBall) place(layout->rollCheckPoint, 460);
    eng::Ref<eng::GameObject> arrow = PlayPanel::GetInstance()->startPoint;
    if (!arrow) return;
    eng::Transform* t = arrow->GetTransform();
    // Ends the endless slide of an earlier call, which would otherwise go on writing the same
    // position. The arrow then covers 144 units in 5 s and jumps back to -36.
    eng::Tweens::KillTarget(t);
    t->SetLocalPosition({-36, 0, 0});
    eng::Tweens::LocalMoveX(t, 108, 5.f).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart);
}

}  // namespace game
