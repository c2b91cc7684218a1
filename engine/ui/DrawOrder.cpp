/*
 * Walks the canvas hierarchy and produces the flat, sorted layers of graphics that drawing and hit
 * testing share. RootCanvases orders the roots, and for each one StartLayer opens a layer and
 * Visit descends the tree, adding graphics and passing group, clip and mask settings down. A
 * nested canvas that overrides sorting calls back into StartLayer for a layer of its own. The
 * layers are sorted only after all of them are collected.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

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
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiService.h"

namespace eng::ui {

void ScreenQuad(Rect r, const Matrix4x4& m, const ICanvasCamera* camera, Vector2 out[4]) {
    const Vector3 local[4] = {{r.XMin(), r.YMin(), 0}, {r.XMin(), r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.YMin(), 0}};
    for (int i = 0; i < 4; ++i) out[i] = RectTransformUtility::WorldToScreenPoint(camera, m.MultiplyPoint(local[i]));
}

namespace {
// What an object inherits from those above it. Visit takes it by value, so a change made on one
// object reaches its descendants but not its siblings.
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

// The axis-aligned box around the projected corners, so a rotated rect yields a box larger than
// itself.
Rect ScreenBounds(Rect r, const Matrix4x4& m, const ICanvasCamera* cam) {
    Vector2 q[4];
    ScreenQuad(r, m, cam, q);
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
    // Rects that do not meet give zero size, not a negative one: x spans 0 to 10 and 20 to 30 give
    // x 20, width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Fills `out` reusing its layers' storage; layers are named by index, as
// starting a nested layer may grow the vector.
class Collector {
public:
    explicit Collector(std::vector<CanvasLayer>& o) : out(o) {}
    std::vector<CanvasLayer>& out;
    size_t used = 0;

    void StartLayer(Canvas* canvas, Canvas* root, State st) {
        // The index is taken before the subtree is visited, so a layer precedes those nested in
        // it, and the stable sort keeps that order on ties.
        size_t index = used++;
        if (index == out.size()) out.emplace_back();
        // This reference is only good until the Visit call below, which may start nested layers
        // and reallocate the vector.
        CanvasLayer& layer = out[index];
        // Clearing keeps the capacity, which is what makes reusing the caller's vector worthwhile.
        layer.graphics.clear();
        layer.canvas = canvas;
        layer.root = root;
        layer.camera = root->EventCamera();
        // A Camera canvas with no usable camera is treated as Overlay, so it also sorts among the
        // Overlay layers.
        layer.mode = root->renderMode == RenderMode::Camera && !layer.camera ? RenderMode::Overlay : root->renderMode;
        layer.sortingOrder = canvas->sortingOrder;
        layer.cameraDepth = 0;
        layer.distance = 0;
        if (layer.camera) {
            layer.cameraDepth = layer.camera->Depth();
            layer.distance = layer.camera->WorldToScreenPoint(canvas->GetTransform()->Position()).z;
        }
        Transform* t = canvas->GetTransform();
        Rect parentRect;
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            rt->SyncChain();
            parentRect = rt->ParentRect();
        }
        Transform* parent = t->Parent();
        // The walk starts from the parent's world matrix, as Visit multiplies in each object's own
        // local transform. Passing true marks this canvas as the layer's root.
        Visit(canvas->GetGameObject(), st, true, index, parent ? parent->LocalToWorld() : Matrix4x4{}, parentRect);
    }

    void Visit(GameObject* go, State st, bool layerRoot, size_t layer, const Matrix4x4& parentToWorld,
               const Rect& parentRect) {
        // Leaves out the whole subtree, since children are reached only from here.
        if (!go->ActiveSelf()) return;
        const auto& comps = go->Components();
        Transform* t = go->GetTransform();
        auto* rt = dynamic_cast<RectTransform*>(t);
        Rect rect;
        if (rt) {
            rt->SyncIn(parentRect);
            rect = rt->RectIn(parentRect);
        }
        // Built from the parent's matrix on the way down, so no object has to climb its ancestors
        // again.
        Matrix4x4 toWorld = parentToWorld * Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());

        // The transform comes first; the rest are sorted by role once per type.
        Canvas* canvas = nullptr;
        bool maskHere = false, maskHidesGraphic = false, raycaster = false;
        const SoftMask* soft = nullptr;
        // Up to four graphics stay on the stack; further ones spill into the vector, in component
        // order.
        Graphic* graphics[4];
        int graphicCount = 0;
        std::vector<Graphic*> moreGraphics;
        for (size_t i = 1; i < comps.size(); ++i) {
            Component* comp = comps[i].get();
            uint32_t kind = KindOf(comp);
            if (kind == 0) continue;
            // The first matching role wins, so a component with several kind bits is handled once,
            // as a graphic before anything else.
            if (kind & kGraphic) {
                auto* g = static_cast<Graphic*>(comp);
                if (!g->Enabled()) continue;
                if (graphicCount < 4)
                    graphics[graphicCount++] = g;
                else
                    moreGraphics.push_back(g);
            } else if (kind & kCanvas) {
                if (!canvas) canvas = static_cast<Canvas*>(comp);
            } else if (kind & kCanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(comp);
                if (!g->Enabled()) continue;
                // ignoreParentGroups drops the inherited product: a group of 0.5 below one of 0.4
                // gives 0.5 instead of 0.2.
                st.alpha = g->alpha * (g->ignoreParentGroups ? 1 : st.alpha);
                st.blocks = g->blocksRaycasts && (g->ignoreParentGroups || st.blocks);
            } else if (kind & kMask) {
                auto* m = static_cast<Mask*>(comp);
                if (m->MaskEnabled()) {
                    maskHere = true;
                    maskHidesGraphic = !m->showMaskGraphic;
                }
            } else if (kind & kRectMask2D) {
                if (static_cast<RectMask2D*>(comp)->Enabled()) maskHere = true;
            } else if (kind & kSoftMask) {
                auto* s = static_cast<SoftMask*>(comp);
                if (s->Enabled() && !soft) soft = s;
            } else if (kind & kGraphicRaycaster) {
                if (static_cast<GraphicRaycaster*>(comp)->Enabled()) raycaster = true;
            }
        }
        if (canvas) {
            if (!canvas->Enabled()) return;
            // Without the layerRoot test, the visit made by StartLayer would reach this same
            // canvas and start layers without end. The return keeps the subtree from being
            // collected in both layers.
            if (!layerRoot && canvas->overrideSorting) {
                StartLayer(canvas, out[layer].root, st);
                return;
            }
            // A nested canvas that does not override sorting stays in this layer but takes over
            // its graphics. Raycasting is replaced, not inherited, so such a canvas needs a
            // raycaster of its own.
            st.canvas = canvas;
            st.raycastable = raycaster;
        }
        // Soft masks do not combine; the nearest one replaces any outer one.
        if (soft) st.soft = soft;

        if (rt) {
            // Copies the inherited state into each entry, so an entry can be used without walking
            // the hierarchy again.
            auto add = [&](Graphic* g) {
                GraphicEntry e;
                e.graphic = g;
                e.canvas = st.canvas;
                e.alpha = st.alpha;
                e.blocksRaycasts = st.blocks;
                e.raycastable = st.raycastable;
                // A graphic hidden by its mask still gets an entry, with drawn false, so users of
                // the list must test the flag.
                e.drawn = !maskHidesGraphic;
                e.clipped = st.clipped;
                e.clipRect = st.clip;
                e.softMask = st.soft;
                e.rect = rect;
                e.localToWorld = toWorld;
                out[layer].graphics.push_back(e);
            };
            for (int i = 0; i < graphicCount; ++i) add(graphics[i]);
            for (Graphic* g : moreGraphics) add(g);
        }
        // Runs after this object's own graphics were added, so a mask clips its descendants and
        // not itself. Nested masks narrow the clip to their common area.
        if (maskHere && rt) {
            Rect bounds = ScreenBounds(rect, toWorld, out[layer].camera);
            st.clip = st.clipped ? Intersect(st.clip, bounds) : bounds;
            st.clipped = true;
        }
        // Children follow their parent in sibling order, which gives the pre-order within the
        // layer.
        for (auto& child : go->Children()) Visit(child.get(), st, false, layer, toWorld, rect);
    }
};

// Compares false both ways when all criteria are equal, as the sort requires, leaving ties to the
// stable sort. Depth and distance play no part between Overlay layers.
bool DrawsBefore(const CanvasLayer& a, const CanvasLayer& b) {
    bool ao = a.mode == RenderMode::Overlay, bo = b.mode == RenderMode::Overlay;
    if (ao != bo) return !ao;
    if (!ao) {
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    }
    return a.sortingOrder < b.sortingOrder;
}

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> roots;
    auto* s = UiService::Find();
    if (!s) return roots;
    // The service lists canvases in the order they were enabled, so they are sorted by hierarchy
    // key here.
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : s->canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) keyed.emplace_back(HierarchyKey(c->GetGameObject()), c);
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [k, c] : keyed) roots.push_back(c);
    return roots;
}
}  // namespace

void CollectLayers(std::vector<CanvasLayer>& out) {
    Collector collector(out);
    for (Canvas* root : RootCanvases()) collector.StartLayer(root, root, State{});
    // Drops layers left over from an earlier, longer collection before they can be sorted in with
    // the new ones.
    out.resize(collector.used);
    // Has to be a stable sort, since the collection order is the hierarchy order that decides
    // ties.
    std::stable_sort(out.begin(), out.end(), DrawsBefore);
}

std::vector<CanvasLayer> CollectLayers() {
    std::vector<CanvasLayer> out;
    CollectLayers(out);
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
