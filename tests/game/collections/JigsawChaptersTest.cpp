// Jigsaw chapters: loading in sequence from the main bundle and the chapter
// files, the chapter list from the loopback game server with its cache and
// built-in fallback, the checks on names, addresses and downloaded files, and
// chapter 0 across a re-download of the main bundle.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/data/DataFile.h"
#include "tests/game/collections/JigsawWorld.h"

using game::JigsawRecall;
using jigsawtest::JigsawWorld;
namespace DataFile = game::DataFile;

namespace {

// Looks in the persistent folder, where downloaded chapters and the cached chapter list are kept.
bool Exists(const std::string& name) { return eng::fs::Exists(JigsawWorld::Persistent(name)); }

}  // namespace

// Chapter 0 comes from the main bundle and has to be there before anything else loads. The
// chapters from the list are then downloaded, opened and appended in order, and each one's version
// is saved under its file name.
TEST(JigsawChapters, FirstRunLoadsChapterZeroThenDownloadsTheListedChapters) {
    JigsawWorld w;
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawRecall::DataCount(), 0) << "nothing without the main bundle";
    w.OpenMain({"Main"});
    JigsawRecall::LoadRes();
    ASSERT_EQ(JigsawRecall::DataCount(), 1);

    std::vector<JigsawWorld::Entry> list;
    for (int n = 2; n <= 6; ++n) {
        // File numbers start at 2, while chapter 0 is the main bundle, so chapter_2 ends up at
        // index 1 of the list.
        w.ServeChapter(n, {"C" + std::to_string(n)});
        list.push_back({"chapter_" + std::to_string(n), 1, ""});
    }
    w.ServeList(list);
    ASSERT_TRUE(w.Update());
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "C2", "C3", "C4", "C5", "C6"}));
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(DataFile::Load<int>("chapter_" + std::to_string(n), 0), 1);
    EXPECT_TRUE(Exists("chapters.Json"));

    // A restart loads them again from disk; a list at the saved versions fetches nothing.
    JigsawWorld::Reset();
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawRecall::DataCount(), 6);
    // The server now holds other content under the same version number. If the update fetched it
    // anyway, the title after the next restart would be "new" and not "C2".
    for (int n = 2; n <= 6; ++n) w.ServeChapter(n, {"new"});
    ASSERT_TRUE(w.Update());
    EXPECT_EQ(JigsawRecall::DataCount(), 6);
    JigsawWorld::Reset();
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawWorld::Titles()[1], "C2");
}

// A download is decided by comparing the listed version with the one saved under the chapter's
// name, not by comparing contents. A newer file replaces the one on disk at once, but the chapter
// already open is kept until the next start.
TEST(JigsawChapters, SavedVersionDecidesAndANewerVersionShowsFromTheNextStart) {
    JigsawWorld w;
    w.OpenMain();
    w.PutChapterFile(2, {"old"});
    // The version has to be saved along with the file put on disk, since that number is what the
    // list entry is compared with.
    DataFile::Save("chapter_2", 3);
    JigsawRecall::LoadRes();
    w.ServeChapter(2, {"new"});
    w.ServeList({{"chapter_2", 3, ""}});
    ASSERT_TRUE(w.Update());
    // Without this restart the title would prove nothing, because an open chapter keeps its old
    // content even after a new download.
    JigsawWorld::Reset();
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "old"})) << "version 3 with 3 saved";

    w.ServeList({{"chapter_2", 4, ""}});
    ASSERT_TRUE(w.Update());
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "old"})) << "the open chapter stays this run";
    // The new version is already saved though the old title still shows, so a further update in
    // the same run has no reason to fetch it again.
    EXPECT_EQ(DataFile::Load<int>("chapter_2", 0), 4);
    JigsawWorld::Reset();
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "new"}));
}

// Loading stops at the first gap: with files 2 and 4 on disk, 4 waits until 3 is there. A later
// call to LoadRes carries on from the chapters already loaded and adds both 3 and 4.
TEST(JigsawChapters, ChaptersLoadStrictlyInSequence) {
    JigsawWorld w;
    w.OpenMain();
    w.PutChapterFile(2, {"C2"});
    w.PutChapterFile(4, {"C4"});
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "C2"}));
    w.PutChapterFile(3, {"C3"});
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "C2", "C3", "C4"}));
}

TEST(JigsawChapters, AServerErrorReadsTheCacheElseTheBuiltInList) {
    JigsawWorld w;
    w.OpenMain();
    w.ServeChapter(2, {"C2"});
    w.ServeChapter(3, {"C3"});
    // The built-in list is chapters.json in the resources, and the cache is chapters.Json in the
    // persistent folder. The two differ in the case of one letter as well as in place.
    contenttest::WriteFile(w.resources / "chapters.json", w.ChapterList({{"chapter_2", 1, ""}}));
    // Only the request for the list fails; the chapter files can still be downloaded from the test
    // server.
    eng::Settings::Set("server.base", "http://127.0.0.1:1");  // nothing listens there
    ASSERT_TRUE(w.Update());
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "C2"})) << "the built-in list";

    // The built-in list still names only chapter 2, so gaining C3 proves that the cache is read
    // first when both exist.
    contenttest::WriteFile(JigsawWorld::Persistent("chapters.Json"), w.ChapterList({{"chapter_3", 1, ""}}));
    ASSERT_TRUE(w.Update());
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "C2", "C3"})) << "the cached list";

    // Offline, the files on disk still load.
    w.Serve("quillbrook_farm/jigsaw/chapter_2.ab", "");
    JigsawWorld::Reset();
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawRecall::DataCount(), 3);
}

TEST(JigsawChapters, BadListsAreLoggedAndChangeNothing) {
    struct Case {
        const char* what;
        std::string body;
        bool parses;
    };
    for (const Case& c : {Case{"not JSON", "<html>busy</html>", false},
                          Case{"wrong types", R"({"JigaswChapters":[{"name":5,"version":"x","path":[]}]})", false},
                          Case{"a byte-order mark", "", true}}) {
        JigsawWorld w;
        w.OpenMain();
        JigsawRecall::LoadRes();
        w.ServeChapter(2, {"C2"});
        // The third case puts a byte-order mark in front of a valid list, which must be accepted.
        // The other two bodies are sent as they stand.
        const std::string body = c.parses ? "\xEF\xBB\xBF" + w.ChapterList({{"chapter_2", 1, ""}}) : c.body;
        // Answers the game server never gives come from a scripted one.
        contenttest::ScriptedServer list([&](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
        eng::Settings::Set("server.base", list.Base());
        // Update still finishes with a list that does not parse: the count stays at 1 and the log
        // tells why. Only the list with the mark brings the second chapter.
        ASSERT_TRUE(w.Update()) << c.what;
        EXPECT_EQ(JigsawRecall::DataCount(), c.parses ? 2 : 1) << c.what;
        EXPECT_EQ(w.HasLog("Jigsaw chapter list does not parse"), !c.parses) << c.what;
        // The cache holds the exact bytes of the answer, the mark included, even when they do not
        // parse.
        EXPECT_EQ(contenttest::ReadFile(JigsawWorld::Persistent("chapters.Json")), body) << "cached as received";
    }
}

// A chapter's name serves both as its file name and as its key in the saved data, so a wrong name
// could overwrite other data. "money" would replace the coins with a version number,
// "chapters.Json" would replace the cached list, and "../x" would leave the folder.
TEST(JigsawChapters, NamesAndAddressesThatAreNoChapterAreSkipped) {
    JigsawWorld w;
    w.OpenMain();
    JigsawRecall::LoadRes();
    DataFile::Save("money", 100);
    const std::string before = contenttest::ReadFile(JigsawWorld::Persistent("chapters.Json"));
    // A valid bundle waits at this address, so a skipped entry is skipped because of its name and
    // not because the download failed.
    w.Serve("quillbrook_farm/jigsaw/money.ab", w.ChapterBundle({}));
    w.ServeChapter(2, {"C2"});
    const std::string file = "file://" + JigsawWorld::Persistent("x");
    // The first four entries fail on the name, "chapter_02" because of its leading zero. The last
    // has a good name, but its address points to a local file.
    w.ServeList({{"money", 5, ""}, {"chapters.Json", 5, w.Base() + "/quillbrook_farm/jigsaw/money.ab"},
                 {"../x", 5, w.Base() + "/quillbrook_farm/jigsaw/money.ab"}, {"chapter_02", 5, ""},
                 {"chapter_2", 1, file}});
    ASSERT_TRUE(w.Update());
    EXPECT_EQ(DataFile::Load<int>("money", 0), 100);
    EXPECT_FALSE(DataFile::Has("chapter_2"));
    EXPECT_FALSE(DataFile::Has("../x"));
    EXPECT_FALSE(Exists("money"));
    EXPECT_FALSE(eng::fs::Exists(eng::Application::PersistentDataPath() + "/../x"));
    EXPECT_FALSE(Exists("chapter_2"));
    EXPECT_EQ(JigsawRecall::DataCount(), 1);
    EXPECT_TRUE(w.HasLog("its name is no chapter file: ../x"));
    EXPECT_TRUE(w.HasLog("its address is not http or https: chapter_2"));
}

TEST(JigsawChapters, BrokenDownloadsLeaveNoFileAndBrokenFilesAreFetchedAgain) {
    JigsawWorld w;
    w.OpenMain();
    JigsawRecall::LoadRes();
    const std::string good = w.ChapterBundle({"C2"});
    w.ServeList({{"chapter_2", 1, ""}});
    // One body is a real bundle cut in half, the other an error page sent in place of the file.
    // Neither may leave a chapter file, a temporary file or a saved version, so the next update
    // tries again.
    for (const std::string& body : {good.substr(0, good.size() / 2), std::string("<html>404</html>")}) {
        w.Serve("quillbrook_farm/jigsaw/chapter_2.ab", body);
        ASSERT_TRUE(w.Update());
        EXPECT_FALSE(Exists("chapter_2"));
        EXPECT_FALSE(Exists("chapter_2.tmp"));
        EXPECT_FALSE(DataFile::Has("chapter_2"));
        EXPECT_EQ(JigsawRecall::DataCount(), 1);
    }

    // Files that open but are no chapter, and a damaged file on disk: deleted,
    // the key reset, and fetched again at the next check.
    struct Case {
        const char* what;
        std::string bytes;
    };
    // These files get past the download and fail later: one has two pictures where three are
    // needed, one has a title table that breaks off, and one does not open at all.
    for (const Case& c : {Case{"no third picture", w.ChapterBundle({"C2", {0, 1}})},
                          Case{"a broken title table", w.ChapterBundle({"C2", {0, 1, 2}, "{\"LocalizationItemList\":"})},
                          Case{"a damaged file", "PK garbage"}}) {
        JigsawWorld::Reset();
        contenttest::WriteFile(JigsawWorld::Persistent("chapter_2"), c.bytes);
        // The saved version equals the listed one. Unless the failed load deletes this key, the
        // update below would take the chapter as current and never fetch the good copy.
        DataFile::Save("chapter_2", 1);
        JigsawRecall::LoadRes();
        EXPECT_EQ(JigsawRecall::DataCount(), 1) << c.what;
        EXPECT_FALSE(Exists("chapter_2")) << c.what;
        EXPECT_FALSE(DataFile::Has("chapter_2")) << c.what;
        w.Serve("quillbrook_farm/jigsaw/chapter_2.ab", good);
        ASSERT_TRUE(w.Update());
        EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main", "C2"})) << c.what;
        eng::fs::Delete(JigsawWorld::Persistent("chapter_2"));
    }
    // A downloaded bundle that is no chapter takes the same path.
    JigsawWorld::Reset();
    // The last case ended with a successful fetch that saved version 1. The key has to go, or the
    // update would skip the download this part is about.
    DataFile::Delete("chapter_2");
    JigsawRecall::LoadRes();
    w.Serve("quillbrook_farm/jigsaw/chapter_2.ab", w.ChapterBundle({"C2", {0, 1}}));
    ASSERT_TRUE(w.Update());
    EXPECT_FALSE(Exists("chapter_2"));
    EXPECT_FALSE(DataFile::Has("chapter_2"));
}

TEST(JigsawChapters, ChapterZeroFollowsTheMainBundle) {
    JigsawWorld w;
    w.OpenMain({"Main 1"});
    w.PutChapterFile(2, {"C2"});
    JigsawRecall::LoadRes();
    ASSERT_EQ(JigsawRecall::DataCount(), 2);

    // A re-download unloads the main bundle with its objects.
    auto* loader = game::LoadAssetBundle::GetInstance();
    // Unloading with true also destroys the objects loaded from the bundle, so the pictures of
    // chapter 0 are gone while its entry is still in the list. The getters must then return
    // nothing for index 0, while index 1, which comes from its own file, keeps its picture.
    loader->JigsawRecallMainAB->Unload(true);
    loader->JigsawRecallMainAB.Reset();
    EXPECT_FALSE(JigsawRecall::Active());
    EXPECT_FALSE(JigsawRecall::GetCoverSp(0)) << "no stale picture";
    EXPECT_FALSE(JigsawRecall::GetJigsawSp(0, 2));
    EXPECT_TRUE(JigsawRecall::GetCoverSp(1));

    w.OpenMain({"Main 2"});
    // Chapter 0 is built again at index 0 and C2 stays where it was, neither moved nor added
    // twice.
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main 2", "C2"})) << "rebuilt in place";
    EXPECT_TRUE(JigsawRecall::GetCoverSp(0));

    // A main bundle without a usable chapter leaves the list empty.
    w.OpenMain({"Main 3", {0, 1}});
    JigsawRecall::LoadRes();
    // Chapter 2 is still fine on disk, but with no chapter 0 the list must be empty, or C2 would
    // slide to index 0. The next good main bundle brings both back.
    EXPECT_EQ(JigsawRecall::DataCount(), 0);
    EXPECT_TRUE(w.HasLog("The jigsaw main bundle holds no usable chapter"));
    w.OpenMain({"Main 4"});
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawWorld::Titles(), (std::vector<std::string>{"Main 4", "C2"}));
}

TEST(JigsawChapters, AListThatNeverAnswersHoldsNothingElseUp) {
    JigsawWorld w;
    // Declared before the server that reads it, so it is destroyed after the server and a handler
    // still running never refers to a dead variable.
    std::atomic<bool> release{false};
    contenttest::ScriptedServer slow([&](const httplib::Request&, httplib::Response& res) {
        // The answer is held until the test releases it. The limit of 3000 waits of 1 ms lets the
        // handler end by itself if the test fails early.
        for (int i = 0; i < 3000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        res.set_content(R"({"JigaswChapters":[]})", "application/json");
    });
    eng::Settings::Set("server.base", slow.Base());
    w.OpenMain();
    w.PutChapterFile(2, {"C2"});
    JigsawRecall::UpdateChapters();
    for (int i = 0; i < 30; ++i) w.world->Step();
    JigsawRecall::LoadRes();
    // The request must still be open here, or loading from disk would not be shown to work
    // alongside it.
    EXPECT_TRUE(JigsawRecall::IsUpdatingChapters());
    EXPECT_EQ(JigsawRecall::DataCount(), 2) << "loading from disk goes on meanwhile";
    JigsawRecall::UpdateChapters();  // one request at a time
    release = true;
    EXPECT_TRUE(w.RunUntil([] { return !JigsawRecall::IsUpdatingChapters(); }));
    // The second UpdateChapters call came while the first was pending and must be dropped, so the
    // server sees one request.
    EXPECT_EQ(slow.hits, 1);
}
