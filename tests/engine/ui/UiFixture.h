#pragma once
// A test world with one overlay canvas (scaler, raycaster) and an event
// system, plus small builders for rects and images.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace eng;

inline Ref<GameObject> MakeRect(const std::string& name, ParentArg parent, Vector2 anchored = {},
                                Vector2 size = {100, 100}) {
    auto go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = dynamic_cast<RectTransform*>(go->GetTransform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchored);
    return go;
}

inline Ref<GameObject> MakeImage(const std::string& name, ParentArg parent, Vector2 anchored = {},
                                 Vector2 size = {100, 100}) {
    auto go = MakeRect(name, parent, anchored, size);
    go->AddComponent<Image>();
    return go;
}

// Anchored to the parent's corners: it covers the parent.
inline Ref<GameObject> MakeFullScreen(const std::string& name, ParentArg parent) {
    auto go = MakeImage(name, parent, {}, {0, 0});
    dynamic_cast<RectTransform*>(go->GetTransform())->SetAnchors({0, 0}, {1, 1});
    return go;
}

inline RectTransform* RT(const Ref<GameObject>& go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

inline Ref<GameObject> MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto go = GameObject::Create<RectTransform>(name);
    auto canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// An orthographic camera looking down +z from its position: 100 pixels per
// world unit on a 1920 x 1080 screen (orthographic size 5.4).
struct FakeCamera : Behaviour, ICanvasCamera {
    float size = 5.4f;
    float depth = 0;
    float OrthographicSize() const override { return size; }
    float Depth() const override { return depth; }
    float PixelsPerUnit() const { return 1080 / (2 * size); }
    Vector3 WorldToScreenPoint(Vector3 w) const override {
        Vector3 p = GetTransform()->Position();
        return {(w.x - p.x) * PixelsPerUnit() + 960, (w.y - p.y) * PixelsPerUnit() + 540, w.z - p.z};
    }
    Vector3 ScreenToWorldPoint(Vector3 s) const override {
        Vector3 p = GetTransform()->Position();
        return {(s.x - 960) / PixelsPerUnit() + p.x, (s.y - 540) / PixelsPerUnit() + p.y, p.z + s.z};
    }
};

struct UiScene {
    explicit UiScene(test::WorldConfig config = {}) : world(std::move(config)) {
        canvasGo = MakeCanvas("Canvas");
        canvas = canvasGo->GetComponent<Canvas>().Get();
        auto esGo = GameObject::Create("EventSystem");
        events = esGo->AddComponent<EventSystem>().Get();
        world.Step();
    }
    // Canvas units from the canvas centre to screen pixels (factor 1 at 1920 x 1080).
    Vector2 Screen(Vector2 canvasPoint) const { return world.CanvasToScreen(canvasPoint); }

    test::World world;
    Ref<GameObject> canvasGo;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

class UiTest : public ::testing::Test, public UiScene {};

}  // namespace uitest
