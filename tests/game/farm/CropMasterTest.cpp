// The crop master on the real main scene: the map basket's place, the
// controller's opening, unlock guide and start-up question, the basket's tap,
// and the star log counting a win's stars into the basket with its hand-over.
#include <gtest/gtest.h>

#include "game/ui/EventQueue.h"
#include "game/ui/WelcomePanel.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/test/World.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CMintroducePanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/CropMasterGuidePanel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/LoadTimeTest.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "tests/game/ScreenShot.h"

namespace {

using game::Basket;
using game::BasketPanel;
using game::CropMasterCtrl;
using game::GameState;
using game::StarLog;

// The real main scene runs here, and much of the state under test is static or sits in singletons.
// SetUp therefore resets the flags an earlier test may have left, and tests put back what they
// change, such as the map number.
class CropMaster : public ::testing::Test {
protected:
    eng::test::World world;
    // Taken when the fixture is built, before a test can change the static count, so that TearDown
    // can restore it after a test that shortens the game to 50 levels.
    const int levelCount = game::LevelDate::LEVEL_COUNT;
    game::LevelManager* levels = nullptr;
    game::MainPanel* hub = nullptr;
    game::PlayerInfo* player = nullptr;

    void SetUp() override {
        // The paths and load timings are static, so they are emptied before the scene loads.
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        world.RunFor(1.1);
        // A new player's welcome opens after a second; close it to give the map back.
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(0.6);
        levels = game::LevelManager::getinstance();
        hub = game::MyUIManager::GetInstance()->mainPanel.Get();
        player = game::PlayerInfo::GetInstance();
        game::TaskDate::GetInstance()->isWelcome = true;
        // Left today: no new day, so the launch holds no daily sign-in.
        game::Date::GetInstance()->LeaveGameTimeSave();
        // Map 1's level items must be loaded because ButtonPoint reads them. A failed ASSERT in
        // SetUp keeps the test body from running without them.
        ASSERT_TRUE(levels->LoadLevelConfig(1));
        game::MyGameManager::GetInstance()->gameState = GameState::Selecting;
        BasketPanel::isShowing = false;
        BasketPanel::state = BasketPanel::BasketState::none;
    }
    void TearDown() override { game::LevelDate::LEVEL_COUNT = levelCount; }

    // Levels 1 to won hold stars, the next open ones up to open (at least won + 1) and the rest locked;
    // the open crops and the used baskets follow, as at a start.
    void Progress(int won, int open = 0, int stars = 3) {
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        // Progress(49) gives levels 1-49 three stars, level 50 mark 0 and the rest -1.
        // Progress(50, 52) leaves both 51 and 52 open. With all levels won there is no open one
        // left.
        for (int i = 0; i < marks.Count(); ++i) marks[i] = i < won ? stars : i < std::max(open, won + 1) ? 0 : -1;
        Refresh();
    }
    // Brings the derived state in line with the marks, so it must follow each edit of them that
    // matters to crops or baskets. A crop counts as open once its harvest level has a star.
    void Refresh() {
        auto* crops = game::CropManager::GetInstance();
        for (int i = 0; i < crops->IsHaveOpenCrop.Count(); ++i)
            crops->IsHaveOpenCrop[i] = game::Level::SavedMark(game::CropManager::HarvestLevel(i)) > 0;
        // Called for its effect on the crop manager, after the open flags it builds on have been
        // set.
        crops->GetCurrentCrop();
        // Cleared before the update, so that no basket stays used from a test step that was
        // further on.
        for (int i = 0; i < player->isUseBasketList.Count(); ++i) player->isUseBasketList[i] = false;
        player->UpdateIsUseBasketList();
    }
    Basket* TheBasket() { return CropMasterCtrl::currentBasket.Get(); }
    StarLog* Log() { return CropMasterCtrl::starLog.Get(); }
    CropMasterCtrl* Ctrl() { return CropMasterCtrl::GetInstance(); }
    // A level's button point on map 1, in the world's local space.
    eng::Vector3 ButtonPoint(int level) {
        const auto& item = levels->LevelConfig.LevelItemList[level - 1];
        eng::Transform* world = game::InterfaceCtrl::GetInstance()->world.Get();
        return world->InverseTransformPoint(hub->levelObjs2->GetTransform()->TransformPoint({item.x, item.y, 0}));
    }
    // Call it after Progress, as the harvest level depends on the current crop. The flag is set
    // first so that the basket is initialised with the feature already open.
    void Open() {
        CropMasterCtrl::isOpen = true;
        TheBasket()->InitBasketInfo(CropMasterCtrl::CurrentHarvestLevel());
    }
};

// Compares x and y in local space and leaves z out.
void ExpectAt(eng::Transform* t, eng::Vector3 p, const char* what) {
    EXPECT_NEAR(t->LocalPosition().x, p.x, 0.01) << what;
    EXPECT_NEAR(t->LocalPosition().y, p.y, 0.01) << what;
}

// A range that ends its map has no next button there, so the basket stands beside its last level.
// Other ranges put it on the button of the level after the end.
TEST_F(CropMaster, TheBasketStandsAtItsRangesEndAndOnlyOnItsMap) {
    // A new player: the feature is closed and the basket hidden.
    EXPECT_FALSE(CropMasterCtrl::isOpen);
    ASSERT_NE(TheBasket(), nullptr);
    EXPECT_FALSE(TheBasket()->GetGameObject()->ActiveSelf());

    // Crop 10's range (171-190) ends map 1: beside level 190, then its own offset.
    Progress(190);
    Open();
    EXPECT_EQ(TheBasket()->cropIndex, 10);
    EXPECT_TRUE(TheBasket()->GetGameObject()->ActiveSelf());
    const eng::Vector3 b190 = ButtonPoint(190);
    // The shift beside the button is +150 and crop 10's own offset is -50, so the basket ends 100
    // to the right and 100 up. The 60 stars are levels 171-190 at three each.
    ExpectAt(TheBasket()->GetTransform(), {b190.x + 150 - 50, b190.y + 100, 0}, "crop 10");
    EXPECT_EQ(TheBasket()->starCountText->text, "60");

    // Crop 3's range (31-50) goes on: on the button of level 51.
    Progress(49);
    Open();
    EXPECT_EQ(TheBasket()->cropIndex, 3);
    ExpectAt(TheBasket()->GetTransform(), ButtonPoint(51), "crop 3");
    ASSERT_TRUE(TheBasket()->basketImage->sprite);
    EXPECT_EQ(TheBasket()->basketImage->sprite->Name(), "ruby篮子完整-迷你");  // 57 stars on row 2

    // Crop 3 lies on map 1, so with map 2 current the same harvest level hides the basket. The map
    // number is put back below because Date is shared.
    game::Date::GetInstance()->mapNum = 2;
    TheBasket()->InitBasketInfo(50);
    EXPECT_FALSE(TheBasket()->GetGameObject()->ActiveSelf());
    game::Date::GetInstance()->mapNum = 1;
}

// A second controller removes itself by the next step and leaves the first in place. Opening needs
// either a star on level 6 or the saved flag, and the flag is enough even when level 6 is locked.
TEST_F(CropMaster, TheControllerOpensByLevelSixOrTheSavedFlagAndStaysSingle) {
    CropMasterCtrl* first = Ctrl();
    auto second = eng::GameObject::Create("Second")->AddComponent<CropMasterCtrl>();
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Ctrl(), first);

    struct Case {
        int level6;
        bool flag, open;
    };
    const Case cases[] = {{1, false, true}, {0, true, true}, {-1, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        // The old controller has to be gone before a new one is made, or the new one would be
        // removed as the second. The Step completes the destruction.
        eng::Destroy(Ctrl()->GetGameObject());
        world.Step();
        Progress(5);
        // Written after Progress, which sets all marks and would replace this one with 0.
        game::LevelDate::GetInstance()->levelStarMark[5] = c.level6;
        game::TaskDate::GetInstance()->isOpenCropMaster = c.flag;
        // The result is read without a step in between, so the controller must settle isOpen while
        // it is being added.
        eng::GameObject::Create("CropMasterCtrl")->AddComponent<CropMasterCtrl>();
        EXPECT_EQ(CropMasterCtrl::isOpen, c.open) << c.level6 << " " << c.flag;
    }
}

// The flag is set and saved at once, before anything moves, so leaving the game during the slide
// does not lose the unlock. The guide is still missing at 0.5 s and is there at 1.05 s, when the
// world has reached the place for its aspect.
TEST_F(CropMaster, TheUnlockTipSavesTheFlagSlidesTheWorldAndShowsTheGuide) {
    auto* layout = game::InterfaceCtrl::GetInstance();
    for (float aspect : {750.f, 562.f}) {
        layout->AspectRatio = aspect;
        game::TaskDate::GetInstance()->isOpenCropMaster = false;
        CropMasterCtrl::isOpen = false;
        Ctrl()->CropMasterUnlockTips();
        EXPECT_TRUE(CropMasterCtrl::isOpen);
        EXPECT_TRUE(game::DataFile::Load<bool>("isOpenCropMaster"));
        world.RunFor(0.5);
        EXPECT_FALSE(Ctrl()->guideObj);
        world.RunFor(0.55);
        EXPECT_NEAR(layout->world->LocalPosition().x, aspect == 750 ? 6340.85f : 6572.55f, 0.01) << aspect;
        ASSERT_TRUE(Ctrl()->guideObj);
        EXPECT_EQ(Ctrl()->guideObj->GetTransform()->Parent(), game::MyUIManager::GetInstance()->GetTransform());
        EXPECT_TRUE(Ctrl()->guideObj->GetComponent<game::CropMasterGuidePanel>()->isActiving);
        // The reference is taken before the tip is ended, because it turns false once the object
        // is destroyed and so shows that the guide is gone.
        eng::Ref<eng::GameObject> guide = Ctrl()->guideObj;
        // The round that asks for the introduction comes last, so its open panel cannot disturb
        // the check that none opens.
        Ctrl()->CropMasterUnlockTipsOff(aspect == 562.f);
        world.Step();
        EXPECT_FALSE(guide);
        auto ui = game::MyUIManager::GetInstance();
        const bool intro = ui->IsExist<game::CMintroducePanel>() && ui->GetPanel<game::CMintroducePanel>()->isActiving;
        EXPECT_EQ(intro, aspect == 562.f) << "the introduction opens only when asked";
    }
}

// The open-level count has to be exactly one past the range's end: 51 for a range ending at 50.
// With 50 the range is unfinished, and with 52 the player has already gone on. A finished game
// with an unused basket also qualifies.
TEST_F(CropMaster, TheBasketPanelOpensAtStartExactlyWhenTheRangeIsDone) {
    struct Case {
        const char* what;
        bool open;
        int won, openCount;
        bool allWon, expected;
    };
    // Crop 3's basket: its range ends at 50, so 51 open levels mean it is done.
    const Case cases[] = {
        {"closed", false, 50, 51, false, false},
        {"range done, next level newest", true, 50, 51, false, true},
        {"one below", true, 49, 50, false, false},
        {"one above", true, 50, 52, false, false},
        {"game finished, last basket unused", true, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        if (c.allWon) {
            Progress(game::LevelDate::LEVEL_COUNT);
            for (int i = 0; i < player->isUseBasketList.Count(); ++i) player->isUseBasketList[i] = i < 2;
        } else {
            Progress(c.won, c.openCount);
            // Set after Progress, whose Refresh rewrites the list. With the first two baskets
            // used, crop 3's is the one in question.
            for (int i = 0; i < player->isUseBasketList.Count(); ++i) player->isUseBasketList[i] = i < 2;
        }
        CropMasterCtrl::isOpen = c.open;
        EXPECT_EQ(Ctrl()->IsAutoShowBasketPanelAtStart(), c.expected) << c.what;
    }
}

// The level entered is the one after the exclusive start, so crop 3's start of 30 gives level 31.
// The call is first made by name with a delay of six seconds and then directly.
TEST_F(CropMaster, TheWaitPanelsCallEntersTheRangesFirstLevelOrGivesTheMapBack) {
    Progress(49);
    Open();
    levels->currentLevel = 1;
    Ctrl()->Invoke("LoadNextStartLevelIndexLevel", 6);
    world.RunFor(6.05);
    EXPECT_EQ(levels->currentLevel, 31);
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, GameState::Loading);

    // A map whose files are not on the device: the map is made selectable, nothing is entered.
    game::MyGameManager::GetInstance()->gameState = GameState::Selecting;
    levels->currentLevel = 1;
    // Cleared beforehand, so that finding it true shows the refused call gave the map back. The
    // unchanged currentLevel shows that no level was entered.
    hub->isSelecting = false;
    game::Date::GetInstance()->mapNum = 5;
    Ctrl()->LoadNextStartLevelIndexLevel();
    game::Date::GetInstance()->mapNum = 1;
    EXPECT_TRUE(hub->isSelecting);
    EXPECT_EQ(levels->currentLevel, 1);
}

// One tap has three results, set by progress: an unfinished range opens the introduction, a
// finished one hands the basket in through the next level's entry, and the last range opens the
// panel directly. Outside Selecting the tap does nothing.
TEST_F(CropMaster, TheBasketsTapIntroducesHandsInOrOpensThePanel) {
    auto ui = game::MyUIManager::GetInstance();
    // Asks IsExist first, as GetPanel would make the introduction while checking that it is not
    // open.
    auto introOpen = [&] { return ui->IsExist<game::CMintroducePanel>() && ui->GetPanel<game::CMintroducePanel>()->isActiving; };
    Progress(40);  // crop 3's range unfinished
    Open();
    game::MyGameManager::GetInstance()->gameState = GameState::Waiting;
    TheBasket()->ShowCmIntroducePanel();
    EXPECT_FALSE(introOpen()) << "only while selecting";
    game::MyGameManager::GetInstance()->gameState = GameState::Selecting;
    TheBasket()->ShowCmIntroducePanel();
    EXPECT_TRUE(introOpen());
    EXPECT_FALSE(BasketPanel::isShowing);
    ui->GetPanel<game::CMintroducePanel>()->CMINTRODUCE_PANEL_ACTIVE(false);

    // Finished: level 51's entry hands the basket in.
    Progress(50);
    Open();
    TheBasket()->ShowCmIntroducePanel();
    EXPECT_TRUE(BasketPanel::isShowing);
    EXPECT_EQ(BasketPanel::state, BasketPanel::BasketState::complete);
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, GameState::Selecting) << "no level entered";

    // The game's last range: the panel at once.
    BasketPanel::isShowing = false;
    // A count of 50 makes crop 3's end the end of the game, with no level 51 whose entry could
    // hand the basket in. TearDown restores the count.
    game::LevelDate::LEVEL_COUNT = 50;
    TheBasket()->ShowCmIntroducePanel();
    EXPECT_TRUE(BasketPanel::isShowing);
    EXPECT_EQ(BasketPanel::state, BasketPanel::BasketState::complete);
}

// Three stars won on level 14 with crop 1's basket golden at 20 of 22.
class StarLogRun : public CropMaster {
protected:
    game::Level* button = nullptr;
    void SetUp() override {
        CropMaster::SetUp();
        Progress(14);
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        // Nine levels at two stars make 18, and lifting levels 13 and 14 to three makes 20. That
        // is golden, whose threshold is 18, with 22 as the next target.
        for (int level = 6; level <= 14; ++level) marks[level - 1] = 2;  // 18 stars
        marks[13] = 3;
        marks[12] = 3;  // 20
        // The marks were edited after Progress had derived its state, so it is derived again
        // before the basket reads it.
        Refresh();
        Open();
        ASSERT_EQ(TheBasket()->cropIndex, 1);
        ASSERT_EQ(TheBasket()->starCount, 20);
        ASSERT_EQ(TheBasket()->FullStarCounts, 22);
        ASSERT_EQ(TheBasket()->basketType, static_cast<int>(game::BasketType::golden));
        game::LevelDate::GetInstance()->LastLevel(14);
        game::ObjAnimCtrl::GetInstance()->PlayerHeadStaticAnim();
        game::EventQueue::Clear();  // the day's launch popups stay out of the taps
        button = levels->GetLevelByIDInCurrentLevels(14, true);
        ASSERT_NE(button, nullptr);
    }
    // The bar fills by its width, so the progress is read from the size of its rectangle.
    float BarWidth() { return dynamic_cast<eng::RectTransform*>(Log()->starBar->GetTransform())->SizeDelta().x; }
};

// The run takes 0.5 s for each star and closes by 2.25 s. As golden can still rise and 23 passes
// 22, it ends in the basket panel's upgrade state.
TEST_F(StarLogRun, CountsTheStarsInHalfSecondStepsThenHandsOverToTheUpgrade) {
    EXPECT_TRUE(Log()->NeedShowStarLogAnim());
    Log()->StarLogAnim(button, 3);
    // Starting the run uses up the flag, so the same win is not counted a second time.
    EXPECT_FALSE(Log()->NeedShowStarLogAnim());
    EXPECT_NEAR(BarWidth(), 299.55f, 0.01);
    EXPECT_EQ(Log()->starCountText->text, "20 / 22");
    EXPECT_TRUE(Log()->starCountBg->GetGameObject()->ActiveInHierarchy());
    // Behind the button: its first child, the button and its number above the map world.
    eng::Transform* mapWorld = game::InterfaceCtrl::GetInstance()->world.Get();
    EXPECT_EQ(Log()->GetTransform()->Parent(), button->GetTransform());
    EXPECT_EQ(Log()->GetTransform()->SiblingIndex(), 0);
    EXPECT_EQ(button->GetTransform()->Parent(), mapWorld);
    EXPECT_EQ(button->textNum->GetTransform()->Parent(), mapWorld);

    // The count goes on past the target to 23, while the bar ends at its full width.
    const char* texts[] = {"21 / 22", "22 / 22", "23 / 22"};
    for (const char* text : texts) {
        world.RunFor(0.5);
        EXPECT_EQ(Log()->starCountText->text, text);
    }
    EXPECT_NEAR(BarWidth(), StarLog::kBarWidth, 0.01);
    EXPECT_EQ(TheBasket()->starCount, 23);
    // The stars are added without grading, so the old grade and target hold until the hand-over. A
    // grade taken during the count would change the target in the label.
    EXPECT_EQ(TheBasket()->basketType, static_cast<int>(game::BasketType::golden)) << "no re-grade while counting";
    EXPECT_FALSE(BasketPanel::isShowing);

    world.RunFor(0.75);  // 2.25 s: the log has closed
    EXPECT_FALSE(Log()->starCountBg->GetGameObject()->ActiveInHierarchy());
    // The button and its number were lifted into the map world for the run. They go back to
    // different parents, and the log returns to the world. A log left under the button would stay
    // tied to that level.
    EXPECT_EQ(button->GetTransform()->Parent(), hub->levelObjs2->GetTransform());
    EXPECT_EQ(button->textNum->GetTransform()->Parent(), hub->levelIDObjs->GetTransform());
    EXPECT_EQ(Log()->GetTransform()->Parent(), mapWorld);
    EXPECT_TRUE(BasketPanel::isShowing);
    EXPECT_EQ(BasketPanel::state, BasketPanel::BasketState::upgrade);
}

// Checks what is really drawn by searching the renderer's text dump. At 1.0 s two of the three
// stars are counted, hence "22 / 22".
TEST_F(StarLogRun, TheDrawnLogShowsCounterBarAndBasketBehindTheButton) {
    Log()->StarLogAnim(button, 3);
    world.RunFor(1.0);
    const std::string dump = world.Render().Dump();
    EXPECT_NE(dump.find("22 / 22"), std::string::npos) << dump.substr(0, 2000);
    const size_t bar = dump.find("starBar"), basket = dump.find("basketImage"), label = dump.find("starCountText");
    EXPECT_NE(bar, std::string::npos);
    EXPECT_NE(basket, std::string::npos);
    EXPECT_NE(label, std::string::npos);
    // The bar covers half of the remaining width after 1 s. The tolerance of 20 leaves room for
    // the shape of the movement.
    EXPECT_NEAR(BarWidth(), 299.55f + (StarLog::kBarWidth - 299.55f) * 0.5f, 20) << "about half-way at 1 s";
    testshot::Save(world, "star-log");
    world.RunFor(2);
    testshot::Save(world, "map-basket");
}

// Goes through a real tap on the basket's object and not a direct call. All levels up to 14 are
// won, so the range is finished.
TEST_F(StarLogRun, ATapOnTheFinishedBasketHandsItIn) {
    world.RunFor(3);  // the world's scroll to the player's head settles first
    world.Tap(TheBasket()->GetGameObject()->Path());
    EXPECT_TRUE(BasketPanel::isShowing);
    EXPECT_EQ(BasketPanel::state, BasketPanel::BasketState::complete);
}

// An unfinished target leads to the map. A finished one leads to the upgrade whenever a higher
// grade is open, won last level or not. At the highest grade, ruby without the upgrade and mega
// with it, a won last level starts the harvest and an open one leads back to the map.
TEST_F(StarLogRun, TheEndRoutesByCompletionLastLevelAndGrade) {
    struct Case {
        bool complete, lastWon;
        game::BasketType type;
        bool upgrade;
        const char* expected;  // "upgrade", "harvest" or "map"
    };
    using T = game::BasketType;
    const Case cases[] = {
        {true, true, T::golden, false, "upgrade"},   {true, false, T::golden, false, "upgrade"},
        {true, true, T::ruby, false, "harvest"},     {true, false, T::ruby, false, "map"},
        {true, true, T::ruby, true, "upgrade"},      {true, false, T::ruby, true, "upgrade"},
        {true, true, T::mega, true, "harvest"},      {true, false, T::mega, true, "map"},
        {false, true, T::golden, false, "map"},      {false, true, T::ruby, true, "map"},
        {false, false, T::mega, true, "map"},
    };
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (const Case& c : cases) {
        auto* flow = game::MyGameManager::GetInstance();
        // Starts from a state that is none of the expected results, so a call that does nothing is
        // reported as "?".
        flow->gameState = GameState::AccountMapStar;
        // An upgrade case leaves the panel flag set, which would make the next case look like an
        // upgrade too.
        BasketPanel::isShowing = false;
        player->isCollectUpgrade = c.upgrade;
        // Grade, target and stars are set directly, so each case tests the routing without
        // depending on the grading. 21 of 22 is the unfinished case.
        TheBasket()->basketType = static_cast<int>(c.type);
        TheBasket()->FullStarCounts = 22;
        TheBasket()->starCount = c.complete ? 22 : 21;
        // Level 14 is the last of crop 1's range, so its mark stands for the range being won to
        // the end.
        marks[13] = c.lastWon ? 3 : 0;
        // StarLogAnim would normally set the level. As the end is called directly here, it is
        // given by hand.
        Log()->level = eng::Ref<game::Level>(button);
        Log()->StarLogAnimComplete();
        // The panel is looked at first, and the game state decides between harvest and map only
        // when no upgrade is showing.
        const std::string got = BasketPanel::isShowing && BasketPanel::state == BasketPanel::BasketState::upgrade ? "upgrade"
                                : flow->gameState == GameState::Harvest1                                           ? "harvest"
                                : flow->gameState == GameState::Selecting                                          ? "map"
                                                                                                                   : "?";
        EXPECT_EQ(got, c.expected) << "complete " << c.complete << ", last won " << c.lastWon << ", type "
                                   << static_cast<int>(c.type) << ", upgrade " << c.upgrade;
    }
    player->isCollectUpgrade = false;
}

// The run has used up the flag, and a pause followed by a resume makes the log ready to play
// again.
TEST_F(StarLogRun, TheFlagComesBackOnResumeAndTheSpriteFollowsTheGrade) {
    Log()->StarLogAnim(button, 1);
    EXPECT_FALSE(Log()->NeedShowStarLogAnim());
    world.Pause();
    world.Resume();
    EXPECT_TRUE(Log()->NeedShowStarLogAnim());

    // Indexed by grade, from the lidded basket at 0 to ruby at 4. Without the upgrade, number 5
    // shows the wooden sprite.
    const char* sprites[] = {"有盖篮子", "wooden篮子完整-迷你", "steel篮子完整-迷你", "golden篮子完整-迷你",
                             "ruby篮子完整-迷你", "wooden篮子完整-迷你"};
    for (int type = 0; type <= 5; ++type) {
        Log()->ChangeBasketType(type);
        EXPECT_EQ(Log()->basketImage->sprite->Name(), sprites[type]) << type;
        EXPECT_EQ(Log()->basketType, type);
    }
    // A number beyond the list also falls back to the wooden sprite, while basketType keeps the
    // number as it was given.
    Log()->ChangeBasketType(7);
    EXPECT_EQ(Log()->basketImage->sprite->Name(), "wooden篮子完整-迷你");
    EXPECT_EQ(Log()->basketType, 7);
    // With the upgrade, grade 0 has its own lidded sprite, the same one the map basket shows.
    player->isCollectUpgrade = true;
    Log()->ChangeBasketType(0);
    EXPECT_EQ(Log()->basketImage->sprite->Name(), "wooden有盖篮子");
    player->isCollectUpgrade = false;
}

}  // namespace
