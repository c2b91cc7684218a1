// One map file at a time: a transfer cut off half way is fetched again, a
// body that is no bundle never reaches the file's final name, a damaged file
// on the device is dropped and fetched at the next check, and the start opens
// the last played map from the cache or the download folder.
#include <gtest/gtest.h>
#include <zip.h>

#include "engine/content/BundleCache.h"
#include "engine/core/Settings.h"
#include "tests/game/core/content/ContentWorld.h"

namespace {

using namespace contenttest;
using game::configs;
using game::DownLoadFile;
using game::FilesConfig;
using game::LoadAssetBundle;

// A zip archive holding one file and no bundle manifest.
std::string PlainZip(const fs::path& file) {
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    static const char text[] = "hello";
    // The size leaves out the closing zero byte. The last argument, 0, tells libzip not to free
    // the buffer, and libzip reads it only in zip_close, so the text must live until then; being
    // static, it does.
    zip_source_t* src = zip_source_buffer(z, text, sizeof text - 1, 0);
    zip_file_add(z, "readme.txt", src, ZIP_FL_OVERWRITE);
    // Closing is what writes the archive to disk, so it must come before the file is read back.
    zip_close(z);
    return ReadFile(file);
}

class MapDownload : public ::testing::Test {
protected:
    ContentWorld w;
    std::string sceneBytes;

    void SetUp() override {
        // The device starts at 23001 and the queued update aims at 23002, so the recorded version
        // shows whether an update was accepted.
        configs::filesConfig = Manifest(w.Base(), 4, 23001);
        sceneBytes = PackBundle(w.root / "scratch", "scene3.ab", SceneAssets(3, 2));
    }

    // The queued update of map 3's scene file from `url`, run to its end.
    void RunQueuedUpdate(const std::string& url) {
        auto* loader = w.Loader();
        const FilesConfig aim = Manifest(w.Base(), 4, 23002);
        // Map numbers start at 1 and file indexes at 0: map 3 with file 0 ends up in
        // scene[2].files[0]. The routine is started directly, without the queue around it. A
        // failed ASSERT here leaves only this helper, and the calling test goes on.
        auto h = loader->StartRoutine(loader->WebDownLoadOrUpdateFile(aim, 3, DownLoadFile{23002, url}, 0));
        ASSERT_TRUE(w.RunUntil([&] { return !h.IsRunning(); }));
    }
};

TEST_F(MapDownload, TransferCutOffHalfWayIsFetchedAgain) {
    const std::string bytes = sceneBytes;
    ScriptedServer scripted([&](const httplib::Request&, httplib::Response& res) {
        // The first request is cut and the following ones are served whole. The handler runs only
        // when a request arrives, so it may refer to the server that is still being built here.
        const bool cut = scripted.hits == 1;
        // The full size is announced first, so a connection that ends early is seen by the client
        // as an interrupted transfer and not as a short file.
        res.set_content_provider(bytes.size(), "application/octet-stream",
                                 [bytes, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                     if (cut && offset >= bytes.size() / 2) return false;
                                     // With 1000 bytes, the cut run sends at most 500 from offset
                                     // 0, and the call at offset 500 returns false and ends the
                                     // connection. That test above also keeps the unsigned
                                     // subtraction here from going below zero.
                                     const size_t n = cut ? std::min(length, bytes.size() / 2 - offset) : length;
                                     return sink.write(bytes.data() + offset, n);
                                 });
    });
    RunQueuedUpdate(scripted.Base() + "/quillbrook_farm/maps/scene3.ab");
    EXPECT_EQ(scripted.hits, 2);
    EXPECT_TRUE(w.HasLog("Transfer interrupted"));
    EXPECT_EQ(ReadFile(w.DownloadFile("scene3")), bytes);
    // The temporary file must be gone, and the final file must equal the whole body, with no
    // leftover half in front of it.
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene3.tmp")));
    EXPECT_EQ(configs::filesConfig.scene[2].files[0].version, 23002);
    auto* loader = LoadAssetBundle::GetInstance();
    EXPECT_FALSE(loader->isBreak);
    EXPECT_EQ(loader->isDownloadSceneResourse[2], 0);
    EXPECT_FALSE(loader->isLoading);
}

TEST_F(MapDownload, BodiesThatAreNoBundleNeverReachTheFinalNameAndAreNotRecorded) {
    struct Case {
        std::string name, body;
    };
    // All three bodies arrive complete, with a matching length, so the transfer itself succeeds.
    // Only the check of the content can refuse them, and it must do so before the file gets its
    // final name.
    const std::vector<Case> cases{{"truncated bundle", sceneBytes.substr(0, sceneBytes.size() / 2)},
                                  {"HTML page", "<!DOCTYPE html><html><body>Sign in to the hotel Wi-Fi</body></html>"},
                                  {"zip without a manifest", PlainZip(w.root / "plain.zip")}};
    for (const Case& c : cases) {
        ScriptedServer scripted([&](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.body, "application/octet-stream");
        });
        RunQueuedUpdate(scripted.Base() + "/quillbrook_farm/maps/scene3.ab");
        auto* loader = LoadAssetBundle::GetInstance();
        EXPECT_EQ(scripted.hits, 5) << c.name << ": five attempts, then the queue stops";
        EXPECT_TRUE(loader->isBreak) << c.name;
        EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene3"))) << c.name;
        EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene3.tmp"))) << c.name;
        EXPECT_EQ(configs::filesConfig.scene[2].files[0].version, 23001) << c.name;
        EXPECT_EQ(loader->isDownloadSceneResourse[2], 0) << c.name;
        EXPECT_TRUE(w.HasLog("Map file scene3 download failed: the download is not a bundle")) << c.name;
        // The routine runs here without the queue, so the break flag is still set when it ends. It
        // is cleared by hand to keep it out of the next row.
        loader->isBreak = false;
    }
}

TEST_F(MapDownload, DamagedFileOnTheDeviceIsDroppedAndFetchedAtTheNextCheck) {
    // Map 3 is where the player left off; both its files are in the download
    // folder at the server's version, but the scene file is garbage.
    configs::filesConfig = Manifest(w.Base(), 3, 23002);
    WriteFile(w.DownloadFile("scene3"), "not a bundle at all");
    WriteFile(w.DownloadFile("levelfiles3"), PackBundle(w.root / "scratch", "levelfiles3.ab", {{"Level391", "{}"}}));
    w.SavePlayer(Marks(400, 700));
    eng::SaveFile::Save("lastLevel", 400, configs::dataPath);
    auto* loader = w.Loader();
    ASSERT_TRUE(w.RunUntil([&] { return loader->lastMap == 3 && !loader->isLoading && w.Idle(); }));
    w.world->StepFrames(3);
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene3")));
    // The reset to 0 is what makes the file due again. The server offers 23002, the same version
    // the device had recorded, so with the old number kept the next sync would find nothing to
    // fetch.
    EXPECT_EQ(configs::filesConfig.scene[2].files[0].version, 0);
    EXPECT_TRUE(w.HasLog("Map file scene3 is damaged and was deleted"));
    EXPECT_TRUE(loader->levelFilesAB) << "the sound level files still open";

    w.ServeManifest(Manifest(w.Base(), 3, 23002, 2));
    w.ServeMaps(3, 2);
    ASSERT_TRUE(w.Sync());
    EXPECT_EQ(ReadFile(w.DownloadFile("scene3")), ReadFile(w.served / "quillbrook_farm/maps/scene3.ab"));
    EXPECT_EQ(configs::filesConfig.scene[2].files[0].version, 23002);
}

TEST_F(MapDownload, StartOpensTheLastMapFromTheCacheAndTheDownloadFolder) {
    configs::filesConfig = Manifest(w.Base(), 4, 23002);
    const auto& scene = configs::filesConfig.scene[2].files[0];
    // The two files are put in different places on purpose: the scene file in the bundle cache,
    // under a path made from its address and version, and the level files in the download folder.
    // The start has to look in both.
    WriteFile(eng::BundleCache::PathFor(scene.url, scene.version), sceneBytes);
    WriteFile(w.DownloadFile("levelfiles3"), PackBundle(w.root / "scratch", "levelfiles3.ab", {{"Level391", "{}"}}));
    eng::SaveFile::Save("lastLevel", 450, configs::dataPath);
    auto* loader = w.Loader();
    ASSERT_TRUE(w.RunUntil([&] { return loader->lastGameMapAB && loader->levelFilesAB; }, 5));
    EXPECT_EQ(loader->lastLevel, 450);
    EXPECT_TRUE(loader->levelPosConfig);
    EXPECT_TRUE(loader->levelFilesAB->Contains("Level391"));
    EXPECT_TRUE(loader->localLevelAB == nullptr) << "no local level bundle in this world";
}

TEST(MapDownloadStart, LastLevelOnAMapWithoutItsFilesFallsBackToMapOne) {
    struct Case {
        int stored;
        int open;
        int expected;
    };
    // With -1 stored, the level list decides: nothing open gives level 1, and 45 open levels give
    // level 45. A stored 1000 belongs to a map whose files are not on the device, and the result
    // is level 190 on map 1.
    for (const Case& c : std::vector<Case>{{-1, 0, 1}, {-1, 45, 45}, {1000, 0, 190}}) {
        ContentWorld w;
        configs::filesConfig = Manifest(w.Base(), 5, 23002);
        eng::SaveFile::Save("lastLevel", c.stored, configs::dataPath);
        eng::List<int> marks;
        for (int i = 0; i < 100; ++i) marks.Add(i < c.open ? 0 : -1);
        eng::SaveFile::Save("levelStarMark", marks, configs::dataPath);
        auto* loader = w.Loader();
        w.world->StepFrames(2);
        EXPECT_EQ(loader->lastLevel, c.expected) << c.stored << " " << c.open;
        EXPECT_EQ(loader->lastMap, 1);
        EXPECT_FALSE(loader->lastGameMapAB);
    }
}

TEST_F(MapDownload, UserRequestedMapGivesUpAfterFiveFailuresWithItsCountersBackAtZero) {
    configs::filesConfig = Manifest(w.Base(), 4, 23002);  // nothing is served: every request is a 404
    auto* loader = w.Loader();
    auto h = loader->StartRoutine(loader->DownLoadAimSceneFile(3));
    // The routine's end and the map's status are both awaited, so the counters are read only after
    // the two files have given up.
    ASSERT_TRUE(w.RunUntil([&] { return !h.IsRunning() && loader->isDownloadSceneResourse[2] == 0; }));
    EXPECT_EQ(loader->isLoadingCount, 0);
    EXPECT_FALSE(loader->isLoading);
    int failures = 0;
    for (const auto& line : w.world->Logs())
        if (line.text.find("HTTP/1.1 404") != std::string::npos) ++failures;
    // Unlike the queue, which drops the level files after a failed scene file, a requested map
    // tries both: two files with five attempts each.
    EXPECT_EQ(failures, 10) << "five for the scene file, five for the level files";
}

TEST_F(MapDownload, ProgressWeighsTheSceneFileNineTenths) {
    auto* loader = w.Loader();
    loader->sceneFilesValue = 0.5f;
    loader->SceneDownloadProgressHandle(3);
    // Map 3 has two files, weighted 0.9 and 0.1. Half of the scene file and none of the level
    // files gives 0.5 * 0.9 = 0.45.
    EXPECT_FLOAT_EQ(loader->sceneDownloadProgress[2], 0.45f);
    loader->SceneDownloadProgressHandle(2);
    // Map 2 has no level files to fetch, so their tenth counts as done: 0.45 + 0.1 = 0.55.
    EXPECT_FLOAT_EQ(loader->sceneDownloadProgress[1], 0.55f);
    WriteFile(w.DownloadFile("scene3"), "x");
    loader->SceneDownloadProgressHandle(3);
    // A file on disk counts as complete whatever sceneFilesValue says: it is still 0.5, yet the
    // scene part is now the full 0.9. Only the file's presence matters here, since "x" is no
    // bundle.
    EXPECT_FLOAT_EQ(loader->sceneDownloadProgress[2], 0.9f);
    WriteFile(w.DownloadFile("levelfiles3"), "x");
    loader->SceneDownloadProgressHandle(3);
    EXPECT_FLOAT_EQ(loader->sceneDownloadProgress[2], 1.0f);
}

}  // namespace
