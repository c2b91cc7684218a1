// The map hub's pass entry: its free or gold look and its reward badge.
#include <string>

#include "engine/app/Resources.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/events/PassPanel.h"
#include "game/play/map/MapArt.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// "FREE" and "GOLD" of the map atlas; painted into it when the atlas lacks them.
eng::SpritePtr PassLook(const std::string& name) {
    // Without an atlas the result is empty, and the caller leaves the icon's sprite alone.
    eng::SpriteAtlas* atlas = MapArt::MainPanelAtlas();
    if (!atlas) return {};
    if (!atlas->Has(name)) {
        auto* painted = static_cast<eng::SpriteAtlas*>(eng::Resources::Keep(
            "atlas", "atlasmainPanelUIPass", eng::render::ProceduralAtlas("atlasmainPanelUI", {"FREE", "GOLD"})));
        for (const char* n : {"FREE", "GOLD"}) {
            const eng::SpritePtr from = painted->GetSprite(n);
            // Only absent names are added, so a picture the atlas already has is never replaced by
            // a painted one.
            if (from && !atlas->Has(n))
                atlas->Add(n, eng::Sprite::Create(from->texture, from->rect, from->pivot, from->pixelsPerUnit));
        }
    }
    return atlas->GetSprite(name);
}

eng::Ref<eng::GameObject> HudRect(const std::string& name, eng::Transform* parent, eng::Vector2 at, eng::Vector2 size) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    auto* rt = dynamic_cast<eng::RectTransform*>(go->GetTransform());
    // Both anchors sit at the parent's top left corner, so positions count right and down from
    // there: {260, -300} is 260 to the right and 300 below it.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return go;
}

}  // namespace

// Safe to repeat: the parts are built once and kept, and later calls only switch the look.
void MainPanel::GoldPassUI(bool gold) {
    // The entry's parts are made with the first look they show.
    if (!passIcon) {
        auto icon = HudRect("passIcon", GetTransform(), {260, -300}, {160, 80});
        passIcon = icon->AddComponent<eng::Image>();
        // The icon must not catch taps meant for what lies beneath it.
        passIcon->raycastTarget = false;
    }
    if (!goldBanner) {
        goldBanner = HudRect("goldBanner", GetTransform(), {430, -300}, {160, 50});
        auto image = goldBanner->AddComponent<eng::Image>();
        image->color = {0.96f, 0.78f, 0.2f, 1};
        image->raycastTarget = false;
        // {80, -25} is the middle of the 160 by 50 banner, measured from its top left corner.
        auto label = HudRect("text", goldBanner->GetTransform(), {80, -25}, {160, 50})->AddComponent<eng::Text>();
        label->text = "GOLD PASS";
        label->fontSize = 28;
        label->alignment = eng::TextAnchor::MiddleCenter;
        label->raycastTarget = false;
    }
    // If the picture cannot be found the icon keeps the one it has.
    if (auto sprite = PassLook(gold ? "GOLD" : "FREE")) passIcon->sprite = sprite;
    goldBanner->SetActive(gold);
    auto ui = MyUIManager::GetInstance();
    // An existing pass panel is kept in step: its banner follows the entry's, and its buy button
    // shows only without the gold pass.
    if (ui->IsExist<PassPanel>()) {
        auto pass = ui->GetPanel<PassPanel>();
        if (pass->goldBanner) pass->goldBanner->SetActive(gold);
        if (pass->buyBtn) pass->buyBtn->SetActive(!gold);
    }
}

void MainPanel::MissionAwardCount(int count) {
    if (!MissionAwardCountText) return;
    MissionAwardCountText->text = std::to_string(count);
    // A count of 0 or less hides the badge, though its text is still written.
    MissionAwardCountText->GetGameObject()->SetActive(count > 0);
}

}  // namespace game
