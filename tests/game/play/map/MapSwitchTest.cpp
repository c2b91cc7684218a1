// Map switching on the real main scene: the 6 s timeline behind the loading
// cover, the arrows, the way back to map 1, the download question when a
// map's files are missing, and a build that fails part way.
#include <gtest/gtest.h>

#include "game/ui/WelcomePanel.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/BundleCache.h"
#include "engine/app/Application.h"
#include "engine/io/File.h"
#include "engine/net/Http.h"
#include "engine/test/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/content/IsDownLoadPanel.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/play/map/mapCtrl.h"
#include "game/services/LoadTimeTest.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/ui/EventQueue.h"

namespace {

namespace fs = std::filesystem;
using game::Date;
using game::InterfaceCtrl;
using game::LevelManager;
using game::MyUIManager;

class MapSwitch : public ::testing::Test {
protected:
    eng::test::World world;
    const int levelCount = game::LevelDate::LEVEL_COUNT;
    const game::FilesConfig files = game::configs::filesConfig;
    InterfaceCtrl* layout = nullptr;
    MyUIManager* ui = nullptr;
    game::MainPanel* hub = nullptr;
    game::LoadAssetBundle* loader = nullptr;

    void SetUp() override {
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        eng::Http::SetAllowedFileRoots({eng::Application::PersistentDataPath()});
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        layout = InterfaceCtrl::GetInstance();
        ui = MyUIManager::GetInstance().Get();
        hub = ui->mainPanel.Get();
        loader = game::LoadAssetBundle::GetInstance();
        // A returning player, so no welcome freezes the hub.
        game::TaskDate::GetInstance()->isWelcome = true;
        world.RunFor(1.1);
        // The welcome was scheduled at the scene start, before the flag above; close it.
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(0.6);
    }
    void TearDown() override {
        game::LevelDate::LEVEL_COUNT = levelCount;
        game::configs::filesConfig = files;
        MyUIManager::isChangeMaping = false;
        eng::Http::SetAllowedFileRoots({});
    }

    // Map 2's scene file in the download folder, as a finished download leaves it.
    void Map2Arrives() {
        fs::create_directories(loader->downLoadPath);
        fs::copy_file(fs::path(QB_BUILD_DIR) / "content/served/quillbrook_farm/maps/scene2.ab",
                      loader->LocalMapFile(2, true), fs::copy_options::overwrite_existing);
    }
    static void WriteBytes(const std::string& file, const std::string& bytes) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    bool CoverUp() {
        auto cover = ui->loadingPanel();
        return cover && cover->isActiving;
    }
    // Some placed button of the window lies in the level range.
    bool ButtonsIn(int low, int high) {
        auto& placed = LevelManager::getinstance()->currentLevelList;
        if (placed.Empty()) return false;
        for (const auto& l : placed)
            if (!l || l->levelId < low || l->levelId > high) return false;
        return true;
    }
    bool NoticeUp() {
        return ui->IsExist<game::NoAdsPanel>() && ui->noAdsPanel()->tipsType == game::TipsType::NoNetToDown &&
               ui->noAdsPanel()->GetGameObject()->ActiveSelf();
    }
};

TEST_F(MapSwitch, TheNextFieldsButtonBuildsMap2BehindTheCoverAndTheArrowComesBack) {
    Map2Arrives();
    LevelManager* levels = LevelManager::getinstance();
    ASSERT_TRUE(ui->flowers->ActiveSelf());
    world.Tap("View/MainPanel/nextFields");
    // 0 s: the cover, the map number at once, the map standing still.
    EXPECT_TRUE(CoverUp());
    EXPECT_TRUE(MyUIManager::isChangeMaping);
    EXPECT_EQ(Date::GetInstance()->mapNum, 2);
    EXPECT_FALSE(hub->IsInteractable());
    // 2 s: the build.
    world.RunFor(2.1);
    EXPECT_EQ(layout->WORLD_LENGTH, 17000.f);
    EXPECT_EQ(levels->lowIndex, 191);
    EXPECT_EQ(levels->highIndex, 390);
    EXPECT_FALSE(ui->flowers->ActiveSelf());
    EXPECT_TRUE(CoverUp());
    // 6 s: the cover gone, the tiles and buttons of map 2, the hub usable.
    world.RunFor(4.1);
    EXPECT_FALSE(CoverUp());
    EXPECT_FALSE(MyUIManager::isChangeMaping);
    EXPECT_TRUE(hub->IsInteractable());
    EXPECT_TRUE(ButtonsIn(191, 390));
    auto* tiles = game::Ctrl::GetInstance()->mapCtrl.Get();
    EXPECT_NE(tiles->currentMapNum, -100);
    EXPECT_TRUE(tiles->maps[1]->image->sprite);
    EXPECT_TRUE(hub->preMapObj->ActiveSelf());

    // The arrow back, once the hub has faded in: the number turns at 1 s, map 1's
    // shipped bundle and flowers, the world at its tail.
    world.RunFor(1);
    world.Tap("View/MainPanel/preMapObj");
    EXPECT_TRUE(MyUIManager::isChangeMaping);
    world.RunFor(0.9);
    EXPECT_EQ(Date::GetInstance()->mapNum, 2);
    world.RunFor(0.2);
    EXPECT_EQ(Date::GetInstance()->mapNum, 1);
    world.RunFor(5.1);
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(layout->WORLD_LENGTH, 16200.f);
    EXPECT_EQ(loader->lastGameMapAB, tiles->map1_2);
    EXPECT_TRUE(ui->flowers->ActiveSelf());
    EXPECT_TRUE(layout->IsArriveMapTial());
    EXPECT_TRUE(ButtonsIn(1, 190));
    EXPECT_FALSE(hub->preMapObj->ActiveSelf());
}

TEST_F(MapSwitch, AnArrowToAMapWithoutFilesAsksAndClosingLetsTheMapFollowTheScroll) {
    world.Tap("View/MainPanel/nextMapObj");
    auto question = ui->isDownLoadPanel();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isActiving);
    EXPECT_TRUE(MyUIManager::isChangeMaping);
    EXPECT_FALSE(CoverUp());
    question->CloseBtnClick();
    EXPECT_FALSE(MyUIManager::isChangeMaping);
    // The tiles follow the world again.
    auto* tiles = game::Ctrl::GetInstance()->mapCtrl.Get();
    layout->world->SetAnchoredPosition({-7140, 0});
    tiles->UpdateMapsPos(true);
    EXPECT_EQ(tiles->maps[2]->mapNum, 7);
    EXPECT_EQ(Date::GetInstance()->mapNum, 1);
}

// A switch whose map cannot be built goes back to the map shown before and says so.
TEST_F(MapSwitch, AFailedBuildGoesBackToTheShownMapWithTheNotice) {
    struct Case {
        const char* what;
        bool damagedCache;  // else a damaged file in the download folder
    };
    for (const Case& c : {Case{"cache error", true}, Case{"damaged download", false}}) {
        SCOPED_TRACE(c.what);
        const game::DownLoadFile scene = game::configs::filesConfig.scene[1].files[0];
        if (c.damagedCache)
            WriteBytes(eng::BundleCache::PathFor(scene.url, scene.version), "not a bundle");
        else
            WriteBytes(loader->LocalMapFile(2, true), "not a bundle");
        ASSERT_TRUE(loader->IsAimSceneFilesCache(2));
        ui->ChangeMap(2);
        world.RunFor(6.2);
        EXPECT_EQ(Date::GetInstance()->mapNum, 1);
        EXPECT_EQ(LevelManager::getinstance()->highIndex, 190);
        EXPECT_EQ(LevelManager::getinstance()->LevelConfig.LevelItemList.Count(), 190);
        EXPECT_EQ(layout->WORLD_LENGTH, 16200.f);
        EXPECT_TRUE(NoticeUp());
        EXPECT_FALSE(CoverUp());
        EXPECT_TRUE(ButtonsIn(1, 190));
        eng::BundleCache::ClearCachedVersions("scene2.ab");
        fs::remove(loader->LocalMapFile(2, true));
        ui->noAdsPanel()->NOADS_PANEL_ACTIVE(false);
        world.RunFor(0.5);
    }
}

TEST_F(MapSwitch, TheChallengeButtonShowsOnlyOnTheLastMapWithTheLastLevelStarred) {
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    struct Case {
        int sceneCount, levelCount, mark;
        bool shown;
    };
    for (const Case& c : {Case{1, 3, 2, true}, Case{1, 3, 0, false}, Case{2, 3, 2, false}, Case{1, 0, 2, false}}) {
        ui->Scene_Count = c.sceneCount;
        game::LevelDate::LEVEL_COUNT = c.levelCount;
        marks[2] = c.mark;
        ui->ChangeMapHandle(1, true);
        EXPECT_EQ(hub->challengeBtn->ActiveSelf(), c.shown) << c.sceneCount << " " << c.levelCount << " " << c.mark;
        EXPECT_EQ(hub->nextMapObj->ActiveSelf(), c.sceneCount != 1);
    }
}

TEST_F(MapSwitch, TheLoadingDotsFadeInTurnAndPauseOnceTheCoverIsDown) {
    auto images = ui->loadingImages();
    ASSERT_GE(images.size(), 2u);
    auto dot = [&](size_t i) { return images[i]->GetComponent<eng::Image>()->color.a; };
    ui->LoadNextFieldWithSelecting(true);
    EXPECT_FALSE(hub->panelSR->Enabled());
    const eng::Sequence built = ui->loadingImageAnim;
    world.RunFor(0.3);
    EXPECT_NEAR(dot(0), 0, 0.05);
    world.RunFor(0.6);  // 0.9 s: the first dot is in, the second on its way
    EXPECT_NEAR(dot(0), 0.9, 0.05);
    EXPECT_GT(dot(1), 0.2f);
    EXPECT_LT(dot(1), 0.89f);
    world.RunFor(1.5);  // 2.4 s: the first dot is out again
    EXPECT_NEAR(dot(0), 0, 0.05);
    // Shown again: the same animation from its start.
    ui->LoadNextFieldWithSelecting(true);
    EXPECT_TRUE(ui->loadingImageAnim == built);
    world.RunFor(0.9);
    EXPECT_NEAR(dot(0), 0.9, 0.05);
    // Hidden: it runs to the end of its loop and stops there.
    ui->LoadNextFieldWithSelecting(false);
    world.RunFor(4);
    EXPECT_TRUE(ui->loadingImageAnim);
    EXPECT_FALSE(ui->loadingImageAnim.IsPlaying());
}

TEST_F(MapSwitch, AfterMap1sLastWinTheNextLevelOpensOnMap2) {
    Map2Arrives();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < 191; ++i) marks[i] = i < 190 ? 3 : 0;
    LevelManager* levels = LevelManager::getinstance();
    levels->currentLevel = 190;
    levels->LoadNextSceneLevel();
    EXPECT_TRUE(CoverUp());
    world.RunFor(6.1);
    EXPECT_EQ(Date::GetInstance()->mapNum, 2);
    EXPECT_EQ(levels->chooseLevel ? levels->chooseLevel->levelId : 0, 191);
}

}  // namespace

namespace {

TEST_F(MapSwitch, TheHeadsScrollToALevelOnAnotherMapSwitchesThenCentresIt) {
    Map2Arrives();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < 200; ++i) marks[i] = i < 199 ? 3 : 0;
    game::LevelDate::GetInstance()->LastLevel(200);
    hub->HeadGradeBtnClick();
    EXPECT_TRUE(CoverUp());
    EXPECT_EQ(Date::GetInstance()->mapNum, 2);
    world.RunFor(7.2);
    EXPECT_FALSE(CoverUp());
    game::Level* button = LevelManager::getinstance()->GetLevelByIDInCurrentLevels(200, false);
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->GetTransform()->Position().x, layout->canvas->Position().x, 1);
}

}  // namespace

namespace {

TEST_F(MapSwitch, ALaunchAfterACloudDownloadConfirmsItAfterASecondAndRunsNoPopups) {
    Date::GetInstance()->isDownloadData = true;
    int ran = 0;
    game::EventQueue::AddLast([&ran] { ++ran; });
    layout->SetWorldPos(false);
    auto cloud = ui->faceBookPanel();
    ASSERT_TRUE(cloud);
    world.RunFor(0.9);
    EXPECT_NE(cloud->faceBookPanelState, game::FaceBookPanelState::DownloadSucceeded);
    world.RunFor(0.2);
    EXPECT_EQ(cloud->faceBookPanelState, game::FaceBookPanelState::DownloadSucceeded);
    EXPECT_FALSE(Date::GetInstance()->isDownloadData);
    world.RunFor(1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(game::EventQueue::EventCount(), 1);
    game::EventQueue::Clear();
}

}  // namespace
