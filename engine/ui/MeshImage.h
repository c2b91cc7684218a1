#pragma once
// A graphic drawing a mesh the game supplies (local positions, uvs and
// triangles), tinted by `color`; a rope is drawn with one.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class MeshImage : public Graphic {
public:
    SpritePtr sprite;
    std::vector<Vector2> vertices;
    std::vector<Vector2> uvs;       // one per vertex, or empty
    std::vector<Color> colors;      // one per vertex (times `color`), or empty
    std::vector<int> triangles;     // three indices per triangle

    void SetMesh(std::vector<Vector2> positions, std::vector<int> tris, std::vector<Vector2> uv = {});
    Sprite* MainSprite() const override { return sprite.Get(); }
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    bool warned = false;
};

}  // namespace eng
