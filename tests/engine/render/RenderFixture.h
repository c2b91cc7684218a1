#pragma once
// A test world with the renderer service and builders for canvases, rects,
// images and texts; the screen is small so reference pictures stay small.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rendertest {

using namespace eng;

inline test::WorldConfig SmallScreen(int w = 320, int h = 240) {
    test::WorldConfig c;
    c.screen = {static_cast<float>(w), static_cast<float>(h)};
    return c;
}

inline RectTransform* RT(const Ref<GameObject>& go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

inline Ref<GameObject> MakeRect(const std::string& name, ParentArg parent, Vector2 at = {}, Vector2 size = {100, 100}) {
    auto go = GameObject::Create<RectTransform>(name, parent);
    RT(go)->SetSizeDelta(size);
    RT(go)->SetAnchoredPosition(at);
    return go;
}

inline Ref<Image> MakeImage(const std::string& name, ParentArg parent, Vector2 at, Vector2 size,
                            Color color = Color::White()) {
    auto image = MakeRect(name, parent, at, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

inline Ref<Text> MakeText(const std::string& name, ParentArg parent, Vector2 at, Vector2 size, const std::string& text,
                          float fontSize, Color color = Color::Black()) {
    auto t = MakeRect(name, parent, at, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// A root overlay canvas at scale 1: canvas units are screen pixels, origin at the centre.
inline Ref<GameObject> MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto go = GameObject::Create<RectTransform>(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// The main camera at z = -10, orthographic size 1.2 (100 pixels per unit on a 240-pixel screen).
inline Ref<Camera> MakeMainCamera(float size = 1.2f) {
    auto go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition({0, 0, -10});
    auto cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
}

inline HeadlessRenderer& Headless() {
    auto* r = RenderService::Get().RendererAs<HeadlessRenderer>();
    if (!r) throw std::runtime_error("the renderer is not headless");
    return *r;
}

}  // namespace rendertest
