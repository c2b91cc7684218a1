/*
 * Finds which canvas an object belongs to and works out its scale, size, camera and sorting order
 * by walking up the parents on every call, with nothing cached. Enabled canvases register
 * themselves in the UiService list, which ForceUpdateCanvases walks to call Refresh. Refresh
 * writes the results for a root screen canvas into its RectTransform, while World and nested
 * canvases keep their own transforms.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiService.h"

namespace eng {

// A disabled or inactive camera counts as no camera, as does a null object, since dynamic_cast of
// null gives null.
ICanvasCamera* AsCanvasCamera(Object* object) {
    if (auto* cam = dynamic_cast<ICanvasCamera*>(object)) {
        if (auto* b = dynamic_cast<Behaviour*>(object); b && !b->IsActiveAndEnabled()) return nullptr;
        return cam;
    }
    return nullptr;
}

ICanvasCamera* MainCanvasCamera() {
    auto go = GameObject::FindWithTag("MainCamera");
    if (!go) return nullptr;
    for (auto& c : go->Components())
        if (auto* cam = AsCanvasCamera(c.get())) return cam;
    return nullptr;
}

Canvas* CanvasOf(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->Parent())
        if (auto c = g->GetComponent<Canvas>(); c && c->Enabled()) return c.Get();
    return nullptr;
}

Canvas::~Canvas() {
    // Repeats the removal in OnDisable so the list cannot keep a dangling pointer; erasing an
    // absent entry does nothing.
    if (auto* s = UiService::Find()) std::erase(s->canvases, this);
}

void Canvas::OnEnable() {
    auto& s = UiService::Get();
    if (std::find(s.canvases.begin(), s.canvases.end(), this) == s.canvases.end()) s.canvases.push_back(this);
}

void Canvas::OnDisable() {
    if (auto* s = UiService::Find()) std::erase(s->canvases, this);
}

Canvas* Canvas::ParentCanvas() const {
    GameObject* go = GetGameObject();
    return go && go->Parent() ? CanvasOf(go->Parent()) : nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::World) return 1;
    // An enabled scaler on the root wins over the scaleFactor field.
    if (auto scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        return scaler->ScaleFactorFor(ui::ScreenSize());
    // A zero or negative field falls back to 1, which keeps the division in Size valid.
    return root->scaleFactor > 0 ? root->scaleFactor : 1;
}

Vector2 Canvas::Size() const {
    if (IsRootCanvas() && renderMode != RenderMode::World) {
        Vector2 screen = ui::ScreenSize();
        float f = ScaleFactor();
        // A 1920x1080 screen at factor 2 is 960x540 canvas units.
        return {screen.x / f, screen.y / f};
    }
    RectTransform* rt = GetRectTransform();
    return rt ? rt->GetRect().Size() : Vector2{};
}

const ICanvasCamera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->renderMode) {
        case RenderMode::Overlay:
            return nullptr;
        case RenderMode::Camera:
            return AsCanvasCamera(root->worldCamera.Get());
        case RenderMode::World:
            if (auto* cam = AsCanvasCamera(root->worldCamera.Get())) return cam;
            return MainCanvasCamera();
    }
    return nullptr;
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    // Climbs to the first canvas that overrides sorting, or to the root: a plain canvas under an
    // overriding one of order 5 reports 5, whatever its own field says.
    while (!c->overrideSorting) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c->sortingOrder;
}

void Canvas::Refresh() {
    if (!IsRootCanvas() || renderMode == RenderMode::World) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Vector2 size = Size();
    Vector2 screen = ui::ScreenSize();
    Vector3 position{screen.x / 2, screen.y / 2, 0};
    Quaternion rotation = Quaternion::Identity();
    float scale = ScaleFactor();
    if (renderMode == RenderMode::Camera) {
        if (auto* cam = AsCanvasCamera(worldCamera.Get())) {
            // The centre of the screen, planeDistance away from the camera.
            position = cam->ScreenToWorldPoint({screen.x / 2, screen.y / 2, planeDistance});
            if (auto* camComponent = dynamic_cast<Component*>(cam)) rotation = camComponent->GetTransform()->Rotation();
            // An orthographic view is twice OrthographicSize high, so size 5 and a canvas 1080
            // units high give 10 / 1080, about 0.0093 world units per canvas unit.
            scale = size.y > 0 ? 2 * cam->OrthographicSize() / size.y : 1;
        }
    }
    // Each setter below runs only when its value differs, so refreshing a settled canvas writes
    // nothing.
    if (!(rt->AnchorMin() == Vector2{}) || !(rt->AnchorMax() == Vector2{})) rt->SetAnchors({}, {});
    if (!(rt->Pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    if (!(rt->SizeDelta() == size)) rt->SetSizeDelta(size);
    if (!(rt->Rotation() == rotation)) rt->SetRotation(rotation);
    Vector3 parentScale = rt->Parent() ? rt->Parent()->LossyScale() : Vector3::One();
    // Divides out the parent's scale so that the world scale comes out as wanted: 2 under a parent
    // of 4 needs a local 0.5. A zero parent axis takes the scale undivided to avoid dividing by
    // zero.
    Vector3 local{parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale,
                  parentScale.z != 0 ? scale / parentScale.z : scale};
    if (!(rt->LocalScale() == local)) rt->SetLocalScale(local);
    if (!(rt->Position() == position)) rt->SetPosition(position);
}

void Canvas::ForceUpdateCanvases() {
    auto* s = UiService::Find();
    if (!s) return;
    // Works on a copy because canvases may leave the list during a Refresh; each pointer is looked
    // up in the live list before it is dereferenced.
    auto list = s->canvases;
    for (Canvas* c : list)
        if (std::find(s->canvases.begin(), s->canvases.end(), c) != s->canvases.end() && c->IsActiveAndEnabled())
            c->Refresh();
}

}  // namespace eng
