#pragma once
// The ice layers over an ice card; Card::iceCount holds the layers left.
// Pieces 0..2 are the outer layer, 3..5 the inner; 15 chips fly at a hit.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace game {

class Ice : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> ices;  // the layers' pieces
    std::vector<eng::Ref<eng::GameObject>> iceChips;
    std::vector<eng::Vector3> iceChipsPrePos, iceChipsMovePos;
    eng::Ref<eng::GameObject> icesObj;  // the object holding the layers
    bool isIceTweening = false;          // a hit is being animated

    // The layers wait hidden until their card shows its face; a card dealt
    // face up has shown them already.
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& layer : ices) v(layer);
        for (auto& chip : iceChips) v(chip);
        v(icesObj);
    }
};

}  // namespace game
