// The streak HUD and the obstacle overlays drawn off screen: every sprite
// they ask for exists in the play-panel atlas. QB_WRITE_PICTURES=DIR keeps
// the pictures for a look.
#if defined(ENG_WITH_SDL)
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/RenderService.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/play/map/Level.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Mirror.h"
#include "game/ui/ScoreProgressBar.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Sets up an off-screen renderer and keeps a plain pointer to it for taking pictures. The render
// service owns the renderer, so the pointer is good for as long as the service keeps it.
struct Picture {
    eng::SdlRenderer* sdl = nullptr;
    bool Start() {
        std::string error;
        auto r = eng::SdlRenderer::Offscreen(960, 540, &error);
        if (!r) return false;
        // The raw pointer must be taken before the move, which leaves r empty.
        sdl = r.get();
        eng::RenderService::Get().SetRenderer(std::move(r));
        return true;
    }
    // Does nothing unless the environment variable is set, so normal runs write no files. The
    // directory must be given without relying on this code to create it.
    void Keep(const std::string& name) const {
        if (const char* dir = std::getenv("QB_WRITE_PICTURES")) sdl->SavePng(std::string(dir) + "/" + name);
    }
};

// A sprite that the atlas lacks shows up as a log line, not as a failure, so the log is searched
// after the frames have run.
int MissingSprites(PlayWorld& p) {
    int n = 0;
    for (const auto& line : p.world.Logs())
        if (line.text.find("not found in atlas") != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(BoardPicture, ObstacleOverlaysDrawWithTheirSprites) {
    PlayWorld p;
    Picture pic;
    // The renderer is installed before the deal, so the frames run below are drawn with it. Where
    // none can be made, the test is skipped, not failed.
    if (!pic.Start()) GTEST_SKIP() << "no off-screen renderer";
    p.Deal(LevelJson({{0, -450, 250, CardType::NumericalCard, 7, 3},
                      {1, -150, 250, CardType::BoomCard, 9, 0},
                      {2, 150, 250, CardType::MirrorCard, 0, 0},
                      {3, 450, 250, CardType::IceCard, 2, 0},
                      {4, -300, -50, CardType::FixedCard, 4, 1},
                      {5, 300, -50, CardType::FixedCard, 8, 2}},
                     {{3, 4}, {9, 4}}, 2, {{4, 5}}));
    p.world.RunFor(1.2);
    ASSERT_TRUE(pic.sdl->LastFrame());
    pic.Keep("obstacles.png");
    EXPECT_TRUE(p.Card(0)->frame->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(p.Card(1)->boomObj->ActiveSelf());
    // Card 1 was dealt with the value 9, and the counter's sprite name must end in that number.
    EXPECT_EQ(p.Card(1)->boom->boomNumImage->sprite->Name(), "炸弹-计数9");
    EXPECT_TRUE(p.Card(2)->mirror->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(p.Card(3)->ice->icesObj->ActiveSelf());
    EXPECT_EQ(MissingSprites(p), 0);
}

TEST(BoardPicture, AThreeStarLevelAbove20ShowsTheOpenBonusBar) {
    PlayWorld p;
    Picture pic;
    if (!pic.Start()) GTEST_SKIP() << "no off-screen renderer";
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    // The level count and the list of star marks are enlarged together, so that level 30, dealt
    // below, has an entry of its own.
    LevelDate::LEVEL_COUNT = 40;
    marks.Clear();
    for (int i = 0; i < 40; ++i) marks.Add(0);
    std::vector<C> cards;
    // The ranks run from 4 to 8, a straight run up from the open 3, so all five cards play in
    // order without a draw. The suits alternate between 1 and 3.
    for (int i = 0; i < 5; ++i) cards.push_back({i, -600 + 300 * i, 250, CardType::FixedCard, 4 + i, 1 + i % 2 * 2});
    // The queen plays on none of them and stays on the table, so the level is not won while the
    // bonus bar is being looked at.
    cards.push_back({9, 0, -50, CardType::FixedCard, 12, 2});
    p.Deal(LevelJson(cards, {{3, 4}, {9, 4}}, 2), 30);
    StreakBonus& s = *LevelManager::getinstance()->streakBonus;
    // The award type is fixed and the hits cleared, so the five plays below lead to the coin award
    // that the expected total counts on.
    s.curAwardType = AwardType::Money;
    s.ClearHits();
    // Six counted cards make 1440 marks; five plays and a coin award give 1500.
    for (int i = 0; i < 5; ++i) p.TapAndSettle(p.Card(i));
    p.world.RunFor(3);
    s.CurMark();
    EXPECT_EQ(s.realMark, 1500);
    EXPECT_EQ(LevelManager::getinstance()->currentLevelObj->starCount, 3);
    ScoreProgressBar& bar = *PlayPanel::GetInstance()->upgradeBar;
    EXPECT_TRUE(bar.isOpen);
    EXPECT_FALSE(bar.isTweening);
    EXPECT_GT(bar.slider->Value(), 0.f);
    EXPECT_TRUE(PlayPanel::GetInstance()->stars[2]->GetGameObject()->ActiveSelf());
    pic.Keep("bonus.png");
    EXPECT_EQ(MissingSprites(p), 0);
}
#endif
