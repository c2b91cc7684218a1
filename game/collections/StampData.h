#pragma once
// The album's pack themes. Packs are found by their names; nothing reads these values.

namespace game::StampData {

enum class StampType {
    FarmingTools,
    HouseBuilding,
    CountryFair,
    WildAdventure,
    BeachVocation,
    Picnic,
    Sports,
    Gardening,
    HorseRiding,
};

}  // namespace game::StampData
