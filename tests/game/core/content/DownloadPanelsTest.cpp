// The download question and the progress panel over the loader, driven by
// the loopback game server or by files put straight into the download folder:
// both answers online and offline, the 3 s rule for maps, the album, jigsaw
// and fertile-field follow-ups, and a download that fails.
#include <gtest/gtest.h>

#include "engine/content/BundleCache.h"
#include "engine/core/Time.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/content/DownLoadPanel.h"
#include "game/core/content/IsDownLoadPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "tests/game/core/content/ContentWorld.h"
#include "tests/game/ui/UiWorld.h"

namespace {

using namespace contenttest;
using game::configs;
using game::DownLoadPanel;
using game::EndLevelOperation;
using game::IsDownLoadPanel;
using game::LevelManager;

class DownloadPanels : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the UI parts and panel references are released while
    // the world still exists.
    ContentWorld w;
    uitest::UiParts parts;
    eng::Ref<game::MyUIManager> ui;

    void SetUp() override {
        // Has to precede Loader(), which sizes the per-map state from this manifest's scene count,
        // here 5. The addresses point at the loopback server, but nothing is served there until a
        // test adds files.
        configs::filesConfig = Manifest(w.Base(), 5, 23001);
        // The build's English texts.
        fs::create_directories(w.resources / "LocalizationTXT");
        // copy_file does not create folders, so the target folder is made first.
        fs::copy_file(fs::path(QB_BUILD_DIR) / "content/resources/LocalizationTXT/English.json",
                      w.resources / "LocalizationTXT/English.json");
        w.Loader();
        parts = uitest::BuildUi();
        ui = parts.ui;
        // Map 2 is the map on show, the one the question falls back to when it is closed.
        game::Date::GetInstance()->mapNum = 2;
        game::AlbumCtrl::getStampPackTutorialStep = 0;
        // Lets the loader's start-time opening, due in the next frame, finish before a test
        // begins.
        w.world->StepFrames(3);
    }

    eng::Ref<IsDownLoadPanel> Question() { return ui->isDownLoadPanel(); }
    eng::Ref<DownLoadPanel> Progress() { return ui->downLoadPanel(); }
    // A panel that is closing can still be active while its hide animation plays, so it counts as
    // gone from the moment the hiding starts.
    bool Visible(const eng::Ref<eng::GameObject>& go) {
        auto animation = go->GetComponent<eng::PanelAnimation>();
        return go->ActiveSelf() && !(animation && animation->IsHiding());
    }
    // IsExist comes first so that merely asking does not build the notice.
    bool NoticeShown() { return ui->IsExist<game::NoAdsPanel>() && Visible(ui->noAdsPanel()->GetGameObject()); }
    float Bar() { return Progress()->slider->Value(); }
    // Puts map n's files in the download folder, as a finished download leaves them.
    void FilesArrive(int n) {
        WriteFile(w.DownloadFile("scene" + std::to_string(n)), "x");
        // The stored name differs from the served one: levelfile4.ab on the server is levelfiles4
        // in the download folder.
        WriteFile(w.DownloadFile("levelfiles" + std::to_string(n)), "x");
    }
    // Packs a one-asset bundle and opens it directly, bypassing the loader, so a test can hand it
    // to a loader field at a moment of its choosing.
    eng::Ref<eng::AssetBundle> SomeBundle(const std::string& name) {
        const fs::path file = w.root / "bundles" / name;
        WriteFile(file, PackBundle(w.root / "scratch", name, {{"a", "{}"}}));
        return eng::AssetBundle::LoadFromFile(file.string());
    }
};

TEST_F(DownloadPanels, TheQuestionNamesTheMapStopsTheLevelFlowAndCloseGoesBackToTheShownMap) {
    // Starts from Next so that the reset to None is visible.
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::Next;
    ui->ChangeMap(4);
    auto question = Question();
    EXPECT_EQ(question->aimNumber, 4);
    EXPECT_EQ(question->downloadFieldNumText->text->text, "Map 4 needs a download. Download it now?");
    EXPECT_EQ(LevelManager::getinstance()->endLevelOperation, EndLevelOperation::None);
    EXPECT_FALSE(parts.hub->IsInteractable()) << "the field is set directly, without the setter's hub switch";
    EXPECT_EQ(ui->GetPanelActiveCount(), 0);
    w.world->RunFor(0.5);
    EXPECT_TRUE(Visible(question->GetGameObject()));
    EXPECT_TRUE(Visible(ui->maskPanel()->GetGameObject()));

    question->closeBtn->onClick.Invoke();
    // Closing drops the requested map 4 and returns to mapNum, which SetUp made 2.
    EXPECT_EQ(question->aimNumber, 2);
    EXPECT_FALSE(question->isActiving);
    w.world->RunFor(0.5);
    EXPECT_FALSE(Visible(question->GetGameObject()));
    EXPECT_FALSE(Visible(ui->maskPanel()->GetGameObject()));
}

TEST_F(DownloadPanels, YesOnlineShowsProgressDownloadsTheMapAndSwitchesToIt) {
    w.ServeMaps(5);
    ui->ChangeMap(4);
    Question()->yesBtn->onClick.Invoke();
    auto progress = Progress();
    EXPECT_FALSE(Question()->isActiving);
    EXPECT_TRUE(progress->isActiving);
    EXPECT_EQ(ui->aimMapNum, 4);
    EXPECT_EQ(progress->type, 0);
    EXPECT_EQ(progress->sceneNum, 4);
    EXPECT_FALSE(NoticeShown());
    // Keeps the highest value the bar reached, since the panel closes as soon as the map is ready.
    float seen = 0;
    ASSERT_TRUE(w.RunUntil([&] {
        seen = std::max(seen, Bar());
        return !progress->isActiving;
    }));
    EXPECT_FLOAT_EQ(seen, 1);
    EXPECT_TRUE(eng::fs::Exists(w.DownloadFile("scene4")));
    EXPECT_TRUE(eng::fs::Exists(w.DownloadFile("levelfiles4")));
    EXPECT_TRUE(w.HasLog("ChangeMap: map 4"));
    EXPECT_EQ(game::Date::GetInstance()->mapNum, 4);
}

TEST_F(DownloadPanels, YesOfflineShowsTheNoticeAndKeepsTheQuestion) {
    w.world->Sdk().SetReachable(false);
    ui->ChangeMap(4);
    Question()->yesBtn->onClick.Invoke();
    EXPECT_TRUE(Question()->isActiving);
    EXPECT_EQ(ui->noAdsPanel()->tipsType, game::TipsType::NoNetToDown);
    w.world->RunFor(0.5);
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(Visible(Question()->GetGameObject()));
    EXPECT_FALSE(Progress()->isActiving);
    // The per-map state is indexed from zero, so map 4 is entry 3; it stays 0 because no download
    // was started.
    EXPECT_EQ(game::LoadAssetBundle::GetInstance()->isDownloadSceneResourse[3], 0);
}

TEST_F(DownloadPanels, NoClearsTheCachedBundlesOfTheAimMapAndFetchesItOnlyOnline) {
    // Each pass uses its own map, 5 then 4, so files fetched online cannot satisfy the offline
    // checks. The files are served in both passes, so offline nothing arrives because of the
    // connection and not because of a missing file.
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        const std::string n = online ? "5" : "4";
        w.ServeMaps(5);
        w.world->Sdk().SetReachable(online);
        // These copies are filed under folder x and version 7, while the manifest names another
        // folder and version 23001. Answering No online must remove them all the same; offline
        // they stay, as there is nothing to replace them with.
        const std::string scene = eng::BundleCache::PathFor(w.Base() + "/x/scene" + n + ".ab", 7);
        const std::string levels = eng::BundleCache::PathFor(w.Base() + "/x/levelfile" + n + ".ab", 7);
        WriteFile(scene, "old");
        WriteFile(levels, "old");
        ui->ChangeMap(std::stoi(n));
        Question()->noBtn->onClick.Invoke();
        EXPECT_FALSE(Question()->isActiving);
        EXPECT_EQ(eng::fs::Exists(scene), !online);
        EXPECT_EQ(eng::fs::Exists(levels), !online);
        if (online) {
            ASSERT_TRUE(w.RunUntil([&] { return eng::fs::Exists(w.DownloadFile("levelfiles" + n)); }));
            EXPECT_TRUE(eng::fs::Exists(w.DownloadFile("scene" + n)));
        } else {
            // Gives an unwanted download a second in which to show itself.
            w.world->RunFor(1);
            EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene" + n)));
        }
        EXPECT_FALSE(Progress()->isActiving) << "no progress panel";
    }
}

// The files arrive after 1 s, yet the panel must hold until 3 s. Type 0 runs before type 3 because
// only type 3 advances the tutorial step, which the type 0 pass expects to find at 0.
TEST_F(DownloadPanels, AMapSwitchesOnTheFirstFrameAtThreeSecondsEvenWhenItsFilesCameSooner) {
    for (int type : {0, 3}) {
        SCOPED_TRACE(type);
        auto progress = Progress();
        progress->type = type;
        // Gives map 3 for type 0 and map 4 for type 3, so the second pass does not find its files
        // already in place.
        progress->sceneNum = 3 + type / 3;
        ui->aimMapNum = progress->sceneNum;
        progress->ShowPanel();
        const double shown = eng::Time::TimeAsDouble();
        w.world->RunFor(1);
        FilesArrive(progress->sceneNum);
        ASSERT_TRUE(w.world->RunUntil([&] { return !progress->isActiving; }, 5));
        const double waited = eng::Time::TimeAsDouble() - shown;
        EXPECT_GE(progress->time, 3.f);
        // Allows one and a half frames at 60 a second, about 3.025 s. The panel is reused, so on
        // the second pass this also requires ShowPanel to restart its time.
        EXPECT_LT(progress->time, 3.f + 1.5f / 60);
        EXPECT_GE(waited, 3.0);
        EXPECT_EQ(game::Date::GetInstance()->mapNum, progress->sceneNum);
        // The follow-up is due 5 s after the switch: at 4.9 s nothing has changed, at 5.1 s type 3
        // has set step 2.
        w.world->RunFor(4.9);
        EXPECT_EQ(game::AlbumCtrl::getStampPackTutorialStep, 0);
        w.world->RunFor(0.2);
        EXPECT_EQ(game::AlbumCtrl::getStampPackTutorialStep, type == 3 ? 2 : 0);
    }
}

TEST_F(DownloadPanels, TheAlbumAndTheJigsawCloseAsSoonAsTheirBundleOpens) {
    auto* loader = game::LoadAssetBundle::GetInstance();
    for (int type : {2, 4}) {
        SCOPED_TRACE(type);
        auto progress = Progress();
        progress->type = type;
        progress->ShowPanel();
        w.world->RunFor(0.5);
        EXPECT_TRUE(progress->isActiving);
        (type == 2 ? loader->albumAB : loader->JigsawRecallMainAB) = SomeBundle(type == 2 ? "album.ab" : "jigsaw.ab");
        // One frame after the bundle is set is enough. The panel's time is then just over half a
        // second, so the 3 s wait does not apply to these types.
        w.world->Step();
        EXPECT_FALSE(progress->isActiving);
        EXPECT_FLOAT_EQ(Bar(), 1);
        EXPECT_LT(progress->time, 1.f);
        EXPECT_TRUE(w.HasLog(type == 2 ? "the album opens" : "the jigsaw opens"));
    }
}

TEST_F(DownloadPanels, TheFertileFieldShowsNinetyPercentAndClosesAtThreeSecondsOnlyWhenAllIsReady) {
    // One row of the table. Closing needs both files finished and both bundles open; the last two
    // rows each withhold one of these.
    struct Case {
        int type;
        int filesDone;  // fertile-field files finished: 1 reads 0.9, 2 reads 1
        bool bothOpen;
        bool closes;
    };
    auto* loader = game::LoadAssetBundle::GetInstance();
    auto ui_ = SomeBundle("ff_resource"), levels = SomeBundle("ff_levels");
    // Types 1 and 7 behave alike when everything is ready.
    for (const Case& c : {Case{1, 2, true, true}, Case{7, 2, true, true}, Case{1, 1, true, false},
                          Case{1, 2, false, false}}) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.filesDone) + " " + std::to_string(c.bothOpen));
        loader->fertilefielduiAB = ui_;
        loader->ff_levelsAB = c.bothOpen ? levels : eng::Ref<eng::AssetBundle>();
        loader->isDownloadFertileFieldResourse = {1, c.filesDone == 2 ? 1 : 0};
        auto progress = Progress();
        progress->type = c.type;
        progress->ShowPanel();
        w.world->RunFor(1);
        EXPECT_TRUE(progress->isActiving);
        // The bar is the file progress scaled by 0.9: two files give 1 x 0.9 = 0.9, one gives 0.9
        // x 0.9 = 0.81. The final tenth is filled only on closing.
        EXPECT_FLOAT_EQ(progress->sliderValue, c.filesDone == 2 ? 0.9f : 0.81f);
        EXPECT_FLOAT_EQ(Bar(), progress->sliderValue);
        // Brings the total to 3.1 s, just past the 3 s mark, so a panel still open is being held
        // by a missing part and not by the time.
        w.world->RunFor(2.1);
        EXPECT_EQ(!progress->isActiving, c.closes);
        if (c.closes) {
            EXPECT_FLOAT_EQ(Bar(), 1);
            EXPECT_TRUE(w.HasLog("the fertile field opens"));
        }
        // The rows share one panel; the ones that stay open are closed here, with time for the
        // hide animation, so the next row starts from a hidden panel.
        progress->DOWNLOAD_PANEL_ACTIVE(false);
        w.world->RunFor(0.5);
    }
    // Resets the loader's flags, which would otherwise go on reporting finished files.
    loader->isDownloadFertileFieldResourse = {0, 0};
}

TEST_F(DownloadPanels, OfflineTheFertileFieldBarStaysAtZeroUnderTheNoticeAndCloseUsesTheSetter) {
    w.world->Sdk().SetReachable(false);
    // Both files are marked finished, which online would read 0.9, so the zero below comes from
    // being offline.
    game::LoadAssetBundle::GetInstance()->isDownloadFertileFieldResourse = {1, 1};
    auto progress = Progress();
    progress->type = 1;
    progress->ShowPanel();
    w.world->RunFor(1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FLOAT_EQ(Bar(), 0);
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::Next;
    progress->closeBtn->onClick.Invoke();
    EXPECT_EQ(LevelManager::getinstance()->endLevelOperation, EndLevelOperation::None);
    // Unlike the question, which leaves the hub blocked, this close goes through the setter and
    // frees it.
    EXPECT_TRUE(parts.hub->IsInteractable()) << "the setter passes None to the hub";
    game::LoadAssetBundle::GetInstance()->isDownloadFertileFieldResourse = {0, 0};
}

TEST_F(DownloadPanels, ClosingLeavesTheDownloadRunningAndAFailedOneLeavesTheBarWhereItStopped) {
    // Map 4's scene file is served, its level files are not: the download gives up at 0.9.
    w.ServeBundle("quillbrook_farm/maps/scene4.ab", SceneAssets(4));
    ui->ChangeMap(4);
    Question()->yesBtn->onClick.Invoke();
    auto* loader = game::LoadAssetBundle::GetInstance();
    auto progress = Progress();
    // The entry for map 4 is also 0 before a download starts. Waiting for the scene file first
    // proves that it is under way, so the next wait can only be met by its end.
    ASSERT_TRUE(w.RunUntil([&] { return eng::fs::Exists(w.DownloadFile("scene4")); }));
    ASSERT_TRUE(w.RunUntil([&] { return loader->isDownloadSceneResourse[3] == 0; }, 60));
    // Longer than the 3 s rule, so the panel is open because the level files are absent and not
    // because it is too early.
    w.world->RunFor(4);
    EXPECT_TRUE(progress->isActiving) << "it stays open after a failed download";
    EXPECT_FLOAT_EQ(Bar(), 0.9f);

    // Closed while a download runs, the download goes on.
    progress->CloseBtnClick(false);
    // Uses map 5, which the failed download did not touch.
    w.ServeMaps(5);
    ui->ChangeMap(5);
    Question()->yesBtn->onClick.Invoke();
    progress->closeBtn->onClick.Invoke();
    EXPECT_FALSE(progress->isActiving);
    // The level files arriving after the panel was closed show that the loader, not the panel,
    // carries the download.
    ASSERT_TRUE(w.RunUntil([&] { return eng::fs::Exists(w.DownloadFile("levelfiles5")); }));
}

}  // namespace
