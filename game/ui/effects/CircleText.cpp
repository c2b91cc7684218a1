/*
 * Moves each four-vertex glyph rigidly onto a circle: the quad's centre picks the angle and the
 * corners turn about that centre, so glyphs tilt without being distorted. ModifyMesh copies the
 * helper's vertices, lets Bend change the copy and writes them back by index.
 */
#include "game/ui/effects/CircleText.h"

#include <cmath>
#include <numbers>

namespace game {

void CircleText::Bend(std::vector<eng::UIVertex>& vertices, int radius, float spaceCoff) {
    if (vertices.size() < 4 || radius == 0) return;
    const float r = static_cast<float>(radius);
    for (size_t q = 0; q + 4 <= vertices.size(); q += 4) {
        const eng::Vector3 tl = vertices[q].position, br = vertices[q + 2].position;
        const eng::Vector3 c{(tl.x + br.x) / 2, (tl.y + br.y) / 2, (tl.z + br.z) / 2};
        // With radius 100, spaceCoff 1 and a centre at x = 50 the turn is -0.5 rad, clockwise; the
        // centre lands near x = 47.9, about 12.2 lower.
        const float theta = std::numbers::pi_v<float> / 2 - spaceCoff * c.x / r;
        // Turning by theta - 90 degrees about z.
        const float turn = theta - std::numbers::pi_v<float> / 2;
        const float cs = std::cos(turn), sn = std::sin(turn);
        const eng::Vector3 onArc{r * std::cos(theta), r * std::sin(theta), 0};
        for (size_t k = q; k < q + 4; ++k) {
            eng::Vector3& p = vertices[k].position;
            const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
            // Adding c.y - r leaves a quad centred at x = 0 where it was. A negative radius bends
            // the ends upward instead.
            p = {dx * cs - dy * sn + onArc.x, dx * sn + dy * cs + onArc.y + c.y - r, dz + onArc.z};
        }
    }
}

void CircleText::ModifyMesh(eng::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() < 4 || radius == 0) return;
    std::vector<eng::UIVertex> vertices = vh.Vertices();
    Bend(vertices, radius, spaceCoff);
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) vh.SetVertex(i, vertices[static_cast<size_t>(i)]);
}

}  // namespace game
