#pragma once
// Bends a text over a circle arc whose top touches the text's centre line;
// glyphs further from x = 0 turn further.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/VertexHelper.h"

namespace game {

class CircleText : public eng::Behaviour, public eng::IMeshModifier {
public:
    int radius = 100;  // canvas units; 0 leaves the text straight
    float spaceCoff = 1;

    // Bends the glyph quads (top-left, top-right, bottom-right, bottom-left) in place.
    static void Bend(std::vector<eng::UIVertex>& vertices, int radius, float spaceCoff);
    void ModifyMesh(eng::VertexHelper& vh) override;
};

}  // namespace game
