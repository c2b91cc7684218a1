#pragma once
// One item of the pass's collect display: the reward's picture and amount.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/MissionAwardType.h"

namespace game {

class gotMissionAward : public eng::Behaviour {
public:
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Text> count;
    MissionAwardType type = MissionAwardType::coin;

    // The amount text: coins with thousands separators, effects "+" + s, others "x" + s.
    void GetCount(const std::string& s);

    void VisitRefs(eng::RefVisitor& v) override {
        v(image);
        v(count);
    }
};

}  // namespace game
