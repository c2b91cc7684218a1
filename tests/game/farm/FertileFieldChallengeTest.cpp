// The fertile-field challenge played through taps: the ticks, the current
// target, the check stack and the completion after plays, draws and undos.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AssetBundle.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FFTipTile.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/LevelFile.h"
#include "game/play/flow/LevelStart.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/TipsTable.h"
#include "tests/game/play/flow/PlayWorld.h"

#include "tests/game/ScreenShot.h"

using namespace game;
namespace fs = std::filesystem;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Fills the empty task list of a level's JSON with rank and suit pairs: {{4, 0}, {6, 5}} becomes
// two objects, rank 4 suit 0 and rank 6 suit 5. The text must contain exactly "task":[] without
// spaces, since replace throws when find comes back empty-handed.
std::string WithTargets(std::string json, const std::vector<std::pair<int, int>>& targets) {
    std::string list;
    for (size_t i = 0; i < targets.size(); ++i)
        list += std::string(i ? "," : "") + "{\"rank\":" + std::to_string(targets[i].first) +
                ",\"suit\":" + std::to_string(targets[i].second) + "}";
    const std::string from = "\"task\":[]";
    json.replace(json.find(from), from.size(), "\"task\":[" + list + "]");
    return json;
}

// Starts the level and shows its HUD; the deal runs on.
void BeginFertileField(PlayWorld& p, const std::string& json) {
    LevelDate::GetInstance()->levelStarMark[0] = 1;  // the undo button shows
    // Enough undos and money that no step is refused for lack of them.
    PlayerInfo::GetInstance()->revokeCount = 50;
    PlayerInfo::GetInstance()->money = 100000;
    p.flow->isFertileFieldMode = true;
    PushConfigTest document;
    // A failed ASSERT leaves only this helper, not the test that called it; the same holds for the
    // other helpers here.
    ASSERT_TRUE(LevelFile::ReadFertileField(json, "FF_Level1", document));
    LevelStart::BeginFertileField(document);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(true);
}

// Starts the level and waits up to ten seconds until play has begun and the cards rest. It suits
// only levels that deal straight into play; one that stops for a tip never gets to Gaming by
// itself.
void EnterFertileField(PlayWorld& p, const std::string& json) {
    BeginFertileField(p, json);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming && p.Settled(); }, 10));
}

// "1" for a ticked target, "0" for an open one.
std::string Ticks() {
    std::string out;
    for (const auto& t : FertileFieldCtrl::GetInstance()->challengeTipsList) out += t && t->isComplete ? "1" : "0";
    return out;
}

// Takes back one move. The click counts only once the button is fully shown, so its alpha is
// awaited first, and afterwards both the cards and the revoking flag must come to rest before the
// next step.
void Undo(PlayWorld& p) {
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 3));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled() && !p.cards->isRevoking; }, 5));
    p.world.RunFor(0.7);
}

const int F = CardType::FixedCard;

// One step: tap a board card (id), the stock (-1) or undo (-2); then the ticks,
// the current target and whether the challenge is met.
struct Step {
    // Card ids are those given first in each LevelJson row, so 0 taps the row that starts with 0.
    int tap;
    const char* ticks;
    // Counts from 0 and stays on the last target once all are ticked: with two targets met it
    // reads 1, not 2.
    int current;
    bool complete;
};

struct Case {
    const char* name;
    std::string level;
    std::vector<Step> steps;
};

}  // namespace

// Each case plays its steps in order and compares the state after each one. In the addition case
// the targets are 4, 3 and a 4 of suit 5. Cards 4 and 3 tick two of them. The next 4 has suit 2,
// so it misses the third target and breaks the chain, but it fits the first target and leaves
// "100" instead of "000". Three undos then walk back through "110" and "100" to "000".
TEST(FertileFieldChallenge, PlaysDrawsAndUndosMoveTheTargetsAsTheRulesSay) {
    // Open card 5 of diamonds; a far king keeps the board from clearing.
    const Case cases[] = {
        {"a card that breaks the chain and matches nothing clears every tick",
         WithTargets(LevelJson({{0, -400, 0, F, 4, 4}, {1, -100, 0, F, 3, 2}, {9, 500, 300, F, 13, 1}}, {{5, 1}, {9, 1}}, 2),
                     {{4, 0}, {6, 5}}),
         {{0, "10", 1, false}, {1, "00", 0, false}}},
        {"a draw clears the chain and its undo brings the tick back",
         WithTargets(LevelJson({{0, -400, 0, F, 4, 4}, {9, 500, 300, F, 13, 1}}, {{5, 1}, {9, 1}, {9, 2}}, 3),
                     {{4, 0}, {5, 5}}),
         {{0, "10", 1, false}, {-1, "00", 0, false}, {-2, "10", 1, false}}},
        {"the addition check lets the breaking card start the chain again",
         WithTargets(LevelJson({{0, -400, 0, F, 4, 4}, {1, -100, 0, F, 3, 2}, {2, 200, 0, F, 4, 2}, {9, 500, 300, F, 13, 1}},
                               {{5, 1}, {9, 1}}, 2),
                     {{4, 0}, {3, 0}, {4, 5}}),
         {{0, "100", 1, false},
          {1, "110", 2, false},
          {2, "100", 1, false},
          {-2, "110", 2, false},
          {-2, "100", 1, false},
          {-2, "000", 0, false}}},
        {"moves after the last target keep it met; undoing the completing move clears the last tick",
         WithTargets(LevelJson({{0, -400, 0, F, 4, 4}, {1, -100, 0, F, 3, 3}, {2, 200, 0, F, 2, 2}, {9, 500, 300, F, 13, 1}},
                               {{5, 1}, {9, 1}}, 2),
                     {{4, 0}, {3, 5}}),
         {{0, "10", 1, false},
          {1, "11", 1, true},
          {2, "11", 1, true},
          {-2, "11", 1, true},
          {-2, "10", 1, false}}},
        {"a wild card goes unchecked and keeps the chain",
         WithTargets(LevelJson({{0, -400, 0, F, 4, 4}, {1, -100, 0, CardType::WildCard, 0, 0}, {2, 200, 0, F, 9, 2},
                                {9, 500, 300, F, 13, 1}},
                               {{5, 1}, {9, 1}}, 2),
                     {{4, 0}, {9, 0}}),
         {{0, "10", 1, false}, {1, "10", 1, false}, {2, "11", 1, true}}},
        {"a rope partner is checked after the tapped card",
         WithTargets(LevelJson({{0, -200, 0, F, 4, 2}, {1, 200, 0, F, 10, 1}, {9, 500, 300, F, 13, 1}}, {{3, 4}, {7, 4}}, 2,
                               {{0, 1}}),
                     {{4, 0}, {10, 0}}),
         {{0, "11", 1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no ticks or stack entries carry over from the one before.
        PlayWorld p;
        EnterFertileField(p, c.level);
        FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            // Undo does its own waiting, while the two kinds of tap share TapAndSettle; -1 takes
            // the first card of the hand.
            if (s.tap == -2)
                Undo(p);
            else
                p.TapAndSettle(s.tap == -1 ? p.model->handCardList[0].Get() : p.Card(s.tap));
            p.world.RunFor(0.5);
            EXPECT_EQ(Ticks(), s.ticks);
            EXPECT_EQ(ff->currentTip.index, s.current);
            EXPECT_EQ(ff->isChallengeComplete, s.complete);
        }
    }
}

TEST(FertileFieldChallenge, TheHudTakesTheTargetsAwayWhenItCloses) {
    PlayWorld p;
    EnterFertileField(p, WithTargets(LevelJson({{0, -200, 0, F, 4, 2}, {9, 500, 300, F, 13, 1}}, {{3, 4}, {7, 4}}, 2),
                                     {{4, 0}, {5, 0}}));
    FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
    PlayPanel* hud = PlayPanel::GetInstance();
    // Checked before closing, so that the zero below shows the targets were removed and not that
    // they were missing all along.
    ASSERT_EQ(ff->challengeTipsList.Count(), 2);
    ASSERT_TRUE(hud->ffBlock);
    EXPECT_TRUE(hud->ffBlock->ActiveSelf());
    hud->PLAY_PANEL_ACTIVE(false);
    EXPECT_EQ(ff->challengeTipsList.Count(), 0);
    EXPECT_TRUE(ff->playPanelTipsStack.empty());
    EXPECT_FALSE(hud->ffBlock->ActiveSelf());
}

TEST(FertileFieldChallenge, TheChallengeTipPointsAtTheBannerOnTheFirstFieldLevelOnly) {
    PlayWorld p;
    TaskDate* task = TaskDate::GetInstance();
    TipsPanel* tips = TipsPanel::GetInstance();
    const std::string level = WithTargets(LevelJson({{0, -200, 0, F, 4, 2}, {9, 500, 300, F, 13, 1}}, {{3, 4}, {7, 4}}, 2),
                                          {{4, 0}, {5, 0}});
    // The overload with an argument stores whether the tip was seen, and the one without reads it.
    // Stored as unseen here, so the tip is due.
    task->IsFerTileFieldChallengeTips(false);
    // The shorter helper is used because the level halts in the Tips state, where
    // EnterFertileField would wait in vain for Gaming.
    BeginFertileField(p, level);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Tips; }, 10));
    EXPECT_EQ(tips->tipsIndex, 30);
    EXPECT_EQ(tips::spotTarget.Get(), PlayPanel::GetInstance()->ffBlock.Get());
    // The tip is marked as seen as soon as it shows, before the player dismisses it.
    EXPECT_TRUE(task->IsFerTileFieldChallengeTips());
    // Seen once, the next fertile-field level deals straight into play.
    tips->TipsBackBtnClick();
    // Closes the first level's HUD so that the second start shows it afresh.
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    EnterFertileField(p, level);
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
}

TEST(FertileFieldChallenge, TheBannerSetsOutFromTheEntryDialogsTargets) {
    PlayWorld p;
    EntrancePanel* entry = EntrancePanel::GetInstance();
    ASSERT_TRUE(entry->ffTargets);
    // An off-centre place, so that a banner starting at some default position could not match by
    // chance.
    entry->ffTargets->GetTransform()->SetLocalPosition({150, 200, 0});
    // Repeats the start by hand without showing the HUD, because the banner's starting point must
    // be read before its flight begins.
    p.flow->isFertileFieldMode = true;
    PushConfigTest document;
    ASSERT_TRUE(LevelFile::ReadFertileField(
        WithTargets(LevelJson({{0, -400, 0, F, 4, 4}, {9, 500, 300, F, 13, 1}}, {{5, 1}, {9, 1}}, 2), {{4, 0}}),
        "FF_Level1", document));
    LevelStart::BeginFertileField(document);
    PlayPanel* hud = PlayPanel::GetInstance();
    ASSERT_TRUE(hud->ffBlock);
    // Where the dialog showed the targets on screen, whatever space each lives in.
    const eng::Vector3 from = tips::ScreenPosition(entry->ffTargets.Get());
    // The dialog's targets and the banner may hang under different parents, so only their screen
    // positions can be compared, here to within half a unit.
    const eng::Vector3 at = tips::ScreenPosition(hud->ffBlock.Get());
    EXPECT_NEAR(at.x, from.x, 0.5f);
    EXPECT_NEAR(at.y, from.y, 0.5f);
    // The HUD's show then flies it to its place.
    hud->PLAY_PANEL_ACTIVE(true);
    // Time for the flight to end, after which the anchored height must be the resting one.
    p.world.RunFor(1.5);
    auto* banner = dynamic_cast<eng::RectTransform*>(hud->ffBlock->GetTransform());
    ASSERT_TRUE(banner);
    EXPECT_NEAR(banner->AnchoredPosition().y, ffhud::kBannerY, 1e-3);
}

TEST(FertileFieldChallenge, TheBannerSlidesInAndDrawsATickForEachTargetMet) {
    PlayWorld p;
    auto* loader = LoadAssetBundle::GetInstance();
    // The bundle is a product of the build, so this test stops at once when the content has not
    // been built.
    const fs::path served = fs::path(QB_BUILD_DIR) / "content/served/quillbrook_farm/ff/ff_resource.ab";
    ASSERT_TRUE(fs::exists(served));
    // Handed to the loader before GetFFAtlas, which takes no argument and depends on the loader
    // for its bundle. The atlas in turn is fetched before the level builds its banner.
    loader->fertilefielduiAB = eng::AssetBundle::LoadFromFile(served.string());
    ASSERT_TRUE(loader->fertilefielduiAB);
    FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
    ff->GetFFAtlas();
    ASSERT_TRUE(ff->ffAtlas);
    // Three targets of which only the first two get met, so the drawn ticks must number 2 and not
    // simply one per target.
    EnterFertileField(p, WithTargets(LevelJson({{0, -400, 0, F, 4, 4}, {1, -100, 0, F, 3, 2}, {9, 500, 300, F, 13, 1}},
                                               {{5, 1}, {9, 1}}, 2),
                                     {{4, 0}, {3, 0}, {9, 5}}));
    PlayPanel* hud = PlayPanel::GetInstance();
    ASSERT_TRUE(hud->ffBlock);
    auto* banner = dynamic_cast<eng::RectTransform*>(hud->ffBlock->GetTransform());
    ASSERT_TRUE(banner);
    // No extra wait is needed: the slide has ended by the time EnterFertileField returns.
    EXPECT_NEAR(banner->AnchoredPosition().y, ffhud::kBannerY, 1e-3);
    auto layer = hud->ffBlock->GetComponent<eng::Canvas>();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->sortingOrder, ffhud::kBannerOrder);

    p.TapAndSettle(p.Card(0));
    p.TapAndSettle(p.Card(1));
    p.world.RunFor(0.5);
    ASSERT_EQ(Ticks(), "110");
    p.world.Step();
    // Counts what is really drawn: the tick sprite, more than half opaque, somewhere under a path
    // containing "targets". A faded tick or the same sprite elsewhere on screen is left out.
    int ticks = 0;
    for (const auto& item : p.world.Render().Items())
        ticks += item.sprite == "小绿勾" && item.color.a > 0.5f && item.path.find("targets") != std::string::npos;
    EXPECT_EQ(ticks, 2);
    testshot::Save(p.world, "fertile_field_hud");
    for (const auto& line : p.world.Logs()) {
        if (line.level != eng::LogLevel::Info) {
            // Leaving off the first letter matches both "Sprite" and "sprite", so a warning or
            // error about a picture fails the test in either spelling.
            EXPECT_EQ(line.text.find("prite"), std::string::npos) << line.text;
        }
    }

    hud->PLAY_PANEL_ACTIVE(false);
    // Checked right after the close call, without a step: the banner changes its sorting order at
    // once, before it moves.
    EXPECT_EQ(layer->sortingOrder, ffhud::kBannerMovingOrder);
    // The atlas reference goes before the bundle it came from is unloaded, and the loader's own
    // reference goes last because Unload is called through it.
    ff->ffAtlas.Reset();
    loader->fertilefielduiAB->Unload(true);
    loader->fertilefielduiAB.Reset();
}
