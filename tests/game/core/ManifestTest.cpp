// The download manifest's three copies and the merges between them, without
// the network: parsing a server answer, the first device copy, the merge of a
// newer default and of the server's map entries, and the small lookups.
#include <gtest/gtest.h>

#include "engine/content/BundleCache.h"
#include "engine/core/Settings.h"
#include "tests/game/core/content/ContentWorld.h"

namespace {

using contenttest::ContentWorld;
using contenttest::Manifest;
using contenttest::ReadFile;
using contenttest::WriteFile;
using game::configs;
using game::FilesConfig;

TEST(Manifest, ServerAnswersThatAreNotAManifestAreRejectedWithTheReason) {
    ContentWorld w;
    // A valid manifest with three maps. The rejected variants below are mostly single edits of
    // this text, so each fails for one reason.
    const std::string good = eng::json::ToJson(Manifest("http://h", 3, 23001));
    struct Case {
        std::string name, text;
        bool ok;
    };
    std::string wrongType = good;
    // Puts quotes around the number; 16 is the length of the replaced text "scenes_count":3.
    wrongType.replace(wrongType.find("\"scenes_count\":3"), 16, "\"scenes_count\":\"3\"");
    std::string moreCounted = good;
    // Announces 5 maps while the list still holds 3, so a loop up to the count would run past the
    // list.
    moreCounted.replace(moreCounted.find("\"scenes_count\":3"), 16, "\"scenes_count\":5");
    std::string renumbered = good;
    // The second map now calls itself 7. Map numbers have to follow the list order, because other
    // code reaches map 2 as scene[1].
    renumbered.replace(renumbered.find("\"sceneNum\":2"), 12, "\"sceneNum\":7");
    // A leading UTF-8 byte-order mark is accepted. The HTML row stands for a network login page
    // that answers in place of the server, and the array row holds a good manifest at the wrong
    // level.
    for (const Case& c : std::vector<Case>{{"plain", good, true},
                                           {"byte-order mark", "\xEF\xBB\xBF" + good, true},
                                           {"not JSON", "<html><body>Log in to the Wi-Fi</body></html>", false},
                                           {"wrong type", wrongType, false},
                                           {"count above the list", moreCounted, false},
                                           {"map out of order", renumbered, false},
                                           {"array", "[" + good + "]", false}}) {
        FilesConfig out;
        // A marker value: if a rejected answer had been copied even in part, the 77 could be lost.
        out.level_Count = 77;
        std::string error;
        EXPECT_EQ(configs::ParseServerManifest(c.text, out, error), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(out.scene.Count(), 3) << c.name;
        } else {
            EXPECT_EQ(out.level_Count, 77) << c.name << ": nothing taken over";
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST(Manifest, FreshInstallWritesTheDefaultAndTakesOverTheLegacyFertileFieldEntry) {
    // Run without and with the old separate fertile-field file, so the same checks show what that
    // file changes.
    for (bool legacy : {false, true}) {
        ContentWorld w;
        w.DefaultManifest(Manifest("http://h", 3, 23001));
        const std::string legacyFile = eng::Application::PersistentDataPath() + "/ff_Config.json";
        if (legacy)
            WriteFile(legacyFile, R"({"base_url":"http://old/ff/","desc":{"ff_Resource":{"version":5,"path":"r"},)"
                                  R"("levels":{"version":6,"path":"l"}}})");
        // There is no device copy yet, so this call takes the default manifest and writes it to
        // FilesConfigPath.
        configs::GetFilesConfig();
        EXPECT_TRUE(eng::fs::Exists(configs::FilesConfigPath()));
        EXPECT_EQ(configs::filesConfig.scene.Count(), 3);
        EXPECT_EQ(configs::filesConfig.fertileField.base_url, legacy ? "http://old/ff/" : "http://h/quillbrook_farm/ff/");
        // Entry 2 is the levels bundle: the old file gives it version 6 and the resource bundle
        // version 5, so a mix-up of the two would show. Without the old file the default's 23001
        // stands.
        EXPECT_EQ(configs::GetLocalFFConfigVersion(2), legacy ? 6 : 23001);
        // The old file is gone after its entry was taken over, so a later start cannot apply it a
        // second time.
        EXPECT_FALSE(eng::fs::Exists(legacyFile));
    }
}

TEST(Manifest, DamagedDeviceCopyIsKeptAsideAndTheDefaultTakesItsPlace) {
    ContentWorld w;
    w.DefaultManifest(Manifest("http://h", 3, 23001));
    // Cut off after the first key, like a write that was interrupted.
    WriteFile(configs::FilesConfigPath(), "{\"configVersion\":");
    configs::GetFilesConfig();
    EXPECT_EQ(configs::filesConfig.scene.Count(), 3);
    // The damaged text is kept unchanged under the added ending ".bad", while the normal path is
    // free for the default.
    EXPECT_EQ(ReadFile(configs::FilesConfigPath() + ".bad"), "{\"configVersion\":");
    EXPECT_TRUE(w.HasLog("FilesConfig.Json unreadable"));
}

TEST(Manifest, NewerDefaultKeepsTheVersionOfABundleTheDeviceHolds) {
    ContentWorld w;
    FilesConfig device = Manifest("http://h", 3, 5, 2);
    // Differs from the default's album, so the check below can tell which side won.
    device.album = {1, "http://h/old-album.ab"};
    FilesConfig fresh = Manifest("http://h", 3, 6, 3);
    // The default brings a new address as well as a new version for map 2, to show that the two
    // are kept or replaced together.
    fresh.scene[1].files[0].url = "http://h/new/scene2.ab";
    w.DefaultManifest(fresh);
    WriteFile(configs::FilesConfigPath(), eng::json::ToJson(device));
    // Map 2's scene bundle sits in the engine cache at version 5.
    WriteFile(eng::BundleCache::PathFor(device.scene[1].files[0].url, 5), "cached");
    w.Loader();
    configs::GetFilesConfig();
    const auto& scene2 = configs::filesConfig.scene[1].files[0];
    // The default offers version 6, but the device holds the file of version 5, so the entry keeps
    // 5 and the old address. Version 6 here would point away from the file in the cache.
    EXPECT_EQ(scene2.version, 5);
    EXPECT_EQ(scene2.url, "http://h/quillbrook_farm/maps/scene2.ab");
    EXPECT_EQ(configs::filesConfig.scene[2].files[0].version, 6);  // not held: the default's
    EXPECT_EQ(configs::filesConfig.configVersion, 2.f);
    // Nothing of the album is on the device, so the default's entry replaces the old one.
    EXPECT_EQ(configs::filesConfig.album.path, fresh.album.path);
    FilesConfig written;
    // Reads the file back, since the merge must reach the device copy and not just the manifest in
    // memory.
    ASSERT_TRUE(eng::json::FromJson(ReadFile(configs::FilesConfigPath()), written));
    EXPECT_EQ(written.scene[1].files[0].version, 5);
}

TEST(Manifest, ServerVersionReplacesAMapFileOnlyWhenTheDeviceLacksTheOldOne) {
    struct Case {
        std::string name;
        bool downloaded;
        std::string serverUrl;
        int expected;
    };
    // The device manifest has map 3 at version 6 and the server offers 7. With the old file
    // downloaded it stays at 6; without it the server's 7 is taken; a "file:" address is refused
    // even though the file is missing.
    for (const Case& c : std::vector<Case>{{"downloaded", true, "http://s/scene3.ab", 6},
                                           {"missing", false, "http://s/scene3.ab", 7},
                                           {"missing, file address", false, "file:///data/x", 6}}) {
        ContentWorld w;
        configs::filesConfig = Manifest("http://h", 3, 6);
        FilesConfig server = Manifest("http://s", 3, 6);
        server.scene[2].files[0] = {7, c.serverUrl};
        // The map count must travel with the file version: 12 together with version 7, otherwise
        // the old 10.
        server.scene[2].map_count = 12;
        auto* loader = w.Loader();
        if (c.downloaded) WriteFile(w.DownloadFile("scene3"), "bundle");
        configs::SyncFileConfig(server);
        const auto& scene3 = configs::filesConfig.scene[2];
        EXPECT_EQ(scene3.files[0].version, c.expected) << c.name;
        EXPECT_EQ(scene3.map_count, c.expected == 7 ? 12 : 10) << c.name;
        EXPECT_EQ(scene3.files[0].url == c.serverUrl, c.expected == 7) << c.name;
        // The refused address must leave a log line, and the two ordinary rows must not.
        EXPECT_EQ(w.HasLog("Manifest entry skipped"), c.serverUrl.starts_with("file:")) << c.name;
        (void)loader;
    }
}

TEST(Manifest, ServerManifestWithFewerMapsOrFilesChangesOnlyWhatBothHold) {
    ContentWorld w;
    // The device knows four maps at version 6, the server three at version 9. Nothing is
    // downloaded, so any entry that both sides hold may move to 9.
    configs::filesConfig = Manifest("http://h", 4, 6);
    FilesConfig server = Manifest("http://s", 3, 9);
    server.scene[2].files.RemoveAt(1);  // map 3 without its level files
    w.Loader();
    configs::SyncFileConfig(server);
    EXPECT_EQ(configs::filesConfig.scene[2].files[0].version, 9);
    // The server's map 3 has no second file, so the merge must neither read past its list nor drop
    // the device's entry.
    EXPECT_EQ(configs::filesConfig.scene[2].files[1].version, 6);
    // Map 4 is unknown to the server and stays as it was.
    EXPECT_EQ(configs::filesConfig.scene[3].files[0].version, 6);
}

TEST(Manifest, RequestCarriesEncodedValuesOnTheConfiguredScheme) {
    ContentWorld w;
    // The value holds the characters that would split a query string or end it early.
    eng::SaveFile::Save("randomID", std::string("a&b=c d"), configs::dataPath);
    eng::Settings::Set("server.base", "https://games.example:8443");
    const std::string url = configs::ManifestRequestUrl();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // scheme, host and port come from the setting.
    EXPECT_EQ(url.rfind("https://games.example:8443/cgi-bin/quillbrook_farm/require_desc_file.py?apk_version=", 0), 0u)
        << url;
    // The & becomes %26, the = becomes %3D and the space a plus sign, so the value arrives as one
    // parameter.
    EXPECT_NE(url.find("&user_random_id=a%26b%3Dc+d"), std::string::npos) << url;
}

TEST(Manifest, LookupsOnTheStoredManifest) {
    ContentWorld w;
    configs::filesConfig = Manifest("http://h", 3, 6);
    // Index 1 is map 2. Map 1 keeps the values of the test manifest, so the lookups below also
    // show that the map number is turned into the right index.
    configs::filesConfig.scene[1].map_count = 8;
    configs::filesConfig.scene[1].mapTail_Length = 1500;
    EXPECT_EQ(configs::GetWorldLength(1), 16200.f);
    EXPECT_EQ(configs::GetWorldLength(2), 16620.f);
    EXPECT_EQ(configs::GetWorldMapCount(2), 8);
    EXPECT_EQ(configs::GetFertileFieldUrl(1), "http://h/quillbrook_farm/ff/ff_resource.ab");
    // Fertile-field entries are numbered 1 and 2; another number gives an empty address.
    EXPECT_EQ(configs::GetFertileFieldUrl(3), "");
    configs::FilesConfigServer = Manifest("http://s", 3, 6);
    configs::hasFilesConfigServer = true;
    EXPECT_EQ(configs::GetFertileFieldUrl(2), "http://s/quillbrook_farm/ff/ff_levels.ab");
}

}  // namespace
