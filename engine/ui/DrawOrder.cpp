#include "engine/ui/DrawOrder.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/UiService.h"

namespace eng::ui {

namespace {
struct State {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    const SoftMask* soft = nullptr;
    Canvas* canvas = nullptr;
    bool raycastable = false;
};

// Scene (active first), then sibling indices from the root down.
std::vector<int> HierarchyKey(const GameObject* go) {
    std::vector<int> key;
    for (const GameObject* g = go; g; g = g->Parent()) key.push_back(g->GetTransform()->SiblingIndex());
    const GameObject* root = go;
    while (root->Parent()) root = root->Parent();
    key.push_back(root->GetScene() && root->GetScene()->IsPersistent() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

Rect ScreenBounds(const RectTransform* rt, const ICanvasCamera* cam) {
    Vector2 q[4];
    RectTransformUtility::ScreenCorners(rt, cam, q);
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, q[i].x), x1 = std::max(x1, q[i].x);
        y0 = std::min(y0, q[i].y), y1 = std::max(y1, q[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool HasRaycaster(const GameObject* go) {
    for (auto& c : go->Components())
        if (auto* r = dynamic_cast<GraphicRaycaster*>(c.get()); r && r->Enabled()) return true;
    return false;
}

class Collector {
public:
    std::vector<std::unique_ptr<CanvasLayer>> layers;

    void StartLayer(Canvas* canvas, Canvas* root, State st) {
        auto layer = std::make_unique<CanvasLayer>();
        layer->canvas = canvas;
        layer->root = root;
        layer->camera = root->EventCamera();
        layer->mode = root->renderMode == RenderMode::Camera && !layer->camera ? RenderMode::Overlay : root->renderMode;
        layer->sortingOrder = canvas->sortingOrder;
        if (layer->camera) {
            layer->cameraDepth = layer->camera->Depth();
            layer->distance = layer->camera->WorldToScreenPoint(canvas->GetTransform()->Position()).z;
        }
        CanvasLayer* raw = layer.get();
        layers.push_back(std::move(layer));
        Visit(canvas->GetGameObject(), st, true, *raw);
    }

    void Visit(GameObject* go, State st, bool layerRoot, CanvasLayer& layer) {
        if (!go->ActiveSelf()) return;
        auto* rt = dynamic_cast<RectTransform*>(go->GetTransform());
        if (rt) rt->Sync();

        Canvas* canvas = nullptr;
        bool maskHere = false, maskHidesGraphic = false;
        const SoftMask* soft = nullptr;
        for (auto& c : go->Components()) {
            Component* comp = c.get();
            if (auto* cv = dynamic_cast<Canvas*>(comp)) {
                if (!canvas) canvas = cv;
            } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
                if (!g->Enabled()) continue;
                st.alpha = g->alpha * (g->ignoreParentGroups ? 1 : st.alpha);
                st.blocks = g->blocksRaycasts && (g->ignoreParentGroups || st.blocks);
            } else if (auto* m = dynamic_cast<Mask*>(comp)) {
                if (m->MaskEnabled()) {
                    maskHere = true;
                    maskHidesGraphic = !m->showMaskGraphic;
                }
            } else if (auto* r = dynamic_cast<RectMask2D*>(comp)) {
                if (r->Enabled()) maskHere = true;
            } else if (auto* s = dynamic_cast<SoftMask*>(comp)) {
                if (s->Enabled() && !soft) soft = s;
            }
        }
        if (canvas) {
            if (!canvas->Enabled()) return;
            if (!layerRoot && canvas->overrideSorting) {
                StartLayer(canvas, layer.root, st);
                return;
            }
            st.canvas = canvas;
            st.raycastable = HasRaycaster(go);
        }
        if (soft) st.soft = soft;

        for (auto& c : go->Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->Enabled() || !rt) continue;
            GraphicEntry e;
            e.graphic = g;
            e.canvas = st.canvas;
            e.alpha = st.alpha;
            e.blocksRaycasts = st.blocks;
            e.raycastable = st.raycastable;
            e.drawn = !maskHidesGraphic;
            e.clipped = st.clipped;
            e.clipRect = st.clip;
            e.softMask = st.soft;
            layer.graphics.push_back(e);
        }
        if (maskHere && rt) {
            Rect bounds = ScreenBounds(rt, layer.camera);
            st.clip = st.clipped ? Intersect(st.clip, bounds) : bounds;
            st.clipped = true;
        }
        for (auto& child : go->Children()) Visit(child.get(), st, false, layer);
    }
};

bool DrawsBefore(const std::unique_ptr<CanvasLayer>& a, const std::unique_ptr<CanvasLayer>& b) {
    bool ao = a->mode == RenderMode::Overlay, bo = b->mode == RenderMode::Overlay;
    if (ao != bo) return !ao;
    if (!ao) {
        if (a->cameraDepth != b->cameraDepth) return a->cameraDepth < b->cameraDepth;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->distance > b->distance;
    }
    return a->sortingOrder < b->sortingOrder;
}

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> roots;
    auto* s = UiService::Find();
    if (!s) return roots;
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : s->canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) keyed.emplace_back(HierarchyKey(c->GetGameObject()), c);
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [k, c] : keyed) roots.push_back(c);
    return roots;
}
}  // namespace

std::vector<CanvasLayer> CollectLayers() {
    Collector collector;
    for (Canvas* root : RootCanvases()) collector.StartLayer(root, root, State{});
    std::stable_sort(collector.layers.begin(), collector.layers.end(), DrawsBefore);
    std::vector<CanvasLayer> out;
    out.reserve(collector.layers.size());
    for (auto& l : collector.layers) out.push_back(std::move(*l));
    return out;
}

std::vector<GraphicEntry> CollectDrawOrder() {
    std::vector<GraphicEntry> out;
    for (auto& layer : CollectLayers()) out.insert(out.end(), layer.graphics.begin(), layer.graphics.end());
    return out;
}

Canvas* MainCanvas() {
    for (Canvas* c : RootCanvases())
        if (c->renderMode != RenderMode::World) return c;
    return nullptr;
}

}  // namespace eng::ui
