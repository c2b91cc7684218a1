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

}  // namespace

Ref<GameObject> BuildUpdateContent(eng::BuildContext& ctx) {
    auto root = GameObject::Create<RectTransform>("UpdateContentPanel", ctx.parent);
    auto* rect = dynamic_cast<RectTransform*>(root->GetTransform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto canvas = root->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 7;
    root->AddComponent<eng::GraphicRaycaster>();
    root->AddComponent<eng::CanvasGroup>();
    root->AddComponent<eng::PanelAnimation>()->style = eng::PanelAnimation::Style::ScalePop;
    auto panel = root->AddComponent<UpdateContentPanel>();
    panel->updateContentPanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "OutAnimComplete", "onHideFinished");

    Box("frame", root, {}, {1016, 716}, kFrame);
    auto card = Box("bg", root, {}, {1000, 700}, kPaper)->GetGameObject();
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
    auto close = Box("close", card, {470, 320}, {72, 72}, {0.80f, 0.30f, 0.22f, 1});
    close->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = close;
    Plain("x", close->GetGameObject(), {}, {72, 72}, 40, Color::White())->text = "X";
    Bind(close->GetGameObject(), "CloseBtnClick");
    return root;
}

}  // namespace game::ServiceTemplates
