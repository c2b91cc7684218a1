/*
 * Moves a light image with tweens, on request or in a loop. With isAuto set, Start runs a 1.25 s
 * countdown, then makes the first sweep and starts a timer that repeats one every duration
 * seconds: with 2.5, at 1.25 s, 3.75 s and so on.
 */
#include "game/ui/Light.h"

#include "engine/tween/Tweens.h"

namespace game {

void Light::Start() {
    if (light) {
        auto* t = light->GetTransform();
        const auto p = t->LocalPosition();
        t->SetLocalPosition({leftPointX, p.y, p.z});
    }
    if (!isAuto) return;
    // The callbacks hold a reference they can test, so one that fires after the object is gone
    // does nothing.
    eng::Ref<Light> self(this);
    eng::Tweens::To(this, [this] { return timeCount; }, [this](float v) { timeCount = v; }, 0.f, 1.25f, "timeCount")
        .OnComplete([self] {
            if (!self || !self->light) return;
            self->Sweep();
            self->StartLoop();
        });
}

void Light::StartLoop() {
    if (t6) t6.Complete();
    eng::Ref<Light> self(this);
    t6 = eng::Tweens::Timer(duration).SetTarget(this).SetLoops(-1).OnStepComplete([self] {
        if (self) self->Sweep();
    });
}

void Light::Sweep() {
    if (!light) return;
    auto* t = light->GetTransform();
    // Each sweep restarts from the left at height 13; only the depth is kept.
    t->SetLocalPosition({leftPointX, 13, t->LocalPosition().z});
    eng::Tweens::LocalMoveX(t, rightPointX, speed).SetEase(eng::Ease::Linear);
}

void Light::Diagonal(float seconds) {
    if (!light) return;
    auto* t = light->GetTransform();
    t->SetLocalPosition({-120, -143, t->LocalPosition().z});
    eng::Tweens::LocalMove(t, {185, 237, t->LocalPosition().z}, seconds).SetEase(eng::Ease::Linear);
}

void Light::LightMoveOneShot() {
    ++oneShots;
    Sweep();
}

void Light::SpeewerLight(float seconds) {
    ++sweeperLights;
    Diagonal(seconds);
}

void Light::WildLight(float seconds) {
    ++wildLights;
    Diagonal(seconds);
}

// Stops the countdown and the repeating timer, which both have this component as their target.
void Light::OnDestroy() { eng::Tweens::KillTarget(this); }

}  // namespace game
