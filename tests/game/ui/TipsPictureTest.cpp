// The +5 tip as drawn over a level whose stock ran out: the dark layer with
// its hole around the stock, the bubble with its English text inside the
// screen, and the arrow; the SDL backend saves the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/TipsPanel.h"
#include "tests/game/play/flow/PlayWorld.h"
#include "tests/game/ScreenShot.h"

using namespace game;

namespace {

// The draw line of the object whose path ends with `name`.
std::string LineOf(const std::string& dump, const std::string& name) {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.find("/" + name + " ") != std::string::npos) return line;
    return "";
}

// x, y, w, h of a line's rect.
std::array<int, 4> RectOf(const std::string& line) {
    std::array<int, 4> r{-1, -1, -1, -1};
    const size_t at = line.find("rect=");
    if (at != std::string::npos) std::sscanf(line.c_str() + at, "rect=%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]);
    return r;
}

}  // namespace

TEST(TipsPicture, TheMoreCardsTipDimsAroundTheStockWithItsBubbleOnScreen) {
    flowtest::PlayWorld w;
    auto view = eng::GameObject::Create<eng::RectTransform>("View");
    view->AddComponent<eng::Canvas>();
    view->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
    view->AddComponent<eng::GraphicRaycaster>();
    TipsPanel* tips = TipsPanel::Build(view);
    w.world.Step();
    TaskDate::GetInstance()->IsHaveAdd5Tips(false);
    // One stock card: the first draw empties the stock, and once the card that
    // fits it is played the other fits nothing.
    const std::vector<flowtest::C> cards = {{0, -300, 200, CardType::FixedCard, 4, 1},
                                            {1, 300, 200, CardType::FixedCard, 9, 2}};
    w.Deal(flowtest::LevelJson(cards, {{5, 2}}, 1), 5);
    EXPECT_FALSE(tips->isActiving);
    const int open = w.Open()->rank;
    w.Tap(std::abs(open - 4) == 1 ? w.Card(0) : w.Card(1));
    ASSERT_TRUE(w.world.RunUntil([&] { return tips->isActiving; }, 10));
    EXPECT_EQ(tips->tipsIndex, 2);
    EXPECT_TRUE(TaskDate::GetInstance()->IsHaveAdd5Tips());
    w.world.RunFor(4);  // the spotlight has shrunk onto the stock
    const std::string dump = w.world.Render().Dump();
    const std::string bg = LineOf(dump, "BG");
    EXPECT_NE(bg.find("material=Spotlight"), std::string::npos) << bg;
    EXPECT_NE(dump.find("Out of cards? Tap +5 to get five more."), std::string::npos);
    const auto bubble = RectOf(LineOf(dump, "tipsTextBG"));
    const int screenWidth = 1920;  // the test world's screen
    EXPECT_GE(bubble[0], 0) << "the bubble is cut off at the left";
    EXPECT_LE(bubble[0] + bubble[2], screenWidth) << "the bubble is cut off at the right";
    EXPECT_GE(bubble[1], 0);
    EXPECT_FALSE(LineOf(dump, "tipsArrow").empty());
    testshot::Save(w.world, "tips-more-cards");
}
