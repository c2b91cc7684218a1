#pragma once
// Draws the graphics of its object and subtree only through its mask images,
// each weighted by its opacity. The renderer reads it from the draw order;
// hits are not affected.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace eng {

class SoftMask : public Behaviour {
public:
    struct Layer {
        Ref<Image> image;
        float opacity = 1;
    };
    std::vector<Layer> masks;

    void AddMask(Ref<Image> image, float opacity = 1) { masks.push_back({std::move(image), opacity}); }
    void VisitRefs(RefVisitor& v) override {
        for (auto& m : masks) v(m.image);
    }
};

}  // namespace eng
