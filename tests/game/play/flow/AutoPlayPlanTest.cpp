// The self-playing level's look-ahead: it finds the line that meets every
// target in a row, where taking the first target at once would lose, and it
// counts a board cleared with the chain broken as no line.
#include <gtest/gtest.h>

#include <vector>

#include "game/play/flow/AutoPlayPlan.h"

using game::autoplan::PlanCard;
using game::autoplan::PlanInput;

TEST(AutoPlayPlan, FindsTheLineThatMeetsEveryTargetAndRefusesABrokenChain) {
    struct Case {
        const char* name;
        PlanInput in;
        bool wins;
        std::vector<int> line;
    };
    // Open card 5 of diamonds; targets "a 4", then "a 3" unless given.
    auto level = [](std::vector<PlanCard> board, std::vector<std::pair<int, int>> stock,
                    std::vector<std::pair<int, int>> targets = {{4, 0}, {3, 0}}) {
        PlanInput in;
        in.board = std::move(board);
        in.stock = std::move(stock);
        in.openRank = 5;
        in.openSuit = 1;
        in.targets = std::move(targets);
        return in;
    };
    const Case cases[] = {
        {"the 4 waits until the 3 under the 6 is free; a draw in between would break the chain",
         level({{10, 6, 3, {}}, {11, 4, 4, {}}, {12, 3, 2, {0}}}, {{5, 2}}), true, {10, -1, 11, 12}},
        {"a board cleared with a target left is no line", level({{10, 6, 3, {}}, {11, 7, 2, {0}}}, {}), false, {}},
        {"the only clearing line meets the targets out of order", level({{10, 4, 4, {}}, {11, 3, 2, {}}}, {}, {{3, 0}, {4, 0}}),
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> line;
        EXPECT_EQ(game::autoplan::Plan(c.in, line), c.wins);
        EXPECT_EQ(line, c.line);
    }
}
