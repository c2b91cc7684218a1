#pragma once
// The start-up step that fixes the device's country, writes a new player's
// first-run records and draws the ad-experiment group ("A" or "S") for
// players of the experiment countries.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class ADTest : public eng::Behaviour {
public:
    // The device locale's country in upper case, set at every start ("" before).
    static const std::string& Country();
    static void Country(const std::string& country);

    // The start-up step; runs when the component is created, after the player data loaded.
    void GetCountry();
    // The locale's country exactly as the device reports it.
    static std::string GetLocalCountry();

    void Awake() override { GetCountry(); }
};

}  // namespace game
