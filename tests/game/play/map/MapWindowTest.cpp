// The map window on the real main scene: the button pool following the
// world, the buttons' looks, the guarded entry through real taps, the main
// path into a level and the map stars after a win.
#include <gtest/gtest.h>

#include "game/ui/EventQueue.h"
#include "game/ui/WelcomePanel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/test/World.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/PiggyBank.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/board/CardPool.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/map/MapWindow.h"
#include "game/services/LoadTimeTest.h"
#include "game/ui/CanvasMatch.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace {

using game::GameState;
using game::Level;
using game::LevelManager;

// Loads the real main scene for each test and replaces the save with a known one, so expectations
// can be written as plain level numbers. The helpers turn a level number into a world position,
// scroll the world there and let LevelManager hand buttons from its pool to the levels in view.
// Tests then read the manager's placed and standby lists, or tap a button by its scene path. Much
// of the state lives in statics that outlast the scene, so SetUp and TearDown have to stay in
// step: a static newly changed by a test needs its restore too.
class MapWindow : public ::testing::Test {
protected:
    // Declared first, so it is built before the members below and destroyed after them.
    eng::test::World world;
    // Process-wide values the tests change, put back afterwards.
    const int levelCount = game::LevelDate::LEVEL_COUNT;
    // Held by value and initialised when the fixture is constructed, before SetUp loads a scene,
    // so TearDown puts back what was there before the test.
    const game::CropConfig crops = game::configs::cropConfig;
    const game::FilesConfig files = game::configs::filesConfig;
    // Raw, non-owning pointers filled in SetUp after the scene has loaded; they are good for this
    // test's world and no longer.
    LevelManager* levels = nullptr;
    game::InterfaceCtrl* layout = nullptr;
    game::MainPanel* hub = nullptr;

    void SetUp() override {
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        levels = LevelManager::getinstance();
        layout = game::InterfaceCtrl::GetInstance();
        hub = game::MyUIManager::GetInstance()->mainPanel.Get();
        // The pool size the tests count against: placed plus standby buttons must come to 48. A
        // failed ASSERT in SetUp makes googletest skip the test body, so no test runs on a
        // half-built scene.
        ASSERT_EQ(levels->levels.size(), 48u);
        // The new player's welcome comes; closing it gives the map back.
        world.RunFor(1.1);
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(1);
        // The save: levels 1-24 won at 1 to 3 stars, 25 open, the rest locked; last played 24.
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        // Index i holds level i + 1, and a mark is -1 for locked, 0 for open without stars, or 1
        // to 3 stars. Level 11 is index 10 and gets 1 + 10 % 3 = 2 stars, level 12 gets 3, level
        // 25 gets 0 and level 26 gets -1.
        for (int i = 0; i < marks.Count(); ++i) marks[i] = i < 24 ? 1 + i % 3 : i == 24 ? 0 : -1;
        game::LevelDate::GetInstance()->LastLevel(24);
        // A tap enters no level while this is false, as the "no welcome yet" case below shows.
        game::TaskDate::GetInstance()->isWelcome = true;
        game::PlayerInfo::GetInstance()->Money(100000);
        // Puts the piggy bank on button 12, set before the rebuild below;
        // ButtonsShowTheirMarksLabelsAndLocks looks for it on that button alone.
        game::PiggyBank::level = 12;
        // Left today: no new day, so the launch holds no daily sign-in.
        game::Date::GetInstance()->LeaveGameTimeSave();
        // The window is rebuilt as the map build does: the layout renewed first.
        ASSERT_TRUE(levels->LoadLevelConfig(1));
        game::ObjAnimCtrl::GetInstance()->PlayerHeadStaticAnim();
        game::EventQueue::Clear();  // the day's launch popups stay out of the taps
        // Set last, since taps enter a level in this state and are turned away in others such as
        // Gaming.
        game::MyGameManager::GetInstance()->gameState = GameState::Selecting;
    }
    // Runs after a failed test as well, so one failure does not leak its statics into the next
    // test. The canvas size goes back to a fixed 1920 by 1080, not to a saved value.
    void TearDown() override {
        game::LevelDate::LEVEL_COUNT = levelCount;
        game::configs::cropConfig = crops;
        game::configs::filesConfig = files;
        game::PiggyBank::level = 0;
        game::CropMasterCtrl::isOpen = false;
        game::CropMasterCtrl::currentBasket.Reset();
        game::BasketPanel::isShowing = false;
        game::CanvasMatch::canvasSize = {1920, 1080};
    }

    eng::RectTransform* World() { return layout->world.Get(); }
    float Centre() { return layout->canvas->Position().x; }
    // Moves the world and recomputes the window, as a scroll frame does.
    void Scroll(float x) {
        World()->SetAnchoredPosition({x, 0});
        levels->LevelDistribution();
    }
    // Gives the level's x in the same space as Centre(). Items are stored from the loaded map's
    // first level, so level must belong to that map: with lowIndex 1, level 15 reads item 14. It
    // works from the config, so it also answers for levels that have no button at the moment.
    float LevelX(int level) {
        const auto& item = levels->LevelConfig.LevelItemList[level - levels->lowIndex];
        return hub->levelObjs2->GetTransform()->TransformPoint({item.x, item.y, 0}).x;
    }
    // With false the lookup gives null for a level that has no placed button, which the tests use
    // as their "not in the window" answer.
    Level* Placed(int level) { return levels->GetLevelByIDInCurrentLevels(level, false); }
    // Scrolls so that the level stands at the view's centre.
    void Show(int level) { Scroll(World()->AnchoredPosition().x - (LevelX(level) - Centre())); }
    // Counts the entries that still refer to a button, so a destroyed or lost one shows up even if
    // the list keeps its length.
    int CountLevels() {
        int n = 0;
        for (auto& l : levels->levels) n += l ? 1 : 0;
        return n;
    }
    // Counts over the whole log, so callers compare a count taken before with one taken after.
    size_t ArtChecks() {
        size_t n = 0;
        for (auto& line : world.Logs()) n += line.text == "Level: background art check";
        return n;
    }
    // Taps go by scene path. A level without a button gives a readable marker instead of a null
    // dereference, so a failed tap tells what was missing.
    std::string PathOf(int level) {
        Level* button = Placed(level);
        return button ? button->GetGameObject()->Path() : std::string("(not placed)");
    }
};

// Walks the world from one end to the other in steps of 97 at two screen widths, checking levels 1
// to 190 at each stop. ASSERT is used so that the first bad position ends the test instead of
// flooding the output.
TEST_F(MapWindow, ASweepPlacesEveryLevelInViewAndNeverRunsThePoolDry) {
    for (float width : {1920.f, 2520.f}) {
        game::CanvasMatch::canvasSize.x = width;
        // Both widths must change together: CanvasMatch's decides when a placed button is dropped,
        // the layout's when a pool button is placed. The next test sets them apart.
        layout->canvasSize.x = width;
        const float half = width / 2;
        // At this x the view's edge meets the world's end: half the world less half the screen.
        const float start = game::MapWindow::kWorldWidth / 2 - half, end = -start;
        for (float x = start; x >= end; x -= 97.f) {
            Scroll(x);
            ASSERT_FALSE(levels->standByLevelList.Empty()) << width << " at " << x;
            // A button is in exactly one of the two lists; a lost or doubly listed one would
            // change the sum.
            ASSERT_EQ(levels->currentLevelList.Count() + levels->standByLevelList.Count(), 48);
            for (int level = 1; level <= 190; ++level) {
                // For width 1920 a level 959 from the centre must have a button and one 961 away
                // must not. At exactly 960 neither check applies, because there the answer depends
                // on whether the button was already placed.
                const float d = LevelX(level) - Centre();
                if (d > -half && d < half) {
                    ASSERT_TRUE(Placed(level)) << width << " at " << x << ": level " << level;
                }
                if (d < -half || d > half) {
                    ASSERT_FALSE(Placed(level)) << width << " at " << x << ": level " << level;
                }
                // The flag list is indexed by level - 1 and must agree with the placed buttons at
                // each stop.
                ASSERT_EQ(levels->levelactive[level - 1], Placed(level) != nullptr) << level;
            }
        }
    }
    EXPECT_EQ(CountLevels(), 48);
}

TEST_F(MapWindow, APlacedButtonOnTheBoundStaysAndAPoolButtonOnTheBoundIsNotPlaced) {
    Show(10);
    // Level 15 lies right of the centre: a screen exactly as wide keeps it, one a bit narrower drops it.
    const float d = LevelX(15) - Centre();
    ASSERT_TRUE(Placed(15));
    // The keep bound is half this width. With d = 400, a width of 800 still keeps level 15 and 799
    // drops it.
    game::CanvasMatch::canvasSize.x = 2 * d;
    // Kept just too narrow to place level 15, so a button dropped by mistake could not be placed
    // again in the same pass and hide the error.
    layout->canvasSize.x = 2 * d - 1;
    levels->LevelDistribution();
    EXPECT_TRUE(Placed(15));
    game::CanvasMatch::canvasSize.x = 2 * d - 1;
    levels->LevelDistribution();
    EXPECT_FALSE(Placed(15));
    // The placing bound is strict: a view exactly reaching level 15 does not place it.
    game::CanvasMatch::canvasSize.x = 4000;
    // The drop width is now 4000, well clear of level 15, so the layout's width alone decides the
    // result here.
    layout->canvasSize.x = 2 * d;
    levels->LevelDistribution();
    EXPECT_FALSE(Placed(15));
    layout->canvasSize.x = 2 * d + 1;
    levels->LevelDistribution();
    EXPECT_TRUE(Placed(15));
}

// Two ways of recycling differ in their flags: RecoveryAllLevel returns the buttons but leaves
// levelactive as it was, while a button that scrolls out of the window has its flag cleared.
TEST_F(MapWindow, RecyclingKeepsTheWindowFlagsAndParksTheButton) {
    Show(30);
    Level* button = Placed(30);
    ASSERT_TRUE(button);
    const eng::List<bool> active = levels->levelactive;
    levels->RecoveryAllLevel();
    EXPECT_EQ(levels->standByLevelList.Count(), 48);
    EXPECT_TRUE(levels->currentLevelList.Empty());
    EXPECT_EQ(levels->levelactive, active);
    // A recycled button hides at the hub's position without its label or token.
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(button->textNum->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(button->prop);
    const eng::Vector3 at = button->GetTransform()->Position(), parked = game::Ctrl::GetInstance()->GetTransform()->Position();
    EXPECT_NEAR(at.x, parked.x, 1e-3);
    EXPECT_NEAR(at.y, parked.y, 1e-3);
    // Rebuilt after the layout is renewed; one recycled by the window clears its flag.
    ASSERT_TRUE(levels->LoadLevelConfig(1));
    levels->InitDistributionLevel();
    ASSERT_TRUE(Placed(30));
    // Scrolls to the head of the map, far from level 30, so the window itself recycles that
    // button; its flag is index 29.
    Scroll(game::MapWindow::kWorldWidth / 2 - 960);
    EXPECT_FALSE(levels->levelactive[29]);
}

TEST_F(MapWindow, ButtonsShowTheirMarksLabelsAndLocks) {
    Show(20);
    const eng::Color grey{0.55f, 0.55f, 0.55f, 1};
    // Covers levels with 1, 2 and 3 stars (10, 11, 12), the last won level, the open one without
    // stars (25) and two locked ones.
    for (int level : {10, 11, 12, 24, 25, 26, 27}) {
        Level* b = Placed(level);
        ASSERT_TRUE(b) << level;
        const int mark = Level::SavedMark(level);
        const bool open = mark >= 0;
        EXPECT_EQ(b->isOpen, open) << level;
        EXPECT_EQ(b->levelImage->color, open ? eng::Color::White() : grey) << level;
        EXPECT_EQ(b->textNum->color, open ? eng::Color::White() : grey) << level;
        EXPECT_EQ(b->objs->ActiveSelf(), open) << level;
        // A mark of 2 lights stars 0 and 1 and leaves star 2 dark; marks 0 and -1 light none.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(b->stars[static_cast<size_t>(i)]->GetGameObject()->ActiveSelf(), mark > i) << level << " star " << i;
        EXPECT_EQ(b->piggyBankGo->ActiveSelf(), level == 12) << level;
        EXPECT_EQ(b->textNum->text, std::to_string(level));
        EXPECT_EQ(b->textNum->autoSizeMax, 52.75f);
        EXPECT_EQ(b->textNum->fontMaterial, levels->normalLevelMat);
        // Labels sit in the label layer, over their button.
        EXPECT_EQ(b->textNum->GetTransform()->Parent(), hub->levelIDObjs->GetTransform());
        EXPECT_NEAR(b->textNum->GetTransform()->Position().x, b->GetTransform()->Position().x, 1e-3);
        EXPECT_TRUE(b->levelImage->sprite) << level;
        EXPECT_EQ(b->levelType, Level::LevelTypeOf(level));
    }
}

TEST_F(MapWindow, LabelsOfThousands) {
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    while (marks.Count() < 1000) marks.Add(-1);
    // Levels 999 and 1000 sit at indexes 998 and 999, which is why the list is first grown to 1000
    // entries. Mark 0 makes both open, so the click further down can enter.
    marks[998] = marks[999] = 0;
    game::LevelDate::LEVEL_COUNT = std::max(game::LevelDate::LEVEL_COUNT, 1000);
    Level* b = levels->GetAimLevel(999);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->textNum->text, "999");
    EXPECT_EQ(b->textNum->autoSizeMax, 52.75f);
    b = levels->GetAimLevel(1000);
    EXPECT_EQ(b->textNum->text, "1k");
    EXPECT_EQ(b->textNum->fontMaterial, levels->thousandsLevelMat);
    EXPECT_EQ(b->textNum->autoSizeMax, 95.f);
    // Its tap reads the level back from the label.
    b->LevelBtnClick();
    EXPECT_EQ(levels->currentLevel, 1000);
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, GameState::Loading);
}

// Each case raises one obstacle, taps a real button and expects the entry state to stay as it was.
// Level 20 has 2 stars and is otherwise enterable, so the obstacle alone stops it.
TEST_F(MapWindow, GuardedTapsOnlyConfirmThePoolCount) {
    Show(22);
    game::Model* model = game::Model::GetInstance();
    if (!model->cardPool) model->cardPool = eng::GameObject::Create("CardPool")->AddComponent<game::CardPool>();
    game::MyGameManager* flow = game::MyGameManager::GetInstance();
    auto harvestGo = eng::GameObject::Create("Harvest2Panel");
    auto harvest = harvestGo->AddComponent<game::Harvest2Panel>();
    auto basket = eng::GameObject::Create("Basket")->AddComponent<game::Basket>();
    struct Case {
        const char* what;
        int level;
        std::function<void()> set, undo;
        bool basketOpens = false;
    };
    const std::vector<Case> cases = {
        {"locked", 26, [] {}, [] {}},
        {"no welcome yet", 20, [] { game::TaskDate::GetInstance()->isWelcome = false; },
         [] { game::TaskDate::GetInstance()->isWelcome = true; }},
        {"not selecting", 20, [flow] { flow->gameState = GameState::Gaming; },
         [flow] { flow->gameState = GameState::Selecting; }},
        {"head travelling", 20, [] { game::ObjAnimCtrl::GetInstance()->isPlayerHeadMove = true; },
         [] { game::ObjAnimCtrl::GetInstance()->isPlayerHeadMove = false; }},
        {"second harvest panel up", 20, [harvest] { harvest->isActiving = true; },
         [harvest] { harvest->isActiving = false; }},
        {"basket hand-in", 20,
         [basket] {
             game::CropMasterCtrl::isOpen = true;
             game::CropMasterCtrl::currentBasket = basket;
             basket->endLevelIndex = 19;
             basket->isInit = true;
         },
         [] { game::CropMasterCtrl::isOpen = false; }, true},
    };
    for (const Case& c : cases) {
        c.set();
        // An impossible count as a marker: when the tap has replaced it with the pool's real size,
        // the click handler did run and the unchanged state below is not just a missed tap.
        model->cardPool->current_Card_Count = -7;
        // Read after set(), because the "not selecting" case changes the state itself.
        const GameState state = flow->gameState;
        const int current = levels->currentLevel, last = game::LevelDate::GetInstance()->lastLevel;
        const eng::Ref<Level> chosen = levels->chooseLevel;
        game::BasketPanel::isShowing = false;
        world.Tap(PathOf(c.level));
        EXPECT_EQ(model->cardPool->current_Card_Count, model->cardPool->cardPoolList.Count()) << c.what;
        EXPECT_EQ(flow->gameState, state) << c.what;
        EXPECT_EQ(levels->currentLevel, current) << c.what;
        EXPECT_EQ(game::LevelDate::GetInstance()->lastLevel, last) << c.what;
        EXPECT_EQ(levels->chooseLevel, chosen) << c.what;
        EXPECT_EQ(game::BasketPanel::isShowing, c.basketOpens) << c.what;
        if (c.basketOpens) {
            EXPECT_EQ(game::BasketPanel::state, game::BasketPanel::State::complete);
        }
        // Clears the obstacle before the next case, which would otherwise be stopped by this one.
        c.undo();
    }
}

TEST_F(MapWindow, ATapTravelsOpensTheEntryDialogAndItsOkDealsTheLevel) {
    Show(24);
    game::MyGameManager* flow = game::MyGameManager::GetInstance();
    // The head must start away from the tapped level, or there would be no travel to watch;
    // TheHeadsOwnLevelWaitsAtOnce covers that shorter path.
    ASSERT_EQ(hub->index, 24);
    world.Tap(PathOf(25));
    // The order checked is Loading while the head travels, Waiting once it has arrived, then the
    // entry dialog; the level is dealt by the dialog's OK.
    EXPECT_EQ(flow->gameState, GameState::Loading);
    EXPECT_EQ(levels->currentLevel, 25);
    EXPECT_EQ(hub->index, 25);
    EXPECT_TRUE(game::ObjAnimCtrl::GetInstance()->isPlayerHeadMove);
    ASSERT_TRUE(world.RunUntil([&] { return flow->gameState == GameState::Waiting; }, 2));
    EXPECT_FALSE(game::ObjAnimCtrl::GetInstance()->isPlayerHeadMove);
    ASSERT_TRUE(world.RunUntil([] { return game::EntrancePanel::GetInstance()->isActiving; }, 1));
    EXPECT_EQ(levels->currentLevelObj.Get(), Placed(25));
    // Reads the stored value back, with -1 standing for nothing saved, so the tap must have
    // written level 25 and not just changed memory.
    EXPECT_EQ(game::DataFile::Load<int>("lastLevel", -1), 25);
    ASSERT_TRUE(game::EntrancePanel::GetInstance()->OKBtnClick());
    EXPECT_EQ(levels->currentLevel, 25);
    EXPECT_FALSE(game::Model::GetInstance()->tableCard.Empty());
}

TEST_F(MapWindow, TheHeadsOwnLevelWaitsAtOnce) {
    Show(24);
    world.Tap(PathOf(24));
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, GameState::Waiting);
    EXPECT_FALSE(game::ObjAnimCtrl::GetInstance()->isPlayerHeadMove);
}

TEST_F(MapWindow, DelayedEntriesNeedAButton) {
    // The entry dialog's booster tips are seen.
    game::TaskDate::GetInstance()->IsHaveDaoJuTips(eng::List<bool>{true, true, true, true});
    Show(20);
    game::MyGameManager* flow = game::MyGameManager::GetInstance();
    levels->invokeLoadLevelIndex = 20;
    // Called by name after 6 s; the runs of 5.9 and then 0.2 put the check on both sides of that
    // moment.
    levels->Invoke("InvokeLoadLevel", 6.f);
    world.RunFor(5.9);
    EXPECT_EQ(flow->gameState, GameState::Selecting);
    world.RunFor(0.2);
    EXPECT_EQ(flow->gameState, GameState::Loading);
    EXPECT_EQ(levels->currentLevel, 20);
    ASSERT_TRUE(world.RunUntil([] { return game::EntrancePanel::GetInstance()->isActiving; }, 2));

    // Beyond the level count, or with the pool empty, nothing is entered.
    flow->gameState = GameState::Selecting;
    levels->invokeLoadLevelIndex = game::LevelDate::LEVEL_COUNT + 1;
    levels->InvokeLoadLevel();
    EXPECT_EQ(flow->gameState, GameState::Selecting);
    // Held aside and put back at the end, since emptying the standby list is just a way to fake a
    // pool that has run out.
    eng::List<eng::Ref<Level>> pool = levels->standByLevelList;
    levels->standByLevelList.Clear();
    // Level 3 is open with 3 stars, so its mark is not what stops the entry.
    levels->invokeLoadLevelIndex = 3;
    levels->StartRoutine(levels->InvokeLoadLevel(100, 1));
    levels->InvokeLoadLevel();
    world.RunFor(1.2);
    EXPECT_EQ(flow->gameState, GameState::Selecting);
    levels->standByLevelList = pool;
}

TEST_F(MapWindow, ALevelCountEndingInsideAMapLocksItsLaterButtons) {
    // Map 3 shown with the saved list ending at level 400.
    std::string text = "{\"LevelItemList\":[";
    // Builds 250 buttons 83 apart, starting at x -7800. The map's first level is 391, so level 395
    // is item 4 at -7468 and level 405 is item 14 at -6638: 830 apart, close enough to share one
    // view.
    for (int i = 0; i < 250; ++i) text += std::string(i ? "," : "") + "{\"x\":" + std::to_string(-7800 + 83 * i) + ",\"y\":0}";
    // Keep takes ownership of the asset through the unique_ptr; the pointer it returns is only
    // borrowed for the config reference.
    auto* kept = eng::Resources::Keep("text", "map-window-test-map3", std::make_unique<eng::TextAsset>(text + "]}"));
    game::LoadAssetBundle::GetInstance()->levelPosConfig = eng::Ref<eng::TextAsset>(static_cast<eng::TextAsset*>(kept));
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    // The saved list stops at index 399, level 400, while the level count says 640. Level 405
    // therefore has a button but no saved mark, and must read as locked with mark -1.
    for (int i = 0; i < 400; ++i) marks.Add(3);
    game::LevelDate::LEVEL_COUNT = 640;
    ASSERT_TRUE(levels->LoadLevelConfig(3));
    // The new map's level range comes first, then map 1's placed buttons go back to the pool, so
    // the scroll fills the window with map 3's levels.
    levels->GetLowHighIndex(3);
    levels->RecoveryAllLevel();
    Scroll(game::MapWindow::kWorldWidth / 2 - 960);
    Level* open = Placed(395);
    Level* beyond = Placed(405);
    ASSERT_TRUE(open && beyond);
    EXPECT_TRUE(open->isOpen);
    EXPECT_FALSE(beyond->isOpen);
    EXPECT_EQ(beyond->starMark, -1);
    world.Tap(PathOf(405));
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, GameState::Selecting);
}

TEST_F(MapWindow, TheBestMarkSchedulesTheArtCheckOnFirstStarsOfItsLevels) {
    struct Case {
        int level, mark, stars;
        bool checks;
    };
    // The check follows when the mark rises from 0 on levels 20 and 15, but not when level 20
    // already had a star, and not on level 30.
    for (const Case& c : {Case{20, 0, 2, true}, Case{20, 1, 2, false}, Case{30, 0, 3, false}, Case{15, 0, 1, true}}) {
        Level* b = levels->GetAimLevel(c.level);
        ASSERT_TRUE(b);
        b->starMark = c.mark;
        b->starCount = c.stars;
        b->LevelBestMark();
        EXPECT_EQ(b->starMark, c.stars);
        // Counted after LevelBestMark, so the two runs below show that the check is delayed:
        // nothing new at 0.9 s, and a new line by 1.1 s where one is due.
        const size_t before = ArtChecks();
        world.RunFor(0.9);
        EXPECT_EQ(ArtChecks(), before) << c.level;
        world.RunFor(0.2);
        EXPECT_EQ(ArtChecks() > before, c.checks) << c.level << " from " << c.mark;
    }
}

TEST_F(MapWindow, MapStarsAfterAWin) {
    Show(25);
    Level* b = Placed(25);
    ASSERT_TRUE(b);
    // No tap is made in this test, so the chosen level is set by hand.
    levels->chooseLevel = eng::Ref<Level>(b);
    // The win saved two stars; the button still shows the open mark.
    game::LevelDate::GetInstance()->levelStarMark[24] = 2;
    b->starMark = 2;
    b->TryRefreshMapStar();
    EXPECT_TRUE(b->stars[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->stars[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->stars[2]->GetGameObject()->ActiveSelf());
    game::MyGameManager* flow = game::MyGameManager::GetInstance();
    // The star state ends by itself and gives the map back about a second later: still counting at
    // 0.9 s, Selecting by 1.1 s, with the button's shown count brought up to 2.
    flow->TurnGameState(GameState::AccountMapStar);
    world.RunFor(0.9);
    EXPECT_EQ(flow->gameState, GameState::AccountMapStar);
    world.RunFor(0.2);
    EXPECT_EQ(flow->gameState, GameState::Selecting);
    EXPECT_EQ(b->currentStarCount, 2);
}

}  // namespace
