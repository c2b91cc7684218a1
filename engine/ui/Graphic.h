#pragma once
// A drawable, hittable UI element on a RectTransform. Its mesh is built in its
// local space (rect coordinates around the pivot) from `color`; selectables
// tint it at draw time without touching `color`.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/VertexHelper.h"

namespace eng {

class Canvas;
class RectTransform;
class Sprite;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // A named material ("GrayWhite", ...); empty draws with the default one.
    std::string material;

    RectTransform* GetRectTransform() const;
    // The canvas it draws in (nearest enabled canvas on it or above), or null.
    Canvas* GetCanvas() const;

    // Multiplied in at draw time by selectables and toggles.
    Color TintColor() const { return tint; }
    void SetTintColor(Color c) { tint = c; }
    // `color` times the tint.
    Color DrawColor() const { return color * tint; }

    // Builds the mesh: OnPopulateMesh, then each enabled IMeshModifier on the object.
    void PopulateMesh(VertexHelper& vh);
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Meshes are rebuilt for every draw; this counts requests for renderers that cache.
    void SetAllDirty() { ++dirtyCount; }
    void SetVerticesDirty() { ++dirtyCount; }
    int DirtyCount() const { return dirtyCount; }

    // The picture drawn (null for plain rectangles and text).
    virtual Sprite* MainSprite() const { return nullptr; }

protected:
    // A quad over `r` with uvs spanning `uv`, in `c`.
    static void AddQuad(VertexHelper& vh, Rect r, Color32 c, Rect uv = {0, 0, 1, 1});

private:
    Color tint = Color::White();
    int dirtyCount = 0;
};

}  // namespace eng
