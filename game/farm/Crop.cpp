/*
 * Runs one plant's two pictures: it records their scales, takes their sprites from an atlas by the
 * crop's key and drives the ripe picture's idle motion. Awake stores the scales that
 * SetGrowCropActive later restores. Start reads the animation type from the crop table, so
 * crop_type must be set by then, and builds the tween. After that the tween is paused and resumed
 * with the ripe picture's visibility and killed with the plant. CropSpriteChoose can run again
 * later, since it reads the table and the atlas afresh.
 */
#include "game/farm/Crop.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/farm/CropManager.h"

namespace game {

namespace {

// One idle period, drawn per plant.
float IdlePeriod() { return eng::Random::Range(2.7f, 3.6f); }

// Map 2's older scene content draws its crops from the built-in atlas.
bool UsesBuiltInAtlas(int cropType) {
    if (cropType >= 0 && cropType <= 10) return true;
    // A map without a manifest entry has version -1, which also counts as old content. LoadMapCrop
    // switches to the scene bundle at the same boundary, so the two must change together.
    return cropType >= 11 && cropType <= 19 && CropManager::SceneVersion(2) < 21700;
}

eng::SpriteAtlas* BuiltInAtlas();

}  // namespace

void Crop::Awake() {
    if (grow) {
        grow->raycastTarget = false;
        preScale[0] = grow->GetTransform()->LocalScale();
    }
    if (complete) {
        complete->raycastTarget = false;
        preScale[1] = complete->GetTransform()->LocalScale();
    }
}

void Crop::Start() {
    const auto& keys = configs::cropConfig.CropKeys;
    // An index outside the table gives type 0, for which BuildIdleTween makes no tween.
    animType = crop_type >= 0 && crop_type < keys.Count() ? keys[crop_type].animType : 0;
    BuildIdleTween();
    // A ripe picture hidden before the scene started keeps its tween paused.
    if (complete && !complete->GetGameObject()->ActiveSelf()) t.Pause();
    CropSpriteChoose();
}

void Crop::OnDestroy() { t.Kill(); }

void Crop::BuildIdleTween() {
    if (!complete || animType < 1 || animType > 3) return;
    eng::Transform* ripe = complete->GetTransform();
    if (animType == 1) {
        ripe->SetLocalEulerAngles({0, 0, -2});
        t = eng::Tweens::LocalRotate(ripe, {0, 0, 2}, IdlePeriod())
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Yoyo);
        return;
    }
    ripe->SetLocalEulerAngles({0, 0, -4});
    // An endless timer on timeCount; each lap ends in a hop (2) or a wiggle (3).
    eng::Ref<eng::Image> image = complete;
    const int type = animType;
    t = eng::Tweens::To(
            this, [this] { return timeCount; }, [this](float v) { timeCount = v; }, 1.f, IdlePeriod(), "timeCount")
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1)
            .OnStepComplete([image, type] {
                if (!image) return;
                eng::Transform* tr = image->GetTransform();
                // Four yoyo legs of 0.2 s end where they began, after 0.8 s. The shortest lap is
                // 2.7 s, so y is back at its base before the next hop reads it; otherwise the
                // picture would climb.
                if (type == 2)
                    eng::Tweens::LocalMoveY(tr, tr->LocalPosition().y + 3, 0.2f)
                        .SetEase(eng::Ease::Linear)
                        .SetLoops(4, eng::LoopType::Yoyo);
                else
                    eng::Tweens::LocalRotate(tr, {0, 0, 4}, 0.2f).SetEase(eng::Ease::Linear).SetLoops(4, eng::LoopType::Yoyo);
            });
}

void Crop::SetCompleteCropActive(bool b) {
    if (!complete) return;
    complete->GetGameObject()->SetActive(b);
    if (b) t.Play();
    else t.Pause();
}

void Crop::SetGrowCropActive(bool b) {
    if (!grow) return;
    grow->GetGameObject()->SetActive(b);
    if (b) grow->GetTransform()->SetLocalScale(preScale[0]);
}

void Crop::CropSpriteChoose() {
    const auto& keys = configs::cropConfig.CropKeys;
    if (crop_type < 0 || crop_type >= keys.Count()) return;
    name = keys[crop_type].key;
    // Map 11's template names its own pictures.
    if (crop_type >= 100 && crop_type <= 109) return;
    eng::SpriteAtlas* atlas = UsesBuiltInAtlas(crop_type) ? BuiltInAtlas() : LoadAssetBundle::GetInstance()->cropAtlas.Get();
    if (!atlas) return;  // no pictures: the plant keeps what it has
    for (auto [image, suffix] : {std::pair{grow.Get(), "成长"}, std::pair{complete.Get(), "成熟"}}) {
        if (!image) continue;
        image->sprite = atlas->GetSprite(name + suffix);
        // When the atlas gives no sprite, the picture's rectangle keeps its former size.
        if (image->sprite) image->SetNativeSize();
    }
}

namespace {

eng::SpriteAtlas* BuiltInAtlas() { return CropManager::GetInstance()->BuiltInCropAtlas(); }

}  // namespace

}  // namespace game
