#include "game/farm/FFTipTile.h"

#include "engine/ui/RectTransform.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/PlayPanel.h"

namespace game::ffhud {

namespace {

eng::Ref<eng::Image> Picture(const std::string& name, eng::GameObject* parent, eng::Vector2 at, eng::Vector2 size,
                             eng::Color color) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    auto* rt = static_cast<eng::RectTransform*>(go->GetTransform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    auto image = go->AddComponent<eng::Image>();
    image->color = color;
    return image;
}

}  // namespace

eng::Ref<FFTip> MakeTile(eng::GameObject* parent, const FFTip* templ) {
    if (templ) {
        auto copy = eng::Instantiate(templ->GetGameObject(), parent);
        copy->SetActive(true);
        return copy->GetComponent<FFTip>();
    }
    auto go = eng::GameObject::Create<eng::RectTransform>("FFTip", parent);
    static_cast<eng::RectTransform*>(go->GetTransform())->SetSizeDelta({90, 120});
    auto tip = go->AddComponent<FFTip>();
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    eng::SpriteAtlas* atlas = ctrl->ffAtlas.Get();
    tip->mainImage = Picture("mainImage", go.Get(), {0, 0}, {90, 120}, eng::Color{1, 1, 1, 1});
    tip->tip2 = Picture("tip2", go.Get(), {28, 40}, {30, 30}, eng::Color{1, 1, 1, 1});
    tip->jiantou = Picture("jiantou", go.Get(), {55, 0}, {24, 24}, eng::Color{1, 1, 1, 1});
    tip->gou = Picture("gou", go.Get(), {0, -10}, {60, 50}, eng::Color{1, 1, 1, 0});
    if (atlas) {
        tip->gou->sprite = atlas->GetSprite("小绿勾");
        tip->jiantou->sprite = atlas->GetSprite("任务顺序签");
    } else {
        tip->gou->color = eng::Color{0.2f, 0.8f, 0.2f, 0};
    }
    return tip;
}

eng::GameObject* Targets(PlayPanel* panel) {
    if (!panel) return nullptr;
    if (!panel->ffBlock) {
        panel->ffBlock = eng::GameObject::Create<eng::RectTransform>("fertileField", panel->GetGameObject());
        auto* rt = static_cast<eng::RectTransform*>(panel->ffBlock->GetTransform());
        rt->SetAnchoredPosition({0, 420});
        rt->SetSizeDelta({1000, 160});
        panel->ffBlock->SetActive(MyGameManager::GetInstance()->isFertileFieldMode);
        // The strip behind the targets, and the notice shown while the brush paints.
        LoadAssetBundle* bundles = LoadAssetBundle::GetInstance();
        auto strip = Picture("stripBg", panel->ffBlock.Get(), {0, 0}, {1000, 160}, eng::Color{1, 1, 1, 1});
        strip->sprite = bundles->GetFF_Resource("连续任务背景");
        if (!strip->sprite) strip->color = eng::Color{0.2f, 0.35f, 0.2f, 0.8f};
        if (!panel->paintingImages[0]) {
            auto painting = Picture("Painting", panel->ffBlock.Get(), {0, -130}, {300, 80}, eng::Color{1, 1, 1, 1});
            painting->sprite = bundles->GetFF_Resource("Painting");
            painting->GetGameObject()->SetActive(false);
            panel->paintingImages[0] = painting->GetGameObject();
        }
    }
    if (!panel->ffTargets) {
        panel->ffTargets = eng::GameObject::Create<eng::RectTransform>("targets", panel->ffBlock);
        static_cast<eng::RectTransform*>(panel->ffTargets->GetTransform())->SetSizeDelta({1000, 140});
    }
    if (!panel->ffCleared) {
        panel->ffCleared = eng::GameObject::Create<eng::RectTransform>("cleared", panel->ffBlock);
        static_cast<eng::RectTransform*>(panel->ffCleared->GetTransform())->SetSizeDelta({300, 100});
        panel->ffCleared->GetTransform()->SetLocalScale({0, 0, 0});
    }
    return panel->ffTargets.Get();
}

void LayoutRow(const eng::List<eng::Ref<FFTip>>& tiles, float step) {
    const float start = -(static_cast<float>(tiles.Count()) - 1) * step / 2;
    for (int i = 0; i < tiles.Count(); ++i)
        if (tiles[i])
            if (auto* rt = dynamic_cast<eng::RectTransform*>(tiles[i]->GetTransform()))
                rt->SetAnchoredPosition({start + i * step, 0});
}

}  // namespace game::ffhud
