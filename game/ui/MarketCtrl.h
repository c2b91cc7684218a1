#pragma once
// The harvest widget of the map hub, which the entry dialog lifts above itself
// while it shows. The widget is not part of this build yet: both moves do nothing.
namespace game {

class MarketCtrl {
public:
    static void HarvestToEntrance() {}
    static void HarvestToMain() {}
};

}  // namespace game
