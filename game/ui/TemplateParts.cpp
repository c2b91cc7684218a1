/*
 * Assembles popup parts in layers: a positioned rectangle gets an image or a text, and buttons,
 * captions and handler names are then added to that same object or to a child of it. A template
 * starts with Root, usually puts a Card in it and hangs the rest from the card. Click handlers are
 * stored here as names in a binding component, not as function pointers.
 */
#include "game/ui/TemplateParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game::templateparts {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::RectTransform;
using eng::Vector2;

// Yields null when the object has a plain transform. The object itself must exist, as it is
// dereferenced unchecked.
RectTransform* RectOf(const Ref<GameObject>& go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

Ref<GameObject> Rect(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size) {
    auto go = GameObject::Create<RectTransform>(name, parent);
    auto* rect = RectOf(go);
    // With both anchors on the centre point, the size delta is the real size and the position is
    // an offset from the parent's middle.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
}

void Stretch(const Ref<GameObject>& go) {
    auto* rect = RectOf(go);
    // Anchors on opposite corners with zero offsets keep the edges on the parent's edges, even
    // when the parent changes size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

Ref<eng::Image> Box(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color) {
    auto image = Rect(name, parent, at, size)->AddComponent<eng::Image>();
    image->color = color;
    return image;
}

Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                        const eng::SpritePtr& sprite, Color color) {
    auto image = Box(name, parent, at, size, color);
    image->raycastTarget = false;
    // Without a sprite the image stays a plain box in the given colour.
    if (sprite) image->sprite = sprite;
    return image;
}

void Bind(const Ref<GameObject>& go, const std::string& method, const std::string& event) {
    auto binding = go->AddComponent<PanelBinding>();
    binding->event = event;
    binding->method = method;
}

Ref<GameObject> Root(eng::BuildContext& ctx, const std::string& name, int order, eng::PanelAnimation::Style style) {
    auto go = GameObject::Create<RectTransform>(name, ctx.parent);
    Stretch(go);
    auto canvas = go->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    go->AddComponent<eng::GraphicRaycaster>();
    go->AddComponent<eng::CanvasGroup>();
    go->AddComponent<eng::PanelAnimation>()->style = style;
    return go;
}

Ref<GameObject> Card(const Ref<GameObject>& root, Vector2 size) {
    // The frame comes first so that the paper is drawn over it. It is 16 larger in both directions
    // and equally centred, which leaves a border of 8 on each side: a 600 x 400 card gets a 616 x
    // 416 frame.
    Box("frame", root, {}, size + Vector2{16, 16}, kFrame);
    return Box("bg", root, {}, size, kPaper)->GetGameObject();
}

Ref<eng::Text> PlainText(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                         Color color, const std::string& label) {
    auto text = Rect(name, parent, at, size)->AddComponent<eng::Text>();
    text->text = label;
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

Ref<LocalizationText> Localized(const Ref<eng::Text>& text, const std::string& key) {
    auto localized = text->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = text;
    localized->key = key;
    return localized;
}

// The button goes on the image's own object, so the area drawn is also the area tapped.
Ref<eng::Button> ButtonOf(const Ref<eng::Image>& image) {
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    return button;
}

Ref<eng::Button> CloseButton(eng::ParentArg parent, Vector2 at, const std::string& handler, const std::string& name) {
    auto image = Box(name, parent, at, {80, 80}, kRed);
    // The letter takes no taps, so a tap on it reaches the red box that carries the button.
    Plain("x", image->GetGameObject(), {}, {80, 80}, "X", 44, Color::White());
    if (!handler.empty()) Bind(image->GetGameObject(), handler);
    return ButtonOf(image);
}

Ref<eng::Button> KeyButton(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color,
                           const std::string& key, const std::string& handler) {
    auto image = Box(name, parent, at, size, color);
    auto button = ButtonOf(image);
    // The caption starts empty and gets its words through the localization component. It is as
    // large as the button, which keeps it centred.
    Localized(PlainText("Text", image->GetGameObject(), {}, size, 40, Color::White()), key);
    if (!handler.empty()) Bind(image->GetGameObject(), handler);
    return button;
}

Ref<eng::Text> Plain(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, const std::string& text,
                     float fontSize, Color color) {
    return PlainText(name, parent, at, size, fontSize, color, text);
}

Ref<eng::Text> Label(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, const std::string& key,
                     float fontSize, Color color) {
    auto t = PlainText(name, parent, at, size, fontSize, color);
    Localized(t, key);
    return t;
}

}  // namespace game::templateparts
