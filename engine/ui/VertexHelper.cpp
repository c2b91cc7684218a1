/*
 * Collects the vertices and triangle indices of one mesh in two growing arrays, and converts
 * colours between float and 8-bit channels. Triangles refer to vertices by position in the array,
 * so vertices must go in before a triangle that uses them; the quad and stream calls add both
 * together.
 */
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"

namespace eng {

namespace {
uint8_t Channel(float v) {
    // Written as a negated test so that NaN also gives 0 instead of reaching lround.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128.
    return static_cast<uint8_t>(std::lround(v * 255));
}
}  // namespace

Color32 ToColor32(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color ToColor(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

void VertexHelper::Clear() {
    vertices.clear();
    indices.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) { vertices.push_back({position, color, uv0}); }

void VertexHelper::AddTriangle(int a, int b, int c) {
    int n = CurrentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) throw IndexOutOfRange("triangle index out of bounds");
    indices.insert(indices.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    // Taken before the corners go in, so the triangles point at this quad whatever the mesh
    // already holds.
    int start = CurrentVertCount();
    for (int i = 0; i < 4; ++i) vertices.push_back(quad[i]);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // Vertices left over after the last whole triangle are dropped: a stream of 8 adds 6.
    size_t whole = stream.size() - stream.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        vertices.push_back(stream[i]);
        indices.push_back(CurrentVertCount() - 1);
    }
}

UIVertex VertexHelper::GetVertex(int i) const {
    if (i < 0 || i >= CurrentVertCount()) throw IndexOutOfRange("vertex index out of bounds");
    return vertices[i];
}

void VertexHelper::SetVertex(int i, const UIVertex& v) {
    if (i < 0 || i >= CurrentVertCount()) throw IndexOutOfRange("vertex index out of bounds");
    vertices[i] = v;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices.size());
    for (int i : indices) stream.push_back(vertices[i]);
}

}  // namespace eng
