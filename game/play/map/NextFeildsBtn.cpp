/*
 * Polls on a timer whether the open-level count equals one past the shown map's highest index, and
 * starts or pauses a looping scale pulse when the answer changes. isTweening keeps the last
 * answer, so a running pulse is not restarted at each check.
 */
#include "game/play/map/NextFeildsBtn.h"

#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/LevelManager.h"

namespace game {

void NextFeildsBtn::Update() {
    if (timer <= CheckInter) {
        timer += eng::Time::DeltaTime();
        return;
    }
    timer = 0;
    // The shown map's last level is won and the next map's first level is open.
    if (LevelDate::GetInstance()->OpenLevelCount() == LevelManager::getinstance()->highIndex + 1) {
        if (!isTweening) {
            HighLightAnim();
            isTweening = true;
        }
    } else if (isTweening) {
        StopAnim();
        isTweening = false;
    }
}

void NextFeildsBtn::HighLightAnim() {
    if (!anim) SetAnim();
    anim.Restart(true);
    eng::Log::Info("播放");
}

void NextFeildsBtn::StopAnim() {
    if (anim) anim.Pause();
    eng::Log::Info("停止");
}

void NextFeildsBtn::SetAnim() {
    eng::Transform* t = GetTransform();
    eng::Ref<eng::GameObject> self(GetGameObject());
    anim = eng::Tweens::NewSequence();
    anim.Append(eng::Tweens::Scale(t, 1.2f, 1.f))
        .Append(eng::Tweens::Scale(t, 1.f, 1.f))
        .AppendInterval(interval)
        .SetLoops(-1)
        .SetAutoKill(false)
        .OnPause([self] {
            // Pausing can stop the pulse at any size, so the scale is put back to 1 here; the Ref
            // covers an object already gone.
            if (self) self->GetTransform()->SetLocalScale({1, 1, 1});
        });
    anim.Pause();
}

void NextFeildsBtn::OnDestroy() {
    if (anim) anim.Kill();
}

}  // namespace game
