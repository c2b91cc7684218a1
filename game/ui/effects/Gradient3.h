#pragma once
// A two- or three-band vertical gradient on every glyph of a text, with the
// colours of the basket grades (the basket panel's upgrade title).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/VertexHelper.h"

namespace game {

class Gradient3 : public eng::Behaviour, public eng::IMeshModifier {
public:
    enum class GradientType { TowColor = 0, ThreeColor = 1 };

    GradientType m_GradientType = GradientType::TowColor;
    eng::Color32 m_TopColor{255, 255, 255, 255};
    eng::Color32 m_MiddleColor{255, 255, 255, 255};
    eng::Color32 m_BottomColor{0, 0, 0, 255};
    float m_ColorOffset = 0.5f;
    eng::Ref<eng::Camera> m_UICamera;  // not read
    std::vector<eng::UIVertex> iVertices;
    // Top, middle and bottom per basket grade g >= 1: entries 3g-3, 3g-2, 3g-1.
    std::vector<eng::Color32> basketPanelTextColors = DefaultBasketColors();
    // The scene's table: wooden, steel, golden, ruby and mega, three each.
    static std::vector<eng::Color32> DefaultBasketColors();

    // Rebuilds the mesh from its glyph quads (4 vertices each: top-left,
    // top-right, bottom-right, bottom-left); an empty mesh stays as it is.
    static void Build(const std::vector<eng::UIVertex>& quads, eng::VertexHelper& vh, GradientType type,
                      eng::Color32 top, eng::Color32 middle, eng::Color32 bottom, float colorOffset);
    void ModifyMesh(eng::VertexHelper& vh) override;

    // The grade's three colours at once (white for grade 0), then a rebuild.
    void InitColor(int basketType);
    // The grade's three colours over 1 s, the text rebuilt on every update;
    // grade 0 turns white at once.
    void ChangeColor(int basketType);

    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(m_UICamera); }

private:
    // The grade's colours from the table; false (and logged) when it has none.
    bool GradeColors(int basketType, eng::Color32 out[3]) const;
    void Rebuild();
};

}  // namespace game
