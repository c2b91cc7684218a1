#pragma once
// The band of a rope: a strip mesh along its nodes, two vertices per node,
// textured along its length.
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/MeshImage.h"

namespace game {

class RopeImage : public eng::MeshImage {
public:
    std::optional<std::vector<eng::Vector2>> nodes;  // none: no band
    float breadth = 0;
    float length = 0;
    float radius = 0;
    bool repet = true;
    bool direction = true;  // end B lies right of end A

    // Stores the band and builds its mesh again.
    void SetDirty(std::optional<std::vector<eng::Vector2>> nodes, bool direction, float breadth, bool repet,
                  float length);
    // The strip mesh of the stored band into vertices, uvs and triangles.
    void BuildMesh();
};

}  // namespace game
