// The side of its button the player head takes, over the neighbouring buttons.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/MainPanel.h"

namespace {

TEST(HeadSide, TheFirstFreeSideOfAboveBelowLeftRightElseAbove) {
    struct Case {
        const char* what;
        std::vector<eng::Vector2> neighbours;
        int side;
    };
    const std::vector<Case> cases = {
        {"no neighbour", {}, 0},
        {"both neighbours beside", {{-110, 0}, {110, 0}}, 0},
        {"next above", {{0, 130}}, 1},
        {"above and below", {{0, 130}, {0, -130}}, 2},
        {"above, below and left", {{0, 130}, {0, -130}, {-140, 0}}, 3},
        {"all four", {{0, 130}, {0, -130}, {-140, 0}, {140, 0}}, 0},
        // The neighbour's top edge at y 64 touches the area above without entering it.
        {"touching above", {{0, 5}}, 0},
        {"just inside above", {{0, 5.5f}}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::MainPanel::HeadSide({0, 0}, c.neighbours), c.side) << c.what;
    // The areas move with the button.
    EXPECT_EQ(game::MainPanel::HeadSide({300, -200}, std::vector<eng::Vector2>{{300, -70}}), 1);
}

}  // namespace
