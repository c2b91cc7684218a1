/*
 * Uses an endless 4 s tween, whose value is ignored, as a timer; each completed step restarts the
 * light's slide, so the first sweep begins after 4 s.
 */
#include "game/farm/ffLevelFlash.h"

#include "engine/tween/Tweens.h"

namespace game {

void ffLevelFlash::Start() {
    eng::Ref<ffLevelFlash> self(this);
    int dummy = 0;
    t = eng::Tweens::To([dummy] { return dummy; }, [](int) {}, 1, 4.f).SetLoops(-1).OnStepComplete([self] {
        if (!self) return;
        // The light may be gone with its button: the loop ends then.
        if (!self->light) {
            self->t.Kill();
            return;
        }
        ++self->timeCount;
        eng::Transform* tr = self->light->GetTransform();
        // A slide still running, as when time exceeds 4, would otherwise keep moving the light
        // alongside the new one.
        eng::Tweens::KillTarget(tr);
        tr->SetLocalPosition(self->startPos);
        eng::Tweens::LocalMoveX(tr, self->length, self->time).SetEase(eng::Ease::Linear);
    });
}

void ffLevelFlash::OnDestroy() { t.Kill(); }

}  // namespace game
