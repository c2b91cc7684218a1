// The album, jigsaw, fertile-field and background bundles: their level gates
// at the boundary levels, the update that unloads an open bundle, and the
// fertile-field progress.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Settings.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/MyGameManager.h"
#include "tests/game/core/content/ContentWorld.h"

namespace {

using namespace contenttest;
using game::configs;
using game::FilesConfig;
using game::LoadAssetBundle;

// The fixture builds a new ContentWorld for each test, so files, saved marks and the loader's
// state are set up from the start every time. SetUp puts the device manifest at 23001, which
// leaves a check against 23002 something to update.
class FeatureBundles : public ::testing::Test {
protected:
    ContentWorld w;

    void SetUp() override {
        configs::filesConfig = Manifest(w.Base(), 2, 23001);
        w.ServeBundle("quillbrook_farm/album.ab", {{"Config/AlbumConfig", "{\"albumCoinReward\":2}"}});
        w.ServeBundle("quillbrook_farm/jigsaw_main.ab", {{"json", "{}"}});
    }

    // The level list with entry k (level k + 1) set; levels before it open.
    eng::List<int> MarksWith(int k, int value) {
        // Entries count from zero, so k = 20 is level 21. Marks(k, 100) opens levels 1 to k, and
        // the entry after them then gets the value under test: -1 locked, 0 open, 1 or more won. k
        // must stay below 100, the length of the list.
        auto marks = Marks(k, 100);
        marks[k] = value;
        return marks;
    }

    // Runs the world until the loader's start work is over. EXPECT does not end the test, so a
    // timeout is recorded as a failure and the loader is still returned.
    LoadAssetBundle* Settled() {
        auto* loader = w.Loader();
        EXPECT_TRUE(w.RunUntil([&] { return w.Idle(); }));
        return loader;
    }
};

TEST(FeatureChecks, CheckFetchesTheAlbumOnceLevel21IsWonAndTheJigsawOnceLevel16Is) {
    struct Case {
        int entry, value;
        bool album, jigsaw;
    };
    // Each gate is tried on both sides of its boundary. Level 21 at 0 is open but not won and must
    // not bring the album; at 1 it is won and must. The level 16 rows do the same for the jigsaw,
    // with the album's level still locked.
    for (const Case& c : std::vector<Case>{{20, 0, false, true}, {20, 1, true, true}, {15, 0, false, false},
                                           {15, 1, false, true}}) {
        ContentWorld local;
        configs::filesConfig = Manifest(local.Base(), 2, 23001);
        local.ServeBundle("quillbrook_farm/album.ab", {{"a", "{}"}});
        local.ServeBundle("quillbrook_farm/jigsaw_main.ab", {{"j", "{}"}});
        auto marks = Marks(c.entry, 100);
        marks[c.entry] = c.value;
        // In the level 21 rows, level 16 is open but not yet won. Marking it won makes the jigsaw
        // due, so the album column is the one that changes between these two rows.
        if (c.entry == 20) marks[15] = 3;
        local.SavePlayer(marks);
        auto* loader = local.Loader();
        // The device manifest holds 23001 and this one 23002, so both bundles are out of date and
        // the level marks alone decide what is fetched.
        loader->CheckDownLoadOrCache(Manifest(local.Base(), 2, 23002), false);
        ASSERT_TRUE(local.RunUntil([&] { return local.Idle(); }));
        EXPECT_EQ(loader->IsAlbumIsCached(), c.album) << "level " << c.entry + 1 << " at " << c.value;
        EXPECT_EQ(loader->IsJigsawIsCached(), c.jigsaw) << "level " << c.entry + 1 << " at " << c.value;
        // The album's recorded version follows the file: it moves to 23002 in the row that fetches
        // the album and stays at 23001 in the other three.
        EXPECT_EQ(configs::filesConfig.album.version, c.album ? 23002 : 23001);
    }
}

// This path has a lower gate than CheckDownLoadOrCache: level 21 being open (0) is enough here,
// while the check wants it won. Downloading and opening are separate steps with separate gates, so
// one call can leave the album on disk and closed.
TEST_F(FeatureBundles, AfterAWinTheAlbumDownloadsFromLevel21OpenAndOpensFromLevel40Open) {
    auto* loader = w.Loader();
    game::LevelDate::GetInstance()->levelStarMark = MarksWith(20, -1);
    loader->TryStartDownloadOrLoadAlbum();
    EXPECT_FALSE(loader->IsAlbumDownloading());
    game::LevelDate::GetInstance()->levelStarMark = MarksWith(20, 0);
    loader->TryStartDownloadOrLoadAlbum();
    EXPECT_TRUE(loader->IsAlbumDownloading());
    ASSERT_TRUE(w.RunUntil([&] { return w.Idle(); }));
    EXPECT_TRUE(loader->IsAlbumIsCached());
    EXPECT_FALSE(loader->albumAB) << "level 40 is locked";

    // The album is on disk by now, so the same call takes the opening path. Its progress entry is
    // read before another frame runs, which shows that the load was started but is not finished.
    game::LevelDate::GetInstance()->levelStarMark = MarksWith(39, 0);
    loader->TryStartDownloadOrLoadAlbum();
    EXPECT_GT(loader->m_AsyncTaskProgress.count(loader->m_AlbumSavePath), 0u);
    ASSERT_TRUE(w.RunUntil([&] { return w.Idle(); }));
    EXPECT_TRUE(loader->albumAB);
}

TEST_F(FeatureBundles, AfterAWinTheJigsawDownloadsFromLevel16OpenAndOpensFromLevel25Open) {
    auto* loader = w.Loader();
    game::LevelDate::GetInstance()->levelStarMark = MarksWith(15, -1);
    loader->TryStartDownloadOrLoadJigsaw();
    EXPECT_FALSE(loader->IsJigsawDownloading());
    game::LevelDate::GetInstance()->levelStarMark = MarksWith(15, 0);
    loader->TryStartDownloadOrLoadJigsaw();
    ASSERT_TRUE(w.RunUntil([&] { return w.Idle(); }));
    EXPECT_TRUE(loader->IsJigsawIsCached());
    EXPECT_FALSE(loader->JigsawRecallMainAB) << "level 25 is locked";
    // Entry 24 is level 25. The file is already present, so the test calls the load step directly
    // and not the download-or-load method used above.
    game::LevelDate::GetInstance()->levelStarMark = MarksWith(24, 0);
    loader->TryAsyncLoadJigsaw();
    ASSERT_TRUE(w.RunUntil([&] { return w.Idle(); }));
    EXPECT_TRUE(loader->JigsawRecallMainAB);
}

TEST_F(FeatureBundles, AlbumUpdateDropsTheOpenBundleAndItsAssetsThenOpensTheNewOne) {
    auto* loader = w.Loader();
    // The old album has to be in place before Settled runs the first frames, because the loader's
    // start is what opens it. Its text differs from the served one, so the two can be told apart
    // after the update.
    WriteFile(loader->m_AlbumSavePath, PackBundle(w.root / "scratch", "album", {{"Config/AlbumConfig", "{\"old\":1}"}}));
    Settled();
    ASSERT_TRUE(loader->albumAB) << "the start opens a present album file";
    auto config = loader->albumAB->LoadAsset<eng::TextAsset>("Config/AlbumConfig");
    ASSERT_TRUE(config);

    // Two gates must be passed: level 21 won lets the check download the album, and level 40 lets
    // the new file open afterwards. Without the second, albumAB would stay empty and the wait
    // below would run out.
    auto marks = MarksWith(39, 1);
    marks[20] = 3;
    w.SavePlayer(marks);
    loader->CheckDownLoadOrCache(Manifest(w.Base(), 2, 23002), false);
    // No frame has run since the check, so the unload happens inside the call itself. An asset
    // handle kept from the old bundle turns false together with it; code that holds one must test
    // it before use.
    EXPECT_FALSE(config) << "assets of the unloaded album read as gone";
    EXPECT_FALSE(loader->albumAB);
    ASSERT_TRUE(w.RunUntil([&] { return w.Idle() && loader->albumAB; }));
    EXPECT_EQ(loader->albumAB->LoadAsset<eng::TextAsset>("Config/AlbumConfig")->Text(), "{\"albumCoinReward\":2}");
    EXPECT_EQ(configs::filesConfig.album.version, 23002);
    // Up to date now: the next check leaves the album alone.
    loader->CheckDownLoadOrCache(Manifest(w.Base(), 2, 23002), false);
    EXPECT_TRUE(loader->albumAB);
}

TEST_F(FeatureBundles, AlbumFileThatDoesNotOpenIsDeletedAndItsVersionReset) {
    auto* loader = w.Loader();
    // Starting from 23002 makes the 0 at the end meaningful: it can only come from the reset that
    // goes with deleting the file.
    configs::filesConfig.album.version = 23002;
    WriteFile(loader->m_AlbumSavePath, "<html>not an album</html>");
    Settled();
    EXPECT_FALSE(loader->albumAB);
    EXPECT_FALSE(loader->IsAlbumIsCached());
    EXPECT_EQ(configs::filesConfig.album.version, 0);
}

TEST_F(FeatureBundles, OldJigsawFileIsDeletedAtStart) {
    auto* loader = w.Loader();
    // The packed file is a valid bundle, so the recorded version is the reason it is deleted, not
    // its content.
    configs::filesConfig.jigsaw.version = 22599;
    WriteFile(loader->JigsawRecallMainPath, PackBundle(w.root / "scratch", "jigsaw", {{"json", "{}"}}));
    Settled();
    EXPECT_FALSE(loader->IsJigsawIsCached());
    EXPECT_FALSE(loader->JigsawRecallMainAB);
}

TEST_F(FeatureBundles, FertileFieldProgressIsZeroOnceACheckResetTheCount) {
    // Nothing is served under ff/: both files fail.
    auto* loader = w.Loader();
    // With a single map in the manifest no map file is queued, and the count of 2 is made up of
    // the two fertile-field files.
    w.SavePlayer(Marks(31, 100));
    loader->CheckDownLoadOrCache(Manifest(w.Base(), 1, 23002), false);
    EXPECT_EQ(loader->count, 2);
    // The count must be cleared while a request is listed. Before that, a progress of 0 would
    // prove nothing.
    ASSERT_TRUE(w.RunUntil([&] { return LoadAssetBundle::webRequestList.Count() > 0; }));
    loader->count = 0;  // what a second check does while the run goes on
    EXPECT_EQ(loader->GetWebRequestProgress(), 0.f);
    ASSERT_TRUE(w.RunUntil([&] { return w.Idle(); }));
    EXPECT_EQ(loader->isDownloadFertileFieldResourse, (eng::List<int>{-1, -1}));
    EXPECT_EQ(loader->GetWebRequestProgress(), 0.f);
    EXPECT_TRUE(w.HasLog(" Update erro:HTTP/1.1 404"));
    EXPECT_FALSE(loader->isUpdateFF);
}

TEST_F(FeatureBundles, FertileFieldUpdateReopensOnlyOnceItsScreenIsLeft) {
    auto* loader = w.Loader();
    w.ServeBundle("quillbrook_farm/ff/ff_resource.ab", {{"tip", "{}"}});
    w.ServeBundle("quillbrook_farm/ff/ff_levels.ab", {{"FF_Level1", "{}"}});
    game::MyGameManager::GetInstance()->isFertileFieldMode = true;
    w.SavePlayer(Marks(31, 100));
    // No sync runs in this test, so the server manifest and its flag are set by hand before the
    // check.
    configs::FilesConfigServer = Manifest(w.Base(), 1, 23002);
    configs::hasFilesConfigServer = true;
    loader->CheckDownLoadOrCache(configs::FilesConfigServer, false);
    ASSERT_TRUE(w.RunUntil([&] { return w.Idle(); }));
    // The download and the version record are finished while the screen is still open; only the
    // reopening waits. The list keeps 1 and 2, one entry for each file, until DataChangeDelay
    // works through it.
    EXPECT_EQ(configs::GetLocalFFConfigVersion(1), 23002);
    EXPECT_FALSE(loader->ff_levelsAB);
    EXPECT_EQ(loader->waitForDataChangeList, (eng::List<int>{1, 2}));
    game::MyGameManager::GetInstance()->isFertileFieldMode = false;
    // No frame is stepped after this call, so both bundles are opened and the list is emptied
    // before it returns.
    loader->DataChangeDelay();
    EXPECT_TRUE(loader->ff_levelsAB && loader->fertilefielduiAB);
    EXPECT_EQ(loader->waitForDataChangeList.Count(), 0);
}

TEST_F(FeatureBundles, BackgroundBundleIsNeverFetched) {
    auto* loader = Settled();
    game::Date::GetInstance()->firstInVersion = 23100;
    game::LevelDate::GetInstance()->levelStarMark = Marks(20, 100);
    game::PlayerInfo::GetInstance()->firstInLevel30 = true;
    eng::Settings::Set("locale.country", "US");
    loader->CheckBackgroundABDownload();
    w.world->StepFrames(5);
    // The try counter is checked as well as the file, so an attempt that started and failed would
    // show up too.
    EXPECT_EQ(loader->downloadBackgroundABTryTimes, 0);
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("background")));
    EXPECT_FALSE(loader->BackgroundAB());
}

}  // namespace
