#include "engine/ui/MeshImage.h"

#include "engine/core/Log.h"

namespace eng {

void MeshImage::SetMesh(std::vector<Vector2> positions, std::vector<int> tris, std::vector<Vector2> uv) {
    vertices = std::move(positions);
    triangles = std::move(tris);
    uvs = std::move(uv);
    SetAllDirty();
}

void MeshImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    int n = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        Color c = color;
        if (i < static_cast<int>(colors.size())) c = c * colors[i];
        Vector2 uv = i < static_cast<int>(uvs.size()) ? uvs[i] : Vector2{};
        vh.AddVert({vertices[i].x, vertices[i].y, 0}, ToColor32(c), uv);
    }
    // Drop triangles that point past the vertices instead of drawing garbage.
    size_t whole = triangles.size() - triangles.size() % 3;
    bool dropped = false;
    for (size_t i = 0; i < whole; i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            dropped = true;
            continue;
        }
        vh.AddTriangle(a, b, c);
    }
    if (dropped && !warned) {
        warned = true;
        Log::Warning("MeshImage " + Path() + ": triangles refer to missing vertices");
    }
}

}  // namespace eng
