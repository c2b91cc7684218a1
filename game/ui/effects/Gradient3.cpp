/*
 * Rebuilds text quads with a two- or three-colour vertical gradient and switches its colours by
 * basket grade. The three colour fields link the two halves: InitColor writes them at once,
 * ChangeColor through tweens lasting one second, and Build receives them at the next ModifyMesh.
 * Writing the fields does not alter the mesh by itself, so both paths end in Rebuild, which marks
 * the graphic's vertices dirty.
 */
#include "game/ui/effects/Gradient3.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {

// An f of 0.5 gives the midpoint, heights 30 and 10 becoming 20. Since f multiplies the sum,
// another value scales x as well. Only position and uv0 are taken from the corners.
eng::UIVertex Scaled(const eng::UIVertex& a, const eng::UIVertex& b, float f) {
    eng::UIVertex v;
    v.position = (a.position + b.position) * f;
    v.uv0 = (a.uv0 + b.uv0) * f;
    return v;
}

eng::UIVertex Colored(eng::UIVertex v, eng::Color32 c) {
    v.color = c;
    return v;
}

}  // namespace

// Laid out as GradeColors reads it: three entries per grade, top, middle, bottom, with grade 1
// first.
std::vector<eng::Color32> Gradient3::DefaultBasketColors() {
    return {
        {255, 236, 200, 255}, {214, 160, 96, 255}, {140, 84, 36, 255},    // wooden
        {255, 255, 255, 255}, {190, 204, 218, 255}, {104, 120, 140, 255}, // steel
        {255, 250, 190, 255}, {255, 204, 60, 255}, {196, 120, 10, 255},   // golden
        {255, 210, 220, 255}, {236, 70, 100, 255}, {150, 16, 48, 255},    // ruby
        {236, 220, 255, 255}, {168, 100, 240, 255}, {92, 36, 170, 255},   // mega
    };
}

// The quads must live outside vh, because Clear runs before they are read; ModifyMesh therefore
// passes its own copy. An empty input leaves the mesh untouched.
void Gradient3::Build(const std::vector<eng::UIVertex>& quads, eng::VertexHelper& vh, GradientType type,
                      eng::Color32 top, eng::Color32 middle, eng::Color32 bottom, float colorOffset) {
    if (quads.empty()) return;
    vh.Clear();
    for (size_t q = 0; q + 4 <= quads.size(); q += 4) {
        const eng::UIVertex& a = quads[q];
        const eng::UIVertex& b = quads[q + 1];
        const eng::UIVertex& c = quads[q + 2];
        const eng::UIVertex& d = quads[q + 3];
        // Triangle indices count from the quad's first new vertex: with three colours the second
        // quad starts at n = 6.
        const int n = vh.CurrentVertCount();
        if (type == GradientType::TowColor) {
            vh.AddVert(Colored(a, top));
            vh.AddVert(Colored(b, top));
            vh.AddVert(Colored(c, bottom));
            vh.AddVert(Colored(d, bottom));
            vh.AddTriangle(n, n + 1, n + 2);
            vh.AddTriangle(n + 2, n + 3, n);
        } else {
            vh.AddVert(Colored(a, top));
            vh.AddVert(Colored(b, top));
            vh.AddVert(Colored(Scaled(b, c, colorOffset), middle));
            vh.AddVert(Colored(Scaled(a, d, colorOffset), middle));
            vh.AddVert(Colored(c, bottom));
            vh.AddVert(Colored(d, bottom));
            // Both halves share the two middle vertices n + 2 (right edge) and n + 3 (left edge),
            // so the colours meet without a seam.
            vh.AddTriangle(n, n + 1, n + 2);
            vh.AddTriangle(n + 2, n + 3, n);
            vh.AddTriangle(n + 3, n + 2, n + 4);
            vh.AddTriangle(n + 4, n + 5, n + 3);
        }
    }
}

void Gradient3::ModifyMesh(eng::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) return;
    iVertices = vh.Vertices();
    Build(iVertices, vh, m_GradientType, m_TopColor, m_MiddleColor, m_BottomColor, m_ColorOffset);
}

bool Gradient3::GradeColors(int basketType, eng::Color32 out[3]) const {
    // Grade 2 gives last = 6 and reads entries 3, 4 and 5. The grade must be at least 1, which
    // both callers check beforehand.
    const size_t last = static_cast<size_t>(basketType) * 3;
    if (last > basketPanelTextColors.size()) {
        eng::Log::Warning("Gradient3: no colours for basket grade " + std::to_string(basketType));
        return false;
    }
    for (size_t k = 0; k < 3; ++k) out[k] = basketPanelTextColors[last - 3 + k];
    return true;
}

void Gradient3::Rebuild() {
    if (auto graphic = GetComponent<eng::Graphic>()) graphic->SetVerticesDirty();
}

void Gradient3::InitColor(int basketType) {
    if (basketType >= 1) {
        eng::Color32 c[3];
        if (!GradeColors(basketType, c)) return;
        m_TopColor = c[0];
        m_MiddleColor = c[1];
        m_BottomColor = c[2];
    } else {
        m_TopColor = m_MiddleColor = m_BottomColor = {255, 255, 255, 255};
    }
    Rebuild();
}

void Gradient3::ChangeColor(int basketType) {
    if (basketType < 1) {
        InitColor(0);
        return;
    }
    eng::Color32 c[3];
    if (!GradeColors(basketType, c)) return;
    // Stops a colour change still running; otherwise old and new tweens would write the same
    // fields. An unknown grade has returned above and leaves it running.
    eng::Tweens::KillTarget(this);
    auto tweenOf = [this](eng::Color32* field, eng::Color32 end) {
        return eng::Tweens::To(
            this, [field] { return eng::ToColor(*field); }, [field](eng::Color v) { *field = eng::ToColor32(v); },
            eng::ToColor(end), 1.f, "color");
    };
    tweenOf(&m_TopColor, c[0]);
    tweenOf(&m_MiddleColor, c[1]);
    // One tween's update is enough to refresh the mesh, as all three start together and last
    // equally long.
    tweenOf(&m_BottomColor, c[2]).OnUpdate([this] { Rebuild(); });
}

// The tween callbacks hold this and pointers to its fields, so they must not outlive the object.
void Gradient3::OnDestroy() { eng::Tweens::KillTarget(this); }

}  // namespace game
