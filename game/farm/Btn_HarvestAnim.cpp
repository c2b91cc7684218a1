/*
 * Plays the looping, page-by-page show of crop icons on the harvest button. Anim loads a page,
 * puts the parts into their start look and builds one endless sequence, whose callbacks load the
 * next page and restore the start look for the replay. The icons supply the rest positions that
 * the moves aim at. The money text's Awake, which finds or adds its canvas group, is here too.
 */
#include "game/farm/Btn_HarvestAnim.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/CropManager.h"
#include "game/farm/HarvestArt.h"
#include "game/farm/HarvestMoneyText.h"

namespace game {

eng::Vector3 Btn_Harvest_Crop::OriginPos() const {
    return PlayerInfo::GetInstance()->isHarvestUpgrade ? originPos2 : originPos;
}

void Btn_Harvest_Crop::Awake() {
    if (!img) img = GetComponent<eng::Image>();
    if (!rt) rt = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(GetTransform()));
    // Must be read before Init raises the icon; Init works from this stored spot, so repeated
    // calls do not add up.
    originPos = GetTransform()->LocalPosition();
}

void HarvestMoneyText::Awake() {
    cg = GetComponent<eng::CanvasGroup>();
    if (!cg) cg = GetGameObject()->AddComponent<eng::CanvasGroup>();
    if (!image) image = GetComponent<eng::Image>();
}

void Btn_HarvestAnim::Start() {
    // A cycle started while the button was still hidden goes on.
    if (anim && anim.IsPlaying()) return;
    // Init shows the icon group, so the hiding has to come after it.
    Init();
    if (objs_crops) objs_crops->SetActive(false);
}

void Btn_HarvestAnim::OnDestroy() {
    if (anim) anim.Kill();
    // Cleared only while it still names this button, so a newer registration survives.
    if (instance == this) instance.Reset();
}

void Btn_HarvestAnim::SetCropFadeTime() {
    CropManager* crops = CropManager::GetInstance();
    fadeTime = std::min(crops->CropOpenCount() / 20, crops->Crop_Count / 20);
}

void Btn_HarvestAnim::SetHarvestPanel2CropImage() {
    const int open = CropManager::GetInstance()->CropOpenCount();
    const int n = std::min<int>(cropsArrayLen, static_cast<int>(img_crops.size()));
    for (int i = 0; i < n; ++i) {
        Btn_Harvest_Crop* icon = img_crops[static_cast<size_t>(i)].Get();
        if (!icon) continue;
        // On page 2 with 25 crops open, icons 0 to 4 show crops 20 to 24 and the rest hide.
        const int k = order * 10 + i;
        if (k < open) HarvestArt::ShowCropIcon(icon->img.Get(), k, 200);
        icon->GetGameObject()->SetActive(k < open);
    }
    // From here order names the page for the next call, not the one just drawn.
    order = order >= fadeTime ? 0 : order + 1;
}

void Btn_HarvestAnim::Init() {
    for (auto& icon : img_crops) {
        if (!icon) continue;
        if (icon->img) icon->img->color = fade0;
        icon->GetTransform()->SetLocalPosition(icon->OriginPos() + eng::Vector3{0, 50, 0});
    }
    if (objs_crops) {
        objs_crops->GetTransform()->SetLocalScale({1, 1, 1});
        objs_crops->SetActive(true);
    }
    if (objs_texts) objs_texts->GetTransform()->SetLocalScale({0, 0, 0});
}

void Btn_HarvestAnim::Anim() {
    if (anim && anim.IsPlaying()) return;
    // Comes first because the page step wraps at fadeTime.
    SetCropFadeTime();
    SetHarvestPanel2CropImage();
    Init();
    anim = eng::Tweens::NewSequence();
    const int n = std::min<int>(cropsArrayLen, static_cast<int>(img_crops.size()));
    for (int i = 0; i < n; ++i) {
        Btn_Harvest_Crop* icon = img_crops[static_cast<size_t>(i)].Get();
        if (!icon) continue;
        // Icon 9 starts at 1.188 s and lands at 1.848 s.
        const float at = 0.132f * static_cast<float>(i);
        if (icon->img) anim.Insert(at, eng::Tweens::Fade(icon->img, 1, 0.33f));
        anim.Insert(at, eng::Tweens::LocalMoveY(icon->GetTransform(), icon->OriginPos().y, 0.66f));
    }
    if (objs_texts) {
        eng::Transform* label = objs_texts->GetTransform();
        anim.Insert(1.32f, eng::Tweens::Scale(label, 1, 0.66f));
        // Six beats of 0.33 s fill 1.98 s to 3.96 s, when the closing shrink begins.
        anim.Insert(1.98f, eng::Tweens::Scale(label, 0.9f, 0.33f).SetEase(eng::Ease::Linear).SetLoops(6, eng::LoopType::Yoyo));
        anim.Insert(3.96f, eng::Tweens::Scale(label, 0, 0.66f));
    }
    eng::Ref<Btn_HarvestAnim> self(this);
    if (objs_crops) {
        // The page changes once the group has shrunk to nothing, so the swap is not seen.
        anim.Insert(3.96f, eng::Tweens::Scale(objs_crops->GetTransform(), 0, 0.66f).OnComplete([self] {
            if (self) self->SetHarvestPanel2CropImage();
        }));
    }
    // Each cycle starts from the rest look of its page.
    anim.OnStepComplete([self] {
        if (self) self->Init();
    });
    anim.SetLoops(-1, eng::LoopType::Restart);
}

void Btn_HarvestAnim::StopAnim() {
    if (anim) anim.Kill();
    Init();
    if (objs_crops) objs_crops->SetActive(false);
}

}  // namespace game
