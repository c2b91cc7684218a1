/*
 * Recolours a triangle stream by first gathering a bounding box and then blending OneColor into
 * TwoColor by each vertex's place in it. ApplyGradient grows the box and hands it on only when
 * complete, since earlier colouring would use ratios from a box still growing. ModifyMesh takes
 * the mesh apart into a stream and rebuilds it from the result.
 */
#include "game/ui/effects/GradienT.h"

#include <algorithm>
#include <cmath>

#include "game/ui/effects/MeshColor.h"

namespace game {

void GradienT::Bounds::Include(eng::Vector3 p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
}

namespace {
// A zero-size box at p, so Include grows it from a real vertex; the default zeros would pull the
// origin into the box.
GradienT::Bounds StartAt(eng::Vector3 p) { return {p.x, p.x, p.y, p.y}; }
}  // namespace

void GradienT::ModifyMesh(eng::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    std::vector<eng::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (stream.empty()) return;
    ApplyGradient(stream, 0, static_cast<int>(stream.size()));
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

void GradienT::ApplyGradient(std::vector<eng::UIVertex>& stream, int start, int end) const {
    if (stream.empty() || start < 0 || end > static_cast<int>(stream.size()) || start >= end) return;
    // A group size below 1 has no groups to colour.
    if (!m_Whole && m_Everyword < 1) return;
    Bounds bounds = StartAt(stream[0].position);
    for (int i = start; i < end; ++i) {
        bounds.Include(stream[static_cast<size_t>(i)].position);
        // With start 0 and m_Everyword 6, i = 5 closes the group 0..5 and the next box starts at
        // vertex 6.
        if (m_Whole || (i + 1) % m_Everyword != 0) continue;
        SettingEveryword(stream, i + 1 - m_Everyword, bounds);
        if (i + 1 < end) bounds = StartAt(stream[static_cast<size_t>(i + 1)].position);
    }
    if (m_Whole) SettingWholeWord(stream, start, end, bounds);
}

void GradienT::SettingEveryword(std::vector<eng::UIVertex>& stream, int groupStart, const Bounds& bounds) const {
    // ApplyGradient passes groups already inside the stream; the clamps matter to other callers of
    // this public method.
    const int from = std::max(groupStart, 0);
    const int to = std::min(groupStart + m_Everyword, static_cast<int>(stream.size()));
    for (int k = from; k < to; ++k) SettingVertexColor(stream[static_cast<size_t>(k)], bounds);
}

void GradienT::SettingWholeWord(std::vector<eng::UIVertex>& stream, int start, int end, const Bounds& bounds) const {
    for (int k = start; k < end; ++k) SettingVertexColor(stream[static_cast<size_t>(k)], bounds);
}

float GradienT::T(eng::Vector3 p, const Bounds& b) const {
    const float w = b.right - b.left, h = b.top - b.bottom;
    switch (m_GradientType) {
        case GradientType::TopToDown: return MeshColor::Ratio(std::abs(b.top - p.y), h);
        case GradientType::DownToTop: return MeshColor::Ratio(std::abs(p.y - b.bottom), h);
        case GradientType::LeftToRight: return MeshColor::Ratio(std::abs(p.x - b.left), w);
        case GradientType::RightToLeft: return MeshColor::Ratio(std::abs(b.right - p.x), w);
        // In a box 20 wide and 10 high, the slope gives 0 at top left, 20 / 30 at top right and 30
        // / 30 at bottom right.
        case GradientType::LeftSlope: return MeshColor::Ratio(std::abs(b.top - p.y) + std::abs(p.x - b.left), h + w);
        case GradientType::RightSlope: return MeshColor::Ratio(std::abs(b.top - p.y) + std::abs(b.right - p.x), h + w);
    }
    // Reached only by a value outside the enumerators, which then yields plain OneColor.
    return 0;
}

void GradienT::SettingVertexColor(eng::UIVertex& vertex, const Bounds& bounds) const {
    vertex.color = MeshColor::Lerp(OneColor, TwoColor, T(vertex.position, bounds));
}

}  // namespace game
