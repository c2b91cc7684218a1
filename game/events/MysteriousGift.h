#pragma once
// The mysterious gift's opening group as a scene component: the references
// to its box and lid, its rays and its background light. It has no behaviour.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

class MysteriousGift : public eng::Behaviour {
public:
    std::array<eng::Ref<eng::Image>, 2> giftImages;
    std::vector<eng::Ref<eng::Image>> lighting;
    eng::Ref<eng::Image> BgLighting;

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& g : giftImages) v(g);
        for (auto& l : lighting) v(l);
        v(BgLighting);
    }
};

}  // namespace game
