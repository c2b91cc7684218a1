/*
 * Drives one reward tile of the come-back popup. SetProp fills and activates the tile, and
 * OnEnable starts its idle loops; Move flies the icon and tells the parent ComebackPanel when it
 * lands; Clear hides the tile, and OnDisable ends the loops. The idle tweens share an id built
 * from the instance id, so they stop together without touching other tiles.
 */
#include "game/events/ComeBackItem.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/events/ComebackPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

std::string ComeBackItem::IdleId() const { return "ComeBackItemIdle" + std::to_string(InstanceId()); }

void ComeBackItem::SetProp(int kind, const eng::Ref<eng::Sprite>& sprite, const std::string& text) {
    rewadType = kind;
    if (propIm) {
        // Recorded on the first fill only, before a flight has moved the icon; Clear returns the
        // icon to this position.
        if (!restKept) {
            propRest = propIm->GetTransform()->LocalPosition();
            restKept = true;
        }
        propIm->sprite = sprite;
    }
    if (propText) propText->text = text;
    GetGameObject()->SetActive(true);
}

void ComeBackItem::OnEnable() {
    const std::string id = IdleId();
    // The ray turns without end; each light pulses in a loop from its own delay.
    if (rotateRt)
        eng::Tweens::LocalRotate(rotateRt->GetTransform(), {0, 0, rotateSpeed}, 1, eng::RotateMode::LocalAxisAdd)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Incremental)
            .SetId(id);
    for (size_t i = 0; i < lights.size(); ++i) {
        eng::Image* light = lights[i].Get();
        if (!light) continue;
        // Half the time brightens and half dims: an aniTimes entry of 1.2 gives 0.6 s each way. A
        // light without entries pulses in 1 s with no delay.
        const float half = (i < aniTimes.size() ? aniTimes[i] : 1.f) / 2;
        const float delay = i < delays.size() ? delays[i] : 0.f;
        eng::Sequence seq = eng::Tweens::NewSequence();
        seq.Append(eng::Tweens::Fade(light, 1, half));
        seq.Join(eng::Tweens::Scale(light->GetTransform(), 1, half));
        seq.Append(eng::Tweens::Fade(light, 0, half));
        seq.SetDelay(delay).SetLoops(-1).SetId(id);
    }
}

void ComeBackItem::OnDisable() {
    const std::string id = IdleId();
    // Rewinding before the kill puts the ray and lights back to their starting state, so the next
    // OnEnable does not begin from a half-finished pulse.
    eng::Tweens::Rewind(id);
    eng::Tweens::Kill(id);
}

void ComeBackItem::Move() {
    if (ps) {
        ps->Stop(true, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->Clear();
    }
    if (lightCg) eng::Tweens::Fade(lightCg.Get(), 0, 0.4f);
    eng::Ref<ComeBackItem> self(this);
    auto land = [self] {
        if (!self) return;
        if (auto panel = self->GetGameObject()->GetComponentInParent<ComebackPanel>())
            panel->GetAward(static_cast<ComebackPanel::RewadType>(self->rewadType));
    };
    // With no icon to fly, the landing is reported at once, so the panel still shows the reward
    // arriving.
    if (!propIm) {
        land();
        return;
    }
    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    // Without a hub the target is the icon's own position: it stays in place, but the landing
    // still comes after 1 s.
    const eng::Vector3 coinIcon = hub && hub->moneyImage ? hub->moneyImage->GetTransform()->Position()
                                                         : propIm->GetTransform()->Position();
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.Append(eng::Tweens::Move(propIm->GetTransform(), coinIcon, 1));
    // The fade runs from 0.6 s to 1.0 s, so the icon vanishes just as it arrives.
    if (propCg) seq.Insert(0.6f, eng::Tweens::Fade(propCg.Get(), 0, 0.4f));
    seq.OnComplete(land);
}

void ComeBackItem::Clear() {
    if (propIm) {
        // A flight still running would keep moving the icon after its position is reset below.
        eng::Tweens::KillTarget(propIm->GetTransform());
        propIm->sprite = nullptr;
        if (restKept) propIm->GetTransform()->SetLocalPosition(propRest);
    }
    GetGameObject()->SetActive(false);
    // Move faded both groups to 0; without this reset the next reward would be invisible.
    if (propCg) propCg->alpha = 1;
    if (lightCg) lightCg->alpha = 1;
}

}  // namespace game
