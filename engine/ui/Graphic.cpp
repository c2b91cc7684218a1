/*
 * Builds the default mesh of a UI element, a single coloured quad over its rect, and runs the mesh
 * pipeline: PopulateMesh clears the helper, calls the virtual OnPopulateMesh, then lets modifiers
 * edit the result in component order.
 */
#include "engine/ui/Graphic.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return CanvasOf(GetGameObject()); }

void Graphic::AddQuad(VertexHelper& vh, Rect r, Color32 c, Rect uv) {
    // Indices count from the vertices already present, so repeated calls append quads to one mesh.
    int start = vh.CurrentVertCount();
    vh.AddVert({r.XMin(), r.YMin(), 0}, c, {uv.XMin(), uv.YMin()});
    vh.AddVert({r.XMin(), r.YMax(), 0}, c, {uv.XMin(), uv.YMax()});
    vh.AddVert({r.XMax(), r.YMax(), 0}, c, {uv.XMax(), uv.YMax()});
    vh.AddVert({r.XMax(), r.YMin(), 0}, c, {uv.XMax(), uv.YMin()});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    AddQuad(vh, rt->GetRect(), ToColor32(color));
}

void Graphic::PopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Guard::Call("mesh", Path(), [&] { OnPopulateMesh(vh); });
    GameObject* go = GetGameObject();
    if (!go) return;
    // Collected first, so a modifier that adds a component does not disturb the walk over the
    // component list.
    std::vector<Component*> modifiers;
    for (auto& c : go->Components())
        if (dynamic_cast<IMeshModifier*>(c.get())) modifiers.push_back(c.get());
    for (Component* c : modifiers) {
        // Checked when its turn comes, so an earlier modifier can switch off a later one.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsActiveAndEnabled()) continue;
        Guard::Call("mesh modifier", c->Path(), [&] { dynamic_cast<IMeshModifier*>(c)->ModifyMesh(vh); });
    }
}

}  // namespace eng
