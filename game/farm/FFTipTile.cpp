/*
 * Makes the target tiles and builds the HUD banner that holds them. GeneratePlayPanelTips asks
 * Targets for the row, fills it through MakeTile and then spaces the tiles with LayoutRow. Targets
 * keeps what it builds in the PlayPanel, so later calls reuse the same banner.
 */
#include "game/farm/FFTipTile.h"

#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/FertileFieldObjectTemplates.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/PlayPanel.h"

namespace game::ffhud {

namespace {

// The caller sets the sprite; until then the image has only its colour.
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

// The result is empty when there is no scene tile and the template gives no object. A copied tile
// is switched on explicitly, as the scene's own tile may be inactive.
eng::Ref<FFTip> MakeTile(eng::GameObject* parent, const FFTip* templ) {
    if (templ) {
        auto copy = eng::Instantiate(templ->GetGameObject(), parent);
        copy->SetActive(true);
        return copy->GetComponent<FFTip>();
    }
    FertileFieldObjectTemplates::Register();
    auto go = eng::Templates::Instantiate("FFTip", parent);
    return go ? go->GetComponent<FFTip>() : eng::Ref<FFTip>();
}

eng::GameObject* Targets(PlayPanel* panel) {
    if (!panel) return nullptr;
    // The block, the target row and the cleared object are each tested separately, so one that
    // already exists is kept while another is made.
    if (!panel->ffBlock) {
        // The HUD is a board object: the banner hangs from the top edge of a
        // screen-sized area in its units, just above it until the HUD's show slides it in.
        auto area = eng::GameObject::Create<eng::RectTransform>("fertileFieldArea", panel->GetGameObject());
        static_cast<eng::RectTransform*>(area->GetTransform())->SetSizeDelta({1920, 1080});
        panel->ffBlock = eng::GameObject::Create<eng::RectTransform>("fertileField", area);
        auto* rt = static_cast<eng::RectTransform*>(panel->ffBlock->GetTransform());
        // With both anchors at the top centre, y counts from the top edge: 100 lies above it, and
        // kBannerY, about -87, below.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({0, 100});
        rt->SetSizeDelta({1000, 160});
        // A layer of its own: over the board while it moves, under the popups once in place.
        auto layer = panel->ffBlock->AddComponent<eng::Canvas>();
        layer->renderMode = eng::RenderMode::World;
        layer->overrideSorting = true;
        layer->sortingOrder = kBannerMovingOrder;
        // The mode is read only when the banner is made; later calls leave its active state alone.
        panel->ffBlock->SetActive(MyGameManager::GetInstance()->isFertileFieldMode);
        // The challenge tip points at the banner.
        panel->challengBG = panel->ffBlock;
        // The strip behind the targets, and the notice shown while the brush paints.
        LoadAssetBundle* bundles = LoadAssetBundle::GetInstance();
        auto strip = Picture("stripBg", panel->ffBlock.Get(), {0, 0}, {1000, 160}, eng::Color{1, 1, 1, 1});
        strip->sprite = bundles->GetFF_Resource("连续任务背景");
        // If the sprite can't be had, a translucent dark green takes the place of the white tint.
        if (!strip->sprite) strip->color = eng::Color{0.2f, 0.35f, 0.2f, 0.8f};
        // A painting notice already in the first slot is kept.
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
        // Scale 0 keeps this object out of sight while it stays active.
        panel->ffCleared->GetTransform()->SetLocalScale({0, 0, 0});
    }
    return panel->ffTargets.Get();
}

void LayoutRow(const eng::List<eng::Ref<FFTip>>& tiles, float step) {
    // Three tiles at step 110 land at -110, 0 and 110; four at -165, -55, 55 and 165. A null tile
    // still takes up its place, and an empty list skips the loop.
    const float start = -(static_cast<float>(tiles.Count()) - 1) * step / 2;
    for (int i = 0; i < tiles.Count(); ++i)
        if (tiles[i])
            if (auto* rt = dynamic_cast<eng::RectTransform*>(tiles[i]->GetTransform()))
                rt->SetAnchoredPosition({start + i * step, 0});
}

}  // namespace game::ffhud
