/*
 * Runs a light strip across a button, clipped by the stencil. Both materials are made on first
 * request and then shared by name. BtnGlintMask finds its light child once in Prepare, parks it
 * outside the mask, and Show starts a tween from there. The sweep is tagged with the component's
 * own id, which Hide and OnDestroy use to find it again, so no tween handle is stored.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/BtnGlintLight.h"
#include "game/ui/BtnGlintMask.h"

namespace game {

namespace {

std::shared_ptr<eng::Material> Shared(const char* name, void (*fill)(eng::Material&)) {
    if (auto found = eng::Materials::Find(name)) return found;
    auto made = std::make_shared<eng::Material>("Default");
    made->SetName(name);
    fill(*made);
    eng::Materials::Register(made);
    return made;
}

}  // namespace

std::shared_ptr<eng::Material> BtnGlintLight::Material() {
    return Shared("Glint Light", [](eng::Material& m) {
        m.SetInt("_StencilComp", 3);
        m.SetInt("_Stencil", 3);
        m.SetInt("_StencilOp", 1);
    });
}

void BtnGlintLight::Apply() {
    if (auto image = GetComponent<eng::Image>()) image->material = Material()->Name();
}

std::shared_ptr<eng::Material> BtnGlintMask::Material() {
    return Shared("Glint Mask", [](eng::Material& m) {
        m.SetInt("_Stencil", 3);
        m.SetInt("_StencilOp", 2);
        m.SetInt("_UseUIAlphaClip", 1);
    });
}

void BtnGlintMask::Prepare() {
    // Set before the search, so a mask without a light is not searched again and a light added
    // later is not picked up.
    if (prepared) return;
    prepared = true;
    auto light = GetGameObject()->GetComponentInChildren<BtnGlintLight>(true);
    if (!light) return;
    lightRt = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(light->GetTransform()));
    maskRt = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(GetTransform()));
    if (!lightRt || !maskRt) {
        // Show tests lightRt alone, so it has to be empty whenever either rectangle is missing.
        lightRt.Reset();
        return;
    }
    if (auto image = GetComponent<eng::Image>()) image->material = Material()->Name();
    Park();
}

// The centre-to-centre distance from one side to the other. With scales of 1, a mask 200 wide and
// a light 50 wide give 250: the light parks at x -125, its right edge on the mask's left edge at
// -100, and ends at +125.
float BtnGlintMask::Travel() const {
    return maskRt->GetRect().width * maskRt->LocalScale().x + lightRt->GetRect().width * lightRt->LocalScale().x;
}

void BtnGlintMask::Park() { lightRt->SetAnchoredPosition({-Travel() / 2, 0}); }

void BtnGlintMask::Show(bool loop) {
    Prepare();
    if (!lightRt) return;
    // The move below is relative, so the light has to stand at its start position first.
    Park();
    auto seq = eng::Tweens::NewSequence();
    seq.SetId(eng::TweenId(static_cast<const eng::Object*>(this)));
    seq.AppendInterval(interval);
    seq.Append(eng::Tweens::LocalMoveX(lightRt.Get(), Travel(), moveTime).SetRelative().SetEase(eng::Ease::Linear));
    if (loop) seq.SetLoops(-1, eng::LoopType::Restart);
}

void BtnGlintMask::Hide() {
    const eng::TweenId id(static_cast<const eng::Object*>(this));
    // Rewinding comes first, because a killed sequence can no longer put the light back.
    eng::Tweens::Rewind(id);
    eng::Tweens::Kill(id);
}

void BtnGlintMask::OnDestroy() { eng::Tweens::Kill(eng::TweenId(static_cast<const eng::Object*>(this))); }

}  // namespace game
