/*
 * Builds the object trees of three video-offer panels and registers them as templates under the UI
 * path. Each builder makes a root, adds the panel component, lays a card on it and stores parts of
 * the tree in the panel's fields. Buttons name their handlers as text, so renaming a panel method
 * means changing the string here as well.
 */
#include "game/shop/VideoOfferTemplates.h"

#include <string>

#include "engine/core/Templates.h"
#include "game/shop/ADPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/shop/ShopSprites.h"
#include "game/ui/TemplateParts.h"
#include "game/ui/UnderLine.h"

namespace game::VideoOfferTemplates {

namespace {
using namespace templateparts;
using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

// A green video button with its caption key.
Ref<eng::Button> VideoButton(const std::string& name, eng::ParentArg parent, Vector2 at, const std::string& key,
                             const std::string& handler) {
    auto image = Box(name, parent, at, {380, 110}, kGreen);
    Label("caption", image->GetGameObject(), {}, {360, 100}, key, 44, Color::White());
    Bind(image->GetGameObject(), handler);
    return ButtonOf(image);
}

Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, Vector2 at) {
    auto image = Box(name, parent, at, {120, 120}, Color::White());
    // Taps pass through the picture to whatever lies beneath it.
    image->raycastTarget = false;
    return image;
}

Ref<GameObject> BuildAD(eng::BuildContext& ctx) {
    auto root = Root(ctx, "ADPanel");
    auto panel = root->AddComponent<ADPanel>();
    // Read back from the root, so this depends on Root having added a PanelAnimation.
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 560});
    panel->content = card;
    Label("title", card, {0, 190}, {820, 90}, "TICKET DISCOUNT", 56, kInk);
    Label("content", card, {0, 60}, {820, 140}, "Watch a video: 25% off every entry ticket for 20 minutes!", 38,
          kInk);
    panel->watchBtn = VideoButton("watchBtn", card, {0, -150}, "FREE", "WatchBtnClick");
    // Positions are measured from the card's centre: half of 900 by 560 is 450 by 280, so (410,
    // 240) lies 40 in from the right and top edges.
    panel->closeBtn = CloseButton(card, {410, 240}, "CloseBtnClick");
    return root;
}

Ref<GameObject> BuildGift(eng::BuildContext& ctx) {
    auto root = Root(ctx, "GiftPanel");
    auto panel = root->AddComponent<GiftPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 620});
    panel->content = card;
    Label("title", card, {0, 220}, {820, 90}, "FREE GIFT", 56, kInk);
    // The 120 high picture reaches down to -159 and the 110 high button below starts at -175,
    // leaving 16 between them.
    panel->giftImage = Picture("giftImage", card, {0, -99});
    panel->giftImage->sprite = ShopSprite("视频页-奖励icon-new");
    panel->giftCount = Plain("giftCount", card, {90, -150}, {160, 60}, "x1", 44, kInk);
    panel->watchBtn = VideoButton("watchBtn", card, {0, -230}, "FREE", "WatchBtnClick");
    panel->closeBtn = CloseButton(card, {410, 270}, "CloseBtnClick");
    return root;
}

Ref<GameObject> BuildMoreDlg(eng::BuildContext& ctx) {
    auto root = Root(ctx, "MoreDlgPanel");
    auto panel = root->AddComponent<MoreDlgPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 620});
    Label("title", card, {0, 220}, {820, 90}, "COLLECT AGAIN", 56, kInk);
    panel->propImage1 = Picture("propImage1", card, {-63, 60});
    panel->prop1Text = Plain("prop1Text", card, {90, 60}, {200, 70}, "", 48, kInk);
    // The second row lies 160 below the first, which leaves 40 between the 120 high pictures.
    panel->propImage2 = Picture("propImage2", card, {-63, -100});
    panel->prop2Text = Plain("prop2Text", card, {90, -100}, {200, 70}, "", 48, kInk);
    panel->collectBtn = VideoButton("collectBtn", card, {0, -230}, "COLLECT", "CollectBtnClick");
    CloseButton(card, {410, 270}, "CloseMoreDlgPanel");
    // The decline link under the card.
    auto decline = Label("decline", root, {0, -380}, {400, 60}, "No, thanks", 36, Color::White());
    // The link must be a raycast target to receive taps, unlike the pictures above.
    decline->raycastTarget = true;
    decline->GetGameObject()->AddComponent<UnderLine>();
    return root;
}

}  // namespace

void Register() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"ADPanel", BuildAD},
        {"GiftPanel", BuildGift},
        {"MoreDlgPanel", BuildMoreDlg},
    };
    for (const auto& [name, build] : builders) {
        const std::string path = std::string("UI/") + name;
        // Tested for each path on its own, so one panel, such as UI/GiftPanel, can be replaced by
        // registering it earlier. Calling Register again changes nothing.
        if (!eng::Templates::Has(path)) eng::Templates::Register(path, build);
    }
}

}  // namespace game::VideoOfferTemplates
