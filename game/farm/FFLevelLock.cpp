/*
 * Creates a level's lock and plays its break-apart once. Create leaves the lock inactive and
 * stores it in the level's lockObj; activating that object runs OnEnable, which builds one
 * sequence for the pieces. At its end the sequence hands over to the level's UnLockAnim and
 * destroys the lock.
 */
#include "game/farm/FFLevelLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/farm/FertileFieldObjectTemplates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FertileFieldCtrl.h"

namespace game {

void FFLevelLock::VisitRefs(eng::RefVisitor& v) {
    for (auto& i : images) v(i);
    v(fflevel);
}

eng::Ref<FFLevelLock> FFLevelLock::Create(FFLevel& level) {
    FertileFieldObjectTemplates::Register();
    auto go = eng::Templates::Instantiate("FFLevelLock", level.GetGameObject());
    if (!go) return {};
    go->SetActive(false);
    auto lock = go->GetComponent<FFLevelLock>();
    lock->fflevel = eng::Ref<FFLevel>(&level);
    level.lockObj = go;
    return lock;
}

void FFLevelLock::OnEnable() {
    // A second enable must not build a second sequence on pieces that are already moving.
    if (started) return;
    started = true;
    FertileFieldCtrl::GetInstance()->isUnlocking = true;
    static const eng::Vector3 kJump[6] = {{-0.7f, -0.5f, 0}, {-1.2f, -1.0f, 0}, {-0.8f, -1.5f, 0},
                                          {0.8f, -0.5f, 0},  {1.2f, -1.0f, 0},  {0.7f, -1.5f, 0}};
    eng::Sequence seq = eng::Tweens::NewSequence();
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        eng::Transform* t = images[i]->GetTransform();
        seq.Insert(0, eng::Tweens::ShakePosition(t, 1.5f, 4.f, 10, 90));
        // Two full turns: the first four pieces one way, the last two the other.
        const float spin = i < 4 ? 720.f : -720.f;
        seq.Insert(1.5f, eng::Tweens::LocalRotate(t, {0, 0, spin}, 1.f, eng::RotateMode::LocalAxisAdd));
        seq.Insert(1.5f, eng::Tweens::Jump(t, t->Position() + kJump[i], 1.f, 1, 1.f));
        // The fade runs from 2 s to 2.5 s, so it ends together with the spin and the jump, which
        // start at 1.5 s and last 1 s.
        seq.Insert(2.f, eng::Tweens::Fade(images[i].Get(), 0.f, 0.5f));
    }
    eng::Ref<FFLevelLock> self(this);
    // The lock can be gone before the sequence ends, so the callback tests its reference first.
    seq.OnComplete([self] {
        if (!self) return;
        if (self->fflevel) self->fflevel->UnLockAnim();
        eng::Destroy(self->GetGameObject());
    });
}

}  // namespace game
