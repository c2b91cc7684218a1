#pragma once
// The mesh a graphic builds: vertices (position in the graphic's local space,
// colour, uv0) and triangle indices.
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
};

Color32 ToColor32(Color c);
Color ToColor(Color32 c);

class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(const UIVertex& v) { vertices.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four corners in order; triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(const UIVertex quad[4]);
    // Each consecutive three vertices form a triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    UIVertex GetVertex(int i) const;  // IndexOutOfRange
    void SetVertex(int i, const UIVertex& v);  // IndexOutOfRange
    // One vertex per index: six per quad.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }

private:
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
};

}  // namespace eng
