/*
 * Turns the active scene into a list of DrawItems in screen pixels, in the order they are to be
 * painted. Collect numbers the active objects in hierarchy order, gathers world sprites, particle
 * systems and canvas layers, and then, camera by camera, sorts them together and converts them.
 * Every position goes through a Projector, which holds the camera's projection while the items are
 * built. Converters return false when there is nothing to draw, and the caller then drops the
 * half-filled item. Layers without a camera follow the cameras, and overlays come last.
 */
#include "engine/render/FramePass.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UIParticle.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"

namespace eng::render {

namespace {

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Rects that don't meet give a zero size, not a negative one: x spans 0 to 10 and 20 to 30 give x
// 20, width 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect BoundsOf(const Vector2 q[4]) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, q[i].x), x1 = std::max(x1, q[i].x);
        y0 = std::min(y0, q[i].y), y1 = std::max(y1, q[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// World to screen through a camera, frozen for the frame when it is the
// engine's Camera; without a camera world units are screen pixels.
struct Projector {
    // Kept even when the projection is frozen, because the soft mask code in GraphicItem needs the
    // camera itself.
    const ICanvasCamera* cam = nullptr;
    bool frozen = false;
    Camera::Projection projection;

    Projector() = default;
    // A null camera passes the cast as null, so Point then returns its input unchanged.
    explicit Projector(const ICanvasCamera* c) : cam(c) {
        if (auto* camera = dynamic_cast<const Camera*>(c)) {
            projection = camera->Snapshot();
            frozen = true;
        }
    }
    // Keeps z as well, which Collect uses for the near and far test and for sorting by distance.
    Vector3 Point(Vector3 world) const {
        if (frozen) return projection.WorldToScreen(world);
        return cam ? cam->WorldToScreenPoint(world) : world;
    }
    Vector2 operator()(Vector3 world) const { return Point(world).XY(); }
};

// Two triangles sharing the diagonal from corner 0 to corner 2; the vertices must be in the order
// of DrawItem::quad.
void AddQuadIndices(DrawItem& item) { item.indices = {0, 1, 2, 2, 3, 0}; }

// ---- world sprites -----------------------------------------------------------

bool SpriteItem(const SpriteRenderer& sr, const Projector& project, DrawItem& item) {
    Sprite* s = sr.sprite.Get();
    // The pixelsPerUnit test also protects the divisions below.
    if (!s || s->pixelsPerUnit <= 0) return false;
    float w = s->rect.width / s->pixelsPerUnit, h = s->rect.height / s->pixelsPerUnit;
    // The pivot is a fraction of the size and lands on the local origin: 200 pixels at 100 per
    // unit with pivot 0.5 span -1 to 1.
    float x0 = -s->pivot.x * w, x1 = x0 + w, y0 = -s->pivot.y * h, y1 = y0 + h;
    // Without a texture, or with an empty one, the divisor is 1, so the uv stays finite.
    float tw = s->texture && s->texture->Width() > 0 ? static_cast<float>(s->texture->Width()) : 1;
    float th = s->texture && s->texture->Height() > 0 ? static_cast<float>(s->texture->Height()) : 1;
    float u0 = s->rect.x / tw, u1 = (s->rect.x + s->rect.width) / tw;
    float vTop = s->rect.y / th, vBottom = (s->rect.y + s->rect.height) / th;
    // Mirrors about the pivot, not the middle: a span of -0.5 to 1.5 becomes -1.5 to 0.5. The
    // edges stay in ascending order and only the u values trade places, so the quad keeps its
    // corner order.
    if (sr.flipX) {
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
        std::swap(u0, u1);
    }
    if (sr.flipY) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
        std::swap(vTop, vBottom);
    }

    Matrix4x4 m = sr.GetTransform()->LocalToWorld();
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    const Vector2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    item.kind = DrawItem::Kind::Sprite;
    item.component = "SpriteRenderer";
    item.path = sr.Path();
    item.sprite = s->Name();
    item.texture = s->texture;
    item.color = sr.color;
    // A flipped sprite has a negative width or height here, with x or y at the opposite edge of
    // the texture rect.
    item.uv = {u0, vTop, u1 - u0, vBottom - vTop};
    item.material = sr.material;
    if (!item.material.empty()) item.materialData = Materials::Find(item.material);
    for (int i = 0; i < 4; ++i) {
        item.quad[i] = project(m.MultiplyPoint(local[i]));
        item.vertices.push_back({item.quad[i], sr.color, uvs[i]});
    }
    AddQuadIndices(item);
    return true;
}

// ---- UI graphics -------------------------------------------------------------

struct GraphicSpace {
    Matrix4x4 m;
    const Projector* project;
    Vector2 ToScreen(Vector3 local) const { return (*project)(m.MultiplyPoint(local)); }
};

void AddText(Text& text, const GraphicSpace& space, Color tint, float alpha, DrawItem& item) {
    item.kind = DrawItem::Kind::Text;
    TextLayoutResult layout = text.Layout();
    // Corner colours per visible glyph from the mesh, so mesh modifiers (gradients) show.
    VertexHelper vh;
    text.PopulateMesh(vh);
    int visible = 0;
    for (auto& g : layout.glyphs) visible += g.visible ? 1 : 0;
    // Mesh colours can be matched to glyphs only at exactly four vertices per visible glyph. If a
    // modifier changes that count, each glyph falls back to its layout colour.
    bool fromMesh = vh.CurrentVertCount() == 4 * visible;

    DrawText& dt = item.text;
    RectTransform* rt = text.GetRectTransform();
    dt.rect = rt->GetRect();
    dt.alignment = HorizontalAlignment(text.alignment);
    dt.fitWidth = text.horizontalOverflow == Text::HorizontalWrapMode::Wrap;
    // Three projected points give the whole map: the local origin, and one unit along each axis.
    // Unrotated text at 2 pixels per unit gets axisX {2, 0} and axisY {0, 2}.
    dt.origin = space.ToScreen({0, 0, 0});
    dt.axisX = space.ToScreen({1, 0, 0}) - dt.origin;
    dt.axisY = space.ToScreen({0, 1, 0}) - dt.origin;

    auto finish = [&](Color c) { return WithAlpha(c * tint, alpha); };
    int glyphVertex = 0;
    for (auto& line : layout.lines) {
        // An empty line has no first glyph to read the top from, so it adds no DrawTextLine.
        if (line.glyphCount == 0) continue;
        DrawTextLine dl;
        float em = 0;
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
            em = std::max(em, layout.glyphs[static_cast<size_t>(i)].size);
        dl.em = em;
        dl.top = layout.glyphs[static_cast<size_t>(line.firstGlyph)].rect.y + em;
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const TextGlyph& g = layout.glyphs[static_cast<size_t>(i)];
            Color corners[4];
            // Invisible glyphs have no vertices in the mesh, so they must not advance glyphVertex,
            // or later glyphs would take their neighbours' colours.
            bool own = g.visible;
            if (g.visible && fromMesh) {
                for (int k = 0; k < 4; ++k) corners[k] = finish(ToColor(vh.GetVertex(glyphVertex + k).color));
                glyphVertex += 4;
            } else {
                for (auto& c : corners) c = finish(g.color);
            }
            DrawTextRun* run = dl.runs.empty() ? nullptr : &dl.runs.back();
            bool same = run && run->size == g.size && run->bold == g.bold && run->italic == g.italic;
            // An invisible glyph joins the current run on size and style alone, so a space between
            // two words of one colour doesn't split them.
            if (same && own) {
                // A visible glyph joins a run of its colours (a gradient's top and bottom).
                same = run->colors[0] == corners[0] && run->colors[3] == corners[3] &&
                       run->colors[1] == corners[1] && run->colors[2] == corners[2];
            }
            if (!same) {
                DrawTextRun r;
                r.size = g.size;
                r.bold = g.bold;
                r.italic = g.italic;
                for (int k = 0; k < 4; ++k) r.colors[k] = corners[k];
                dl.runs.push_back(r);
                run = &dl.runs.back();
            }
            text::utf8::Append(run->text, g.codePoint);
        }
        dt.lines.push_back(std::move(dl));
    }
}

void AddMesh(Graphic& g, const GraphicSpace& space, Color tint, float alpha, DrawItem& item) {
    item.kind = DrawItem::Kind::Mesh;
    Sprite* s = g.MainSprite();
    // Mesh uvs rise with y inside the sprite's rect; textures count rows from the top.
    float vSum = 0;
    if (s && s->texture && s->texture->Height() > 0) {
        float th = static_cast<float>(s->texture->Height());
        // Bottom plus top edge of the sprite's rect, so that subtracting v from it mirrors v
        // inside the rect. For y 10 and height 30 in a texture 100 high the sum is 0.5: v 0.1
        // becomes 0.4, and 0.4 becomes 0.1.
        vSum = (2 * s->rect.y + s->rect.height) / th;
        item.texture = s->texture;
        item.sprite = s->Name();
    }
    VertexHelper vh;
    g.PopulateMesh(vh);
    item.vertices.reserve(vh.Vertices().size());
    for (auto& v : vh.Vertices()) {
        Vector2 uv = item.texture ? Vector2{v.uv0.x, vSum - v.uv0.y} : v.uv0;
        item.vertices.push_back({space.ToScreen(v.position), WithAlpha(ToColor(v.color) * tint, alpha), uv});
    }
    int n = static_cast<int>(item.vertices.size());
    for (int i : vh.Indices())
        if (i >= 0 && i < n) item.indices.push_back(i);
    // Cuts an incomplete last triangle: 8 indices become 6.
    item.indices.resize(item.indices.size() / 3 * 3);
}

// Reads the holes from the material, where centres and sizes are in the root canvas's local space,
// and converts them to pixels. Needs item.materialData set beforehand.
void AddHoles(const ui::GraphicEntry& e, const Projector& project, DrawItem& item) {
    auto mat = item.materialData;
    if (!mat || !e.canvas) return;
    Canvas* root = e.canvas->RootCanvas();
    if (!root) return;
    GraphicSpace canvas{root->GetTransform()->LocalToWorld(), &project};
    auto center = [&](const char* name) {
        Vector4 v = mat->GetVector(name);
        return Vector3{v.x, v.y, 0};
    };
    // Screen length of one local unit along an axis, measured at the point itself: if the step
    // covers 1.5 pixels, a radius of 40 becomes 60.
    auto scaleAt = [&](Vector3 c, Vector3 axis) { return (canvas.ToScreen(c + axis) - canvas.ToScreen(c)).Magnitude(); };
    for (auto [c, r] : {std::pair{"_Center", "_Slider"}, std::pair{"_Center2", "_Slider2"}}) {
        float radius = mat->GetFloat(r);
        // Written as a negation so that a NaN radius is skipped along with zero and negative ones.
        if (!(radius > 0)) continue;
        Vector3 at = center(c);
        DrawHole h;
        h.center = canvas.ToScreen(at);
        h.radius = radius * scaleAt(at, {1, 0, 0});
        item.holes.push_back(h);
    }
    float hx = mat->GetFloat("_SliderX"), hy = mat->GetFloat("_SliderY");
    // The rectangle needs both half sizes and shares _Center with the first circle, so a material
    // that sets both gets two holes there.
    if (hx > 0 && hy > 0) {
        Vector3 at = center("_Center");
        DrawHole h;
        h.rectangle = true;
        h.center = canvas.ToScreen(at);
        h.halfSize = {hx * scaleAt(at, {1, 0, 0}), hy * scaleAt(at, {0, 1, 0})};
        item.holes.push_back(h);
    }
}

// Fills the parts common to all graphics, then hands over to AddText or AddMesh. Clip and alpha
// must be final before that call, because the alpha is multiplied into the vertex and run colours.
bool GraphicItem(const ui::GraphicEntry& e, const Projector& project, DrawItem& item) {
    Graphic* g = e.graphic;
    if (!e.drawn || !g) return false;
    if (!g->GetRectTransform()) return false;
    GraphicSpace space{e.localToWorld, &project};
    Rect r = e.rect;
    const Vector3 corners[4] = {{r.XMin(), r.YMin(), 0}, {r.XMin(), r.YMax(), 0}, {r.XMax(), r.YMax(), 0},
                                {r.XMax(), r.YMin(), 0}};
    for (int i = 0; i < 4; ++i) item.quad[i] = space.ToScreen(corners[i]);
    item.path = g->Path();
    item.component = dynamic_cast<Text*>(g) ? "Text" : dynamic_cast<Image*>(g) ? "Image" : "Graphic";
    float alpha = e.alpha;
    item.clipped = e.clipped;
    item.clip = e.clipRect;
    if (e.softMask && !e.softMask->masks.empty()) {
        // Drawn inside the bounds of the mask images, as strong as the strongest.
        bool any = false;
        Rect bounds;
        float opacity = 0;
        for (auto& layer : e.softMask->masks) {
            Image* im = layer.image.Get();
            if (!im || !im->IsActiveAndEnabled() || !im->GetRectTransform()) continue;
            Vector2 q[4];
            RectTransformUtility::ScreenCorners(im->GetRectTransform(), project.cam, q);
            Rect b = BoundsOf(q);
            // The first usable mask sets the bounds; growing them from an empty rect would pull in
            // the screen origin.
            if (!any) {
                bounds = b;
            } else {
                float x0 = std::min(bounds.XMin(), b.XMin()), y0 = std::min(bounds.YMin(), b.YMin());
                bounds = {x0, y0, std::max(bounds.XMax(), b.XMax()) - x0, std::max(bounds.YMax(), b.YMax()) - y0};
            }
            opacity = std::max(opacity, layer.opacity);
            any = true;
        }
        // With masks listed but none usable, the graphic is hidden rather than drawn unmasked.
        if (!any) return false;
        // An existing clip still applies, so the two are intersected.
        item.clip = item.clipped ? Intersect(item.clip, bounds) : bounds;
        item.clipped = true;
        // Opacities of 0.4 and 0.7 on a graphic at alpha 0.5 give 0.35.
        alpha *= std::clamp(opacity, 0.f, 1.f);
    }
    Color tint = g->TintColor();
    item.color = WithAlpha(g->DrawColor(), alpha);
    item.material = g->material;
    if (!item.material.empty()) item.materialData = Materials::Find(item.material);
    if (auto* t = dynamic_cast<Text*>(g))
        AddText(*t, space, tint, alpha, item);
    else
        AddMesh(*g, space, tint, alpha, item);
    if (!item.materialData || item.materialData->shader != "Spotlight") return true;
    AddHoles(e, project, item);
    return true;
}

void AddLayer(const ui::CanvasLayer& layer, std::vector<DrawItem>& out, bool withParticles) {
    Projector project(layer.camera);
    for (auto& e : layer.graphics) {
        // UIParticle graphics are left out here, as world systems are in Hierarchy::Visit, so the
        // flag covers both kinds.
        if (!withParticles && dynamic_cast<const UIParticle*>(e.graphic)) continue;
        DrawItem item;
        if (GraphicItem(e, project, item)) out.push_back(std::move(item));
    }
}

// ---- world particles -----------------------------------------------------------

// Each live particle as its shape in the world's xy plane, projected; the
// colour fades over the particle's life.
bool ParticleItem(const ParticleSystem& ps, const Projector& project, DrawItem& item) {
    if (ps.Particles().empty()) return false;
    item.kind = DrawItem::Kind::Mesh;
    item.component = "ParticleSystem";
    item.path = ps.Path();
    item.color = ps.startColor;
    std::vector<Vector3> points;
    std::vector<int> indices;
    for (auto& p : ps.Particles()) {
        // The scratch lists are emptied for each particle, so its indices count from its own first
        // point and base can shift them: after 8 vertices, index 2 becomes 10.
        points.clear();
        indices.clear();
        AppendParticleShape(ps.shape, ps.WorldPosition(p), {1, 0, 0}, {0, 1, 0}, ps.startSize, p.rotation, points,
                            indices);
        Color c = ps.startColor;
        c.a *= ParticleSystem::Fade(p);
        const int base = static_cast<int>(item.vertices.size());
        for (auto& q : points) item.vertices.push_back({project(q), c, {0, 0}});
        for (int i : indices) item.indices.push_back(base + i);
    }
    Vector2 lo = item.vertices.front().position, hi = lo;
    for (auto& v : item.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    // The quad is the upright box around all particles, so Rotation gives 0 for it.
    item.quad[0] = lo, item.quad[1] = {lo.x, hi.y}, item.quad[2] = hi, item.quad[3] = {hi.x, lo.y};
    return true;
}

// ---- ordering ----------------------------------------------------------------

struct WorldSprite {
    // Null when particles is set, so check particles first.
    SpriteRenderer* renderer;
    int order;  // hierarchy pre-order
    ParticleSystem* particles = nullptr;  // a world particle system instead of a sprite
};

// Pre-order over every active object (active scene, then the persistent one).
struct Hierarchy {
    bool withParticles = true;
    std::vector<WorldSprite> sprites;
    // Canvases look up their place here, which puts them on the same scale as the sprites.
    std::unordered_map<const GameObject*, int> order;

    void Visit(GameObject* go, int& counter) {
        // An inactive object hides its whole subtree, and none of it takes a number.
        if (!go->ActiveSelf()) return;
        int index = counter++;
        order[go] = index;
        for (auto& c : go->Components()) {
            if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) {
                if (sr->Enabled()) sprites.push_back({sr, index});
            } else if (withParticles) {
                // Systems a UIParticle draws go with the UI.
                auto* ps = dynamic_cast<ParticleSystem*>(c.get());
                // The null stands for the renderer; the system shares its object's hierarchy
                // number with any sprite there.
                if (ps && ps->Enabled() && !go->GetComponent<UIParticle>()) sprites.push_back({nullptr, index, ps});
            }
        }
        for (auto& child : go->Children()) Visit(child.get(), counter);
    }
};

// Either sprite or layer is set, never both. They point into the hierarchy's sprite list and the
// pass's layers, so neither list may change while elements are in use.
struct Element {
    int sortingOrder;
    float distance;
    int order;
    const WorldSprite* sprite = nullptr;
    const ui::CanvasLayer* layer = nullptr;
};

}  // namespace

// Black when there is no app or no main camera.
Color ClearColor() {
    Camera* cam = App::Exists() ? Camera::Main() : nullptr;
    return cam ? cam->backgroundColor : Color::Black();
}

std::vector<DrawItem> CollectFrame() {
    FramePass pass;
    std::vector<DrawItem> out;
    pass.Collect(out);
    return out;
}

void FramePass::Collect(std::vector<DrawItem>& out, bool withParticles) {
    out.clear();
    // The list is already cleared, so a call without an app leaves no items from an earlier frame.
    if (!App::Exists()) return;
    Hierarchy h;
    h.withParticles = withParticles;
    int counter = 0;
    // One counter runs through all the roots, so everything under a later root sorts after an
    // earlier one on ties.
    GameObject::ForEachRoot([&](GameObject* root) { h.Visit(root, counter); });
    ui::CollectLayers(layers);
    Camera* main = Camera::Main();

    // The cameras that draw something, by depth (ties: the main camera, then first met).
    std::vector<const ICanvasCamera*> cameras;
    if (main) cameras.push_back(main);
    for (auto& l : layers)
        if (l.mode != RenderMode::Overlay && l.camera &&
            std::find(cameras.begin(), cameras.end(), l.camera) == cameras.end())
            cameras.push_back(l.camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const ICanvasCamera* a, const ICanvasCamera* b) { return a->Depth() < b->Depth(); });

    for (const ICanvasCamera* cam : cameras) {
        std::vector<Element> elements;
        Projector project(cam);
        // World sprites and particles go through the main camera only. Without one, cam never
        // equals main, as the list holds no null, and they aren't drawn.
        if (cam == main) {
            for (auto& s : h.sprites) {
                Transform* t = s.particles ? s.particles->GetTransform() : s.renderer->GetTransform();
                // The object's own position decides both the near and far test and the distance,
                // not the corners of its shape.
                float z = project.Point(t->Position()).z;
                if (z < main->nearClipPlane || z > main->farClipPlane) continue;
                int sorting = s.particles ? s.particles->sortingOrder : s.renderer->sortingOrder;
                elements.push_back({sorting, z, s.order, &s, nullptr});
            }
        }
        for (auto& l : layers) {
            if (l.mode == RenderMode::Overlay || l.camera != cam) continue;
            auto it = h.order.find(l.canvas->GetGameObject());
            // A canvas whose object the walk didn't reach takes number 0.
            elements.push_back({l.sortingOrder, l.distance, it == h.order.end() ? 0 : it->second, nullptr, &l});
        }
        // Lower sorting orders paint first, then farther elements, then earlier ones in the
        // hierarchy: at equal sorting order, distance 12 is painted before 8, which covers it. On
        // a full tie the stable sort keeps insertion order, so sprites go beneath layers.
        std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.order < b.order;
        });
        for (auto& e : elements) {
            if (e.layer) {
                AddLayer(*e.layer, out, withParticles);
                continue;
            }
            DrawItem item;
            bool drawn = e.sprite->particles ? ParticleItem(*e.sprite->particles, project, item)
                                             : SpriteItem(*e.sprite->renderer, project, item);
            if (drawn) out.push_back(std::move(item));
        }
    }
    // A World canvas with no camera to draw through draws in screen space, before the overlays.
    for (auto& l : layers)
        if (l.mode != RenderMode::Overlay && !l.camera) AddLayer(l, out, withParticles);
    // Overlays are not sorted here; they keep the order CollectLayers gave them.
    for (auto& l : layers)
        if (l.mode == RenderMode::Overlay) AddLayer(l, out, withParticles);
}

}  // namespace eng::render
