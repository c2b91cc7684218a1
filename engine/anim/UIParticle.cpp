/*
 * Rebuilds the graphic's mesh from the current particles of a system, one triangle fan per
 * particle. It only reads the system's state; moving and ageing happen elsewhere.
 */
#include "engine/anim/UIParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

void UIParticle::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    ParticleSystem* ps = system.Get();
    if (!ps) ps = GetComponent<ParticleSystem>().Get();
    if (!ps) return;
    std::vector<Vector3> points;
    std::vector<int> indices;
    for (auto& p : ps->Particles()) {
        // Local positions are used unchanged when the system sits on this object; otherwise they
        // pass through world space into this graphic's space.
        Vector3 at = ps->simulationSpace == ParticleSystemSimulationSpace::World
                         ? GetTransform()->InverseTransformPoint(p.position)
                         : (ps->GetGameObject() == GetGameObject()
                                ? p.position
                                : GetTransform()->InverseTransformPoint(ps->WorldPosition(p)));
        points.clear();
        indices.clear();
        AppendParticleShape(ps->shape, at, {1, 0, 0}, {0, 1, 0}, ps->startSize, p.rotation, points, indices);
        Color c = ps->startColor * color;
        c.a *= ParticleSystem::Fade(p);
        const Color32 c32 = ToColor32(c);
        // Read before the vertices are added, because the shape's indices start at 0 for each
        // particle.
        const int base = vh.CurrentVertCount();
        for (auto& q : points) vh.AddVert(q, c32, {0, 0});
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            vh.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
    }
}

}  // namespace eng
