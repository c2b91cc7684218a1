#pragma once
// The cross-shaped sparkles behind the basket panel's grade-up: one burst of
// pulses and spins over the nine sparkles, which end where they started.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class ShiZiLight1 : public eng::Behaviour {
public:
    std::array<eng::Ref<eng::Image>, 9> childs;

    // One burst, 2.8 s: each sparkle k pulses at 0.1 k s and jumps 360 right
    // when the pulse ends, spins 720 degrees, pulses again at 1 + 0.1 k s; at
    // the end all of them move 360 left again.
    void Shine();

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& c : childs) v(c);
    }
};

}  // namespace game
