#include "game/ui/TemplateParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/MyUIBase.h"

namespace game::templateparts {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::RectTransform;
using eng::Vector2;

RectTransform* RectOf(const Ref<GameObject>& go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

Ref<GameObject> Rect(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size) {
    auto go = GameObject::Create<RectTransform>(name, parent);
    auto* rect = RectOf(go);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
}

void Stretch(const Ref<GameObject>& go) {
    auto* rect = RectOf(go);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

Ref<eng::Image> Box(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color) {
    auto image = Rect(name, parent, at, size)->AddComponent<eng::Image>();
    image->color = color;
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
    Box("frame", root, {}, size + Vector2{16, 16}, kFrame);
    return Box("bg", root, {}, size, kPaper)->GetGameObject();
}

}  // namespace game::templateparts
