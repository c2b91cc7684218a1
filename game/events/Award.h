#pragma once
// The flying picture of one collected sign-in reward: it pays the reward when
// it is set up, then flies to the map's coin display and is destroyed.
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/events/Day.h"

namespace game {

class Award : public eng::Behaviour {
public:
    eng::Ref<eng::Image> moneyImage, awardImage, numImage;
    int count = 0;

    // Grants the reward (coins credited and saved at once, items to their
    // counters; other kinds grant nothing), shows it and starts the flight.
    void SetInfo(DayType type, int count);

    void VisitRefs(eng::RefVisitor& v) override {
        v(moneyImage);
        v(awardImage);
        v(numImage);
    }
};

}  // namespace game
