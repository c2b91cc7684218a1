/*
 * Builds two panels object by object, with sizes and colours fixed in code, and stores the parts
 * in the fields of UpdatePushPanel and UpdateContentPanel. Both start from PanelRoot, then get a
 * frame and a slightly smaller card, and the remaining parts hang from the card. Parts that lie
 * behind are created first, as the frame before the card and the title's shadow before the title.
 * Label leaves its wording to LocalizationText, while Plain leaves the text blank for its caller.
 */
#include "game/services/ServiceTemplates.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/GiftCodeButtons.h"
#include "game/services/UpdateContentPanel.h"
#include "game/services/UpdatePushPanel.h"
#include "game/ui/MyUIBase.h"
#include "game/ui/TemplateParts.h"

namespace game::ServiceTemplates {

namespace {
using templateparts::kPaper;
using templateparts::kFrame;
using templateparts::kInk;
using templateparts::Rect;
using templateparts::Box;
using templateparts::Bind;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::RectTransform;
using eng::Vector2;

Ref<eng::Text> Plain(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                     Color color) {
    auto text = Rect(name, parent, at, size)->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = eng::TextAnchor::MiddleCenter;
    // Texts lie on top of buttons, so they must not take the clicks meant for the image beneath.
    text->raycastTarget = false;
    return text;
}

void Label(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, const std::string& key,
           float fontSize) {
    auto text = Plain(name, parent, at, size, fontSize, kInk);
    auto localized = text->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = text;
    localized->key = key;
}

Ref<GameObject> PanelRoot(const std::string& name, eng::BuildContext& ctx) {
    auto root = GameObject::Create<RectTransform>(name, ctx.parent);
    // The cast is used unchecked because Create<RectTransform> above gives the object a transform
    // of that type.
    auto* rect = dynamic_cast<RectTransform*>(root->GetTransform());
    // Anchors in opposite corners with zero offsets make the panel fill its parent at whatever
    // size that has.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto canvas = root->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 7;
    root->AddComponent<eng::GraphicRaycaster>();
    root->AddComponent<eng::CanvasGroup>();
    // Both builders fetch this component back with GetComponent for their panel's field, so it has
    // to be added here.
    root->AddComponent<eng::PanelAnimation>()->style = eng::PanelAnimation::Style::ScalePop;
    return root;
}

// A button of the green or grey sprite with its label.
Ref<eng::Button> SpriteButton(const std::string& name, eng::ParentArg parent, Vector2 at, const std::string& kind,
                              Ref<eng::Text>& label) {
    auto image = Box(name, parent, at, {340, 120}, Color::White());
    image->sprite = GiftCodeButtons::Sprite(kind);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    // The caller's reference receives the text, still blank. Its box is 10 units smaller than the
    // button each way, which leaves a margin of 5 on every side.
    label = Plain("Text", image->GetGameObject(), {}, {330, 110}, 42, Color::White());
    return button;
}

}  // namespace

Ref<GameObject> BuildUpdatePush(eng::BuildContext& ctx) {
    auto root = PanelRoot("UpdatePushPanel", ctx);
    auto panel = root->AddComponent<UpdatePushPanel>();
    panel->Panel = root->GetComponent<eng::PanelAnimation>();

    // The frame is 16 units larger than the card both ways, so 8 units of it show as a border on
    // each side.
    Box("frame", root, {}, {1016, 816}, kFrame);
    auto card = Box("bg", root, {}, {1000, 800}, kPaper)->GetGameObject();
    // The title over its shadow, a little down and right.
    panel->text_titleShadow = Plain("text_titleShadow", card, {4, 316}, {900, 90}, 60, {0.25f, 0.16f, 0.08f, 0.6f});
    panel->text_title = Plain("text_title", card, {0, 320}, {900, 90}, 60, kInk);
    panel->content = Plain("content", card, {0, 150}, {880, 200}, 40, kInk);

    // The reward block: the free plays and the coins.
    auto reward = Rect("rewardObj", card, {0, -40}, {700, 160});
    panel->rewardObj = reward;
    const Color iconColors[2] = {{0.36f, 0.62f, 0.95f, 1}, {1.0f, 0.82f, 0.20f, 1}};
    for (int i = 0; i < 2; ++i) {
        // The slots are centred on -170 and 170, with the icon 90 to the left and the count 60 to
        // the right. That puts the free-play pair at -260 and -110 and the coin pair at 80 and
        // 230.
        const float x = i == 0 ? -170.f : 170.f;
        auto icon = Box(i == 0 ? "gift_freePlay" : "gift_coin", reward, {x - 90, 0}, {100, 100}, iconColors[i]);
        icon->raycastTarget = false;
        // Index 0 is the free plays and 1 the coins in gifts, giftsTexts and iconColors alike; the
        // three must keep the same order.
        panel->gifts[static_cast<size_t>(i)] = icon;
        panel->giftsTexts[static_cast<size_t>(i)] =
            Plain(i == 0 ? "text_freePlay" : "text_coin", reward, {x + 60, 0}, {200, 90}, 48, kInk);
    }
    // Only the free-play count is fixed here; the coin count stays blank.
    panel->giftsTexts[0]->text = "x2";
    // The block is complete but starts hidden, so showing it takes no more than activating
    // rewardObj.
    reward->SetActive(false);

    panel->cancelBtn = SpriteButton("cancelBtn", card, {-200, -290}, GiftCodeButtons::Grey, panel->cancelBtnText);
    panel->OkBtn = SpriteButton("OkBtn", card, {200, -290}, GiftCodeButtons::Green, panel->OKBtnText);
    return root;
}

Ref<GameObject> BuildUpdateContent(eng::BuildContext& ctx) {
    auto root = PanelRoot("UpdateContentPanel", ctx);
    auto panel = root->AddComponent<UpdateContentPanel>();
    panel->updateContentPanel = root->GetComponent<eng::PanelAnimation>();
    // The method is given as a string, so renaming OutAnimComplete needs the same change here.
    Bind(root, "OutAnimComplete", "onHideFinished");

    Box("frame", root, {}, {1016, 716}, kFrame);
    auto card = Box("bg", root, {}, {1000, 700}, kPaper)->GetGameObject();
    // The English wording is itself the localization key, so rewording it here also changes which
    // entry is looked up.
    Label("title", card, {0, 260}, {900, 90}, "WHAT'S NEW", 60);
    Label("content", card, {0, 110}, {880, 160}, "New farms and levels are waiting. Here is a gift for updating!", 40);
    auto coin = Box("coin", card, {-110, -60}, {90, 90}, {1.0f, 0.82f, 0.20f, 1});
    coin->raycastTarget = false;
    panel->text_coinCount = Plain("text_coinCount", card, {60, -60}, {260, 90}, 56, kInk);
    auto ok = Box("btn_ok", card, {0, -230}, {360, 120}, Color::White());
    ok->sprite = GiftCodeButtons::Sprite(GiftCodeButtons::Green);
    panel->btn_ok = ok->GetGameObject()->AddComponent<eng::Button>();
    panel->btn_ok->targetGraphic = ok;
    Plain("Text", ok->GetGameObject(), {}, {360, 120}, 44, Color::White())->text = "OK";
    // Centred at (470, 320), the button reaches 506 and 356: 6 units past the card's corner at
    // (500, 350) but still inside the frame's at (508, 358).
    auto close = Box("close", card, {470, 320}, {72, 72}, {0.80f, 0.30f, 0.22f, 1});
    close->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = close;
    Plain("x", close->GetGameObject(), {}, {72, 72}, 40, Color::White())->text = "X";
    // The close button is bound here by method name, whereas btn_ok above is only stored in the
    // panel and gets no handler in this builder.
    Bind(close->GetGameObject(), "CloseBtnClick");
    return root;
}

}  // namespace game::ServiceTemplates
