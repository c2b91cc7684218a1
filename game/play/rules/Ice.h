#pragma once
// The ice layers over an ice card; Card::iceCount holds the layers left.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class Ice : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> ices;  // the layers
    eng::Ref<eng::GameObject> icesObj;            // the object holding the layers
    bool isIceTweening = false;

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& layer : ices) v(layer);
        v(icesObj);
    }
};

}  // namespace game
