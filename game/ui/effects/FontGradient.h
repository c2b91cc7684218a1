#pragma once
// A vertical gradient over a whole text: the highest vertex takes the top
// colour, the lowest the bottom one.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/VertexHelper.h"

namespace game {

class FontGradient : public eng::Behaviour, public eng::IMeshModifier {
public:
    eng::Color32 topColor{255, 255, 255, 255};
    eng::Color32 bottomColor{0, 0, 0, 255};
    bool useGraphicAlpha = true;  // not read

    // Recolours the vertices in place; a flat mesh (top equal to bottom) takes the bottom colour.
    static void Apply(std::vector<eng::UIVertex>& vertices, eng::Color32 top, eng::Color32 bottom);
    void ModifyMesh(eng::VertexHelper& vh) override;
};

}  // namespace game
