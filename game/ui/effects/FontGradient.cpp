/*
 * Colours vertices by height in two passes, because no ratio can be formed until both the highest
 * and the lowest vertex are known. The old vertex colours are replaced, alpha included.
 */
#include "game/ui/effects/FontGradient.h"

#include <algorithm>

#include "game/ui/effects/MeshColor.h"

namespace game {

void FontGradient::Apply(std::vector<eng::UIVertex>& vertices, eng::Color32 top, eng::Color32 bottom) {
    if (vertices.empty()) return;
    float hi = vertices[0].position.y, lo = hi;
    for (const auto& v : vertices) {
        hi = std::max(hi, v.position.y);
        lo = std::min(lo, v.position.y);
    }
    // With lo = 0 and hi = 40, a vertex at y = 10 gets t = 0.25, a quarter of the way from bottom
    // to top.
    for (auto& v : vertices) v.color = MeshColor::Lerp(bottom, top, MeshColor::Ratio(v.position.y - lo, hi - lo));
}

void FontGradient::ModifyMesh(eng::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) return;
    std::vector<eng::UIVertex> vertices = vh.Vertices();
    Apply(vertices, topColor, bottomColor);
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) vh.SetVertex(i, vertices[static_cast<size_t>(i)]);
}

}  // namespace game
