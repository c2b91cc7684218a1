// A returning player's manifest sync against the game server on loopback,
// and the download queue it starts: maps in order up to the first that is
// not due, bad answers and bad entries refused with nothing half-applied.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "tests/game/core/content/ContentWorld.h"

namespace {

using namespace contenttest;
using game::configs;
using game::FilesConfig;

// The stored manifest as written to disk.
FilesConfig Written() {
    // Reads the file and not configs::filesConfig, so a check on the result proves that the change
    // was saved and not just made in memory.
    FilesConfig c;
    EXPECT_TRUE(eng::json::FromJson(ReadFile(configs::FilesConfigPath()), c));
    return c;
}

class Sync : public ::testing::Test {
protected:
    // The world comes first; the tests then call Setup themselves. Its name is not gtest's SetUp,
    // so the framework does not run it, and a test that forgets the call has no manifests or files
    // to sync.
    ContentWorld w;

    // Device copy: the default at version 23001; the server announces 23002.
    void Setup(int maps, float serverVersion = 2) {
        // The default must be in place before GetFilesConfig reads it as the device copy. Two
        // numbers matter: each file's version, 23001 here against 23002 on the server, and the
        // manifest's own version, 1 against serverVersion.
        w.DefaultManifest(Manifest(w.Base(), maps, 23001, 1));
        configs::GetFilesConfig();
        w.ServeManifest(Manifest(w.Base(), maps, 23002, serverVersion));
        w.ServeMaps(maps, 2);
        w.ServeBundle("quillbrook_farm/ff/ff_resource.ab", {{"tip", "{}"}});
        w.ServeBundle("quillbrook_farm/ff/ff_levels.ab", {{"FF_Level1", "{}"}});
    }

    // Files of the download folder in the order they appeared while the sync ran.
    std::vector<std::string> SyncRecordingOrder(const std::vector<std::string>& watched) {
        // The folder is looked at once per poll, and a name is added the first time its file
        // exists. Files that appear between two polls are listed in the order of `watched`, not in
        // the order they arrived.
        std::vector<std::string> order;
        auto* loader = w.Loader();
        auto sync = loader->StartRoutine(configs::CheckFileConfig());
        EXPECT_TRUE(w.RunUntil([&] {
            for (const auto& name : watched) {
                // Fertile-field files lie directly in the persistent data folder, while map files
                // lie in the download folder.
                const std::string path = name.starts_with("ff_") ? eng::Application::PersistentDataPath() + "/" + name
                                                                 : w.DownloadFile(name);
                if (eng::fs::Exists(path) && std::find(order.begin(), order.end(), name) == order.end())
                    order.push_back(name);
            }
            // The sync routine can end while the queue it started is still fetching, so both must
            // be finished before the order is complete.
            return !sync.IsRunning() && w.Idle();
        }));
        return order;
    }
};

TEST_F(Sync, QueueFetchesDueMapsInOrderAndStopsAtTheFirstMapNotDue) {
    Setup(4);
    // Levels 1-200 open: map 2 is due (level 81), map 3 too (level 192 open and
    // the list reaches past map 2), map 4 is not (level 392 locked).
    w.SavePlayer(Marks(200, 700));
    // The files of map 4 are watched although they must not come, so that fetching too far would
    // show in the order.
    auto order = SyncRecordingOrder({"ff_resource", "ff_levels", "scene2", "scene3", "levelfiles3", "scene4", "levelfiles4"});
    EXPECT_EQ(order, (std::vector<std::string>{"ff_resource", "ff_levels", "scene2", "scene3", "levelfiles3"}));
    EXPECT_TRUE(configs::hasFilesConfigServer);
    FilesConfig stored = Written();
    // Indexes count from zero: scene[2] is map 3, and files[1] is its level file, after the scene
    // file at files[0].
    EXPECT_EQ(stored.scene[2].files[1].version, 23002);
    EXPECT_EQ(stored.fertileField.desc.levels.version, 23002);
    EXPECT_EQ(stored.configVersion, 1.f) << "the visit stopped before the last map";
    auto* loader = game::LoadAssetBundle::GetInstance();
    EXPECT_EQ(loader->count, 0);
    EXPECT_TRUE(loader->ff_levelsAB) << "the updated fertile-field bundle reopens";
    EXPECT_FALSE(w.HasLog("[DownLoadFileConfig]"));
}

TEST_F(Sync, WhenEveryMapIsDueTheSucceededQueueRaisesTheManifestVersion) {
    Setup(3);
    // With levels 1 to 400 open, map 3 is due as well (level 192). The queue therefore reaches the
    // last map, which is what allows the manifest version to go from 1 to 2.
    w.SavePlayer(Marks(400, 700));
    ASSERT_TRUE(w.Sync());
    EXPECT_TRUE(eng::fs::Exists(w.DownloadFile("levelfiles3")));
    EXPECT_EQ(Written().configVersion, 2.f);
    // The next sync finds everything up to date and queues nothing.
    ASSERT_TRUE(w.Sync());
    EXPECT_FALSE(game::LoadAssetBundle::GetInstance()->UpdateQueue);
}

TEST_F(Sync, AMapFileThatGivesUpStopsTheQueueAndKeepsTheManifestVersion) {
    Setup(3);
    // This must follow Setup, which has already served a good scene3 that the page replaces. The
    // body is no bundle, so every attempt at the file fails.
    w.Serve("quillbrook_farm/maps/scene3.ab", "<html><body>502 Bad Gateway</body></html>");
    w.SavePlayer(Marks(400, 700));
    ASSERT_TRUE(w.Sync());
    EXPECT_TRUE(eng::fs::Exists(w.DownloadFile("scene2")));
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene3")));
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("levelfiles3"))) << "dropped after the file that gave up";
    auto* loader = game::LoadAssetBundle::GetInstance();
    // Files that were fetched before the failure stay, and the counter and the break flag are back
    // at rest. The manifest version stays at 1, so the run is not recorded as complete.
    EXPECT_EQ(loader->count, 0);
    EXPECT_FALSE(loader->isBreak);
    EXPECT_EQ(Written().configVersion, 1.f);
}

TEST(SyncError, ServerErrorWhileOnlineBringsFilesToTheDefaultOnly) {
    struct Case {
        std::string name;
        bool reachable;
    };
    // Both rows get the same 500 answer and differ in the reachable setting alone. Online, the
    // loader falls back to the default manifest and fetches what is due from it; offline, it
    // fetches nothing.
    for (const Case& c : std::vector<Case>{{"online", true}, {"offline", false}}) {
        ContentWorld local;
        local.DefaultManifest(Manifest(local.Base(), 3, 23001, 1));
        configs::GetFilesConfig();
        local.ServeMaps(3);
        eng::fs::Delete((local.served / "manifest.json").string());  // the server answers 500
        if (!c.reachable) eng::Settings::Set("network.reachable", "false");
        // Levels 1 to 100 are open, which covers level 81 for map 2 but not level 192 for map 3.
        local.SavePlayer(Marks(100, 700));
        ASSERT_TRUE(local.Sync()) << c.name;
        EXPECT_TRUE(local.HasLog("[DownLoadFileConfig] Error:HTTP/1.1 500")) << c.name;
        EXPECT_FALSE(configs::hasFilesConfigServer) << c.name;
        EXPECT_EQ(eng::fs::Exists(local.DownloadFile("scene2")), c.reachable) << c.name;
        EXPECT_FALSE(eng::fs::Exists(local.DownloadFile("scene3"))) << c.name << ": map 3 is not due";
        EXPECT_EQ(Written().configVersion, 1.f) << c.name;
    }
}

TEST_F(Sync, FirstRunWithoutALevelListStartsNothing) {
    Setup(3);
    // Only the player's id is saved and no level list. The server manifest is still accepted, but
    // without the list the loader has nothing to judge a map by, and no queue may start.
    eng::SaveFile::Save("randomID", std::string("Ab3dE6gH"), configs::dataPath);
    ASSERT_TRUE(w.Sync());
    EXPECT_TRUE(configs::hasFilesConfigServer);
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene2")));
    EXPECT_FALSE(game::LoadAssetBundle::GetInstance()->UpdateQueue);
}

TEST_F(Sync, AddressesOtherThanHttpAreSkippedAndTheRestStillComes) {
    Setup(3);
    FilesConfig server = Manifest(w.Base(), 3, 23002, 2);
    // One bad address is placed in the map list, at map 2's scene file, and one in the album,
    // because the two are reported separately.
    server.scene[1].files[0].url = "file:///data/x";
    server.album.path = "file:///etc/passwd";
    w.ServeManifest(server);
    auto marks = Marks(400, 700);
    // Had level 21 not been won, the album would be absent for that reason and the check below
    // would say nothing about its address.
    marks[20] = 2;  // level 21 won: the album is due
    w.SavePlayer(marks);
    ASSERT_TRUE(w.Sync());
    EXPECT_TRUE(w.HasLog("Manifest entry skipped, its address is not http or https: map 2 file 0"));
    EXPECT_TRUE(w.HasLog("Manifest entry skipped, its address is not http or https: album"));
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene2")));
    EXPECT_FALSE(game::LoadAssetBundle::GetInstance()->IsAlbumIsCached());
    // A skipped entry does not stop the queue as a failed download does: map 3 still arrives. The
    // stored manifest keeps the earlier http address for map 2, so the refused one is not written
    // to the device.
    EXPECT_TRUE(eng::fs::Exists(w.DownloadFile("scene3")));
    EXPECT_EQ(Written().scene[1].files[0].url, w.Base() + "/quillbrook_farm/maps/scene2.ab");
}

TEST_F(Sync, ServerManifestWithOneMapOrAMissingFileQueuesOnlyWhatBothHold) {
    Setup(4);
    FilesConfig server = Manifest(w.Base(), 3, 23002, 2);
    // The device knows four maps with all their files. The server now has three, and map 3 has
    // lost its level file. Every level is open, so a file can only be held back because the server
    // does not list it.
    server.scene[2].files.RemoveAt(1);
    w.ServeManifest(server);
    w.SavePlayer(Marks(700, 700));
    ASSERT_TRUE(w.Sync());
    EXPECT_TRUE(eng::fs::Exists(w.DownloadFile("scene3")));
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("levelfiles3")));
    EXPECT_FALSE(eng::fs::Exists(w.DownloadFile("scene4")));

    // This manifest is newer in both numbers but holds a single map. The sync must still come to
    // its end and leave no queue.
    FilesConfig one = Manifest(w.Base(), 1, 23003, 3);
    w.ServeManifest(one);
    ASSERT_TRUE(w.Sync());
    EXPECT_FALSE(game::LoadAssetBundle::GetInstance()->UpdateQueue);
}

TEST_F(Sync, UnreadableAnswersLeaveBothCopiesUnchanged) {
    Setup(3);
    w.SavePlayer(Marks(400, 700));
    const std::string good = eng::json::ToJson(Manifest(w.Base(), 3, 23002, 2));
    std::string counted = good;
    // The replaced text is exactly 16 characters long, and the result claims four maps while
    // listing three. If the JSON writer put a space after the colon, find would miss and replace
    // would throw.
    counted.replace(counted.find("\"scenes_count\":3"), 16, "\"scenes_count\":4");
    struct Case {
        std::string name, body;
        bool taken;
    };
    // The accepted answer comes last, because it changes the stored manifest that the three
    // refused ones are compared against. Its body is the good JSON behind a UTF-8 byte-order mark,
    // which the reader has to step over.
    for (const Case& c : std::vector<Case>{{"not JSON", "<!DOCTYPE html><html>portal</html>", false},
                                           {"wrong types", R"({"scenes_count":"three","scene":{}})", false},
                                           {"counts disagree", counted, false},
                                           {"byte-order mark", "\xEF\xBB\xBF" + good, true}}) {
        ScriptedServer scripted([&](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.body, "application/json");
        });
        eng::Settings::Set("server.base", scripted.Base());
        // The flag outlives a row, so it is cleared here; true at the end then means that this
        // row's answer was taken.
        configs::hasFilesConfigServer = false;
        const std::string before = ReadFile(configs::FilesConfigPath());
        auto* loader = w.Loader();
        auto sync = loader->StartRoutine(configs::CheckFileConfig());
        ASSERT_TRUE(w.RunUntil([&] { return !sync.IsRunning(); })) << c.name;
        EXPECT_EQ(configs::hasFilesConfigServer, c.taken) << c.name;
        if (!c.taken) {
            EXPECT_EQ(ReadFile(configs::FilesConfigPath()), before) << c.name;
            EXPECT_TRUE(w.HasLog("[DownLoadFileConfig] Manifest rejected")) << c.name;
            EXPECT_FALSE(loader->UpdateQueue) << c.name;
        } else {
            EXPECT_EQ(configs::FilesConfigServer.configVersion, 2.f);
            // An accepted manifest starts downloads. They are run to their end before the row, and
            // the scripted server with it, goes away.
            ASSERT_TRUE(w.RunUntil([&] { return w.Idle(); })) << c.name;
        }
    }
}

}  // namespace
