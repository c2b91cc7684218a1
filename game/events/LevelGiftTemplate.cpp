/*
 * Assembles the gift popup from a root, a card and plain widgets, and hands each piece to the
 * LevelGiftPanel component as it is made. The panel writes its localised texts through these
 * references when it shows.
 */
#include "game/events/LevelGiftTemplate.h"

#include <string>

#include "game/events/LevelGiftPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::LevelGiftTemplate {

using eng::Color;
using eng::Ref;
using templateparts::Bind;
using templateparts::Box;
using templateparts::KeyButton;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::PlainText;
using templateparts::Root;

Ref<eng::GameObject> Build(eng::BuildContext& ctx) {
    auto root = Root(ctx, "LevelGiftPanel");
    auto panel = root->AddComponent<LevelGiftPanel>();
    panel->levelGiftPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = templateparts::Card(root, {900, 640});
    panel->titleText = PlainText("titleText", card, {0, 240}, {800, 100}, 56, kInk);
    panel->context = PlainText("context", card, {0, 120}, {820, 140}, 38, kInk);
    // Coins, free plays, a wild card and undos.
    const Color colors[] = {{1.0f, 0.80f, 0.20f, 1}, {0.35f, 0.65f, 0.95f, 1}, {0.75f, 0.45f, 0.90f, 1},
                            {0.95f, 0.55f, 0.30f, 1}};
    for (int i = 0; i < 4; ++i) {
        // Icon centres lie at x -300, -100, 100 and 300, so 130-wide boxes leave gaps of 70.
        auto icon = Box("prop" + std::to_string(i), card, {-300.f + 200.f * i, -40}, {130, 130}, colors[i]);
        // The icons are pictures, so they take no pointer hits.
        icon->raycastTarget = false;
        panel->props.push_back(icon);
    }
    panel->collectBtn = KeyButton("collectBtn", card, {0, -230}, {360, 110}, kGreen, "COLLECT", "OnCollectBtnClick");
    panel->collectText = panel->collectBtn->GetGameObject()->GetComponentInChildren<eng::Text>();
    // OnOutAnimComplete releases the popup queue; without this binding the queue would stay
    // stopped after the gift hides.
    Bind(root, "OnOutAnimComplete", "onHideFinished");
    return root;
}

}  // namespace game::LevelGiftTemplate
