#pragma once
// The harvest panel of a ripe crop.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class Harvest2Panel : public eng::Behaviour {
public:
    // The coins of one harvest: 2000 (3000 with the harvest upgrade) plus, per
    // open crop, its fertile-field multiplier times 50 (75 with the upgrade).
    static int HarvestMoneyAccount();
    // The harvest speed-up after its video; only logs until the button is built.
    void HarvestSpeedUp() { eng::Log::Info("Harvest2Panel::HarvestSpeedUp"); }
    // The panel showing; the map's level buttons ignore taps meanwhile.
    bool isActiving = false;
    // The panel when one exists, else null.
    static Harvest2Panel* Current() { return current.Get(); }
    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current.Reset();
    }

private:
    static inline eng::Ref<Harvest2Panel> current;
};

}  // namespace game
