#pragma once
// A two-colour gradient in one of six directions, over the whole text or over
// each group of m_Everyword vertices of the triangle stream (6 = one glyph).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/VertexHelper.h"

namespace game {

class GradienT : public eng::Behaviour, public eng::IMeshModifier {
public:
    enum class GradientType { TopToDown = 0, DownToTop = 1, LeftToRight = 2, RightToLeft = 3, LeftSlope = 4, RightSlope = 5 };

    struct Bounds {
        float left = 0, right = 0, top = 0, bottom = 0;
        void Include(eng::Vector3 p);
    };

    eng::Color32 OneColor{255, 255, 255, 255};
    eng::Color32 TwoColor{0, 0, 0, 255};
    bool m_Whole = false;
    GradientType m_GradientType = GradientType::TopToDown;
    int m_Everyword = 6;

    void ModifyMesh(eng::VertexHelper& vh) override;
    // Colours stream[start, end): per group of m_Everyword vertices with the
    // group's own bounds (an incomplete last group keeps its colours), or with
    // m_Whole all of it with the bounds of the range.
    void ApplyGradient(std::vector<eng::UIVertex>& stream, int start, int end) const;
    void SettingEveryword(std::vector<eng::UIVertex>& stream, int groupStart, const Bounds& bounds) const;
    void SettingWholeWord(std::vector<eng::UIVertex>& stream, int start, int end, const Bounds& bounds) const;
    // t for the direction (0 where the bounds have no extent, clamped to 0..1),
    // then OneColor + (TwoColor - OneColor) * t, truncated.
    void SettingVertexColor(eng::UIVertex& vertex, const Bounds& bounds) const;
    float T(eng::Vector3 p, const Bounds& bounds) const;
};

}  // namespace game
