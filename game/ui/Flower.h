#pragma once
// Two flowers swinging to `rotation` degrees and back for ever.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

class Flower : public eng::Behaviour {
public:
    eng::Ref<eng::Image> flower1, flower2;
    int rotation = 0;  // degrees
    float time = 1;    // seconds per swing

    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(flower1);
        v(flower2);
    }
};

}  // namespace game
