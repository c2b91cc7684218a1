#pragma once
// The card slot booster's button beside the waste pile: a tap swaps the waste
// top with the card it holds. It grows in at the level start
// (CardAnimCtrl::ShowCardSlotAnim) and shakes off dust after each swap.
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/ui/Light.h"

namespace game {

class CardSlot : public eng::Behaviour {
public:
    eng::Ref<Light> light;
    eng::Ref<eng::ParticleSystem> ps;
    eng::Ref<eng::Button> btn;
    eng::Ref<eng::Animator> huiChen;  // the dust
    eng::Ref<eng::SpriteRenderer> bg;

    // The dust animation's controller: bool "isPlay", state "state1".
    static const char* kHuiChenController;

    // Swaps unless an undo or a jump to the waste runs.
    void BtnClick();
    void PlayHuiChenAnim();
    void StopHuiChenAnim();

    // The slot in the HUD, hidden until its booster is used.
    static eng::Ref<CardSlot> Build(eng::GameObject* hud, eng::SpriteAtlas& atlas);

    static void Declare(eng::Methods<CardSlot> m) {
        m.Call("StopHuiChenAnim", &CardSlot::StopHuiChenAnim);
        m.Call("BtnClick", &CardSlot::BtnClick);
    }
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(light);
        v(ps);
        v(btn);
        v(huiChen);
        v(bg);
    }

private:
    bool bound = false;
};

}  // namespace game
