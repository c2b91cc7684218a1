/*
 * Drives SaveFile against real files in a fresh folder: typed values are saved under keys,
 * CloseAll drops the open connections, and the next load has to come from disk. Other tests plant
 * damaged or foreign files, some built with SQLite directly, and check which exception a load or
 * save gives. The rest copy, rename, back up or delete files that are in use, when recent saves
 * may still sit in the "-wal" log beside the database instead of in the file itself.
 */
#include "engine/save/SaveFile.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <vector>

#include "engine/containers/Dictionary.h"
#include "engine/containers/HashSet.h"
#include "engine/containers/List.h"
#include "engine/io/File.h"
#include "tests/engine/save/SaveFixture.h"

namespace eng {
namespace {

struct Rival {
    std::string name;
    int score = 0;
    float speed = 0;
    bool bot = false;
    bool operator==(const Rival&) const = default;
};
ENG_JSON_FIELDS(Rival, name, score, speed, bot)

struct Album {
    std::map<std::string, std::set<std::string>> pages;
    std::vector<Rival> rivals;
    int version = 1;
    bool operator==(const Album&) const = default;
};
ENG_JSON_FIELDS(Album, pages, rivals, version)

struct AlbumData {
    Dictionary<std::string, HashSet<std::string>> pages;
    List<int> counts;
};
ENG_JSON_FIELDS(AlbumData, pages, counts)
// Same content in the same order.
bool operator==(const AlbumData& a, const AlbumData& b) { return json::ToJson(a) == json::ToJson(b); }

using IntPairs = std::vector<std::pair<int, int>>;

// Missions in insertion order, with a removed slot taken by the next key.
Dictionary<int, int> Missions() {
    // Removing -4 frees the middle slot and adding 100 fills it, so iteration gives 9, 100, 5 and
    // not 9, 5, 100.
    Dictionary<int, int> d{{9, 1}, {-4, 2}, {5, 3}};
    d.Remove(-4);
    d.Add(100, 4);
    return d;
}

class SaveFileTest : public testing::SaveFixture {};

// Saves one value of every stored kind; checks them with the same table.
template <class F>
void ForEachKind(F&& f) {
    // The lowest int, written as a subtraction because 2147483648 by itself does not fit an int.
    f("int", int32_t{-2147483647 - 1});
    f("float", 0.1f);
    f("bool", true);
    // Quotes, a backslash, a newline and multi-byte UTF-8: text that breaks if escaping is wrong
    // in either direction.
    f("string", std::string("\"q\" \xE4\xBB\x93 \\ \n"));
    f("emptyString", std::string());
    // The 7 extra ticks are finer than a millisecond, so a store that kept only milliseconds would
    // fail here.
    f("date", DateTime(2025, 1, 6, 12, 30, 15, 250).AddTicks(7));
    f("ints", std::vector<int>{3, -1, 0, 2147483647});
    f("bools", std::vector<bool>{true, false, true});
    f("strings", std::vector<std::string>{"a", "", "c"});
    f("emptyList", std::vector<int>{});
    f("map", IntPairs{{9, 1}, {-4, 2}, {5, 3}});  // insertion order, not sorted
    f("rival", Rival{"Ann", 12, 1.5f, true});
    f("album", Album{{{"s1", {"b", "a"}}, {"s0", {}}}, {{"Bo", 3, 0.25f, false}}, 4});
    f("list", List<int>{4, 2, 9});
    f("boolList", List<bool>{false, true});
    f("stringList", List<std::string>{"x", "\u00e9"});
    f("missions", Missions());
    AlbumData data;
    // Keys and items are added out of sorted order. AlbumData compares by its JSON text, so a
    // reload that sorted them would not be equal.
    data.pages.Add("s2", {"z", "a"});
    data.pages.Add("s1", {});
    data.counts = {1, 2};
    f("AlbumData", data);
}

TEST_F(SaveFileTest, EveryKindRoundTripsAcrossAReload) {
    ForEachKind([](const char* key, const auto& v) { SaveFile::Save(key, v); });
    // The first pass reads with the connections that wrote the values, the second after CloseAll,
    // from disk.
    for (int pass = 0; pass < 2; ++pass) {
        ForEachKind([](const char* key, const auto& v) {
            using T = std::decay_t<decltype(v)>;
            EXPECT_EQ(SaveFile::Load<T>(key), v) << key;
            EXPECT_TRUE(SaveFile::KeyExists(key)) << key;
        });
        SaveFile::CloseAll();
    }
}

TEST_F(SaveFileTest, ListsAndArraysAreOneStoredType) {
    // Each value is saved as one container type and loaded as its counterpart: List as vector,
    // Dictionary as a vector of pairs, and below that a vector as List.
    SaveFile::Save("levelStarMark", List<int>{3, -1, 0});
    SaveFile::Save("dailyMissions", Missions());
    SaveFile::CloseAll();
    EXPECT_EQ(SaveFile::Load<std::vector<int>>("levelStarMark"), (std::vector<int>{3, -1, 0}));
    EXPECT_EQ(SaveFile::Load<IntPairs>("dailyMissions"), (IntPairs{{9, 1}, {100, 4}, {5, 3}}));
    SaveFile::Save("legacy", std::vector<bool>{true});
    EXPECT_EQ(SaveFile::Load<List<bool>>("legacy"), List<bool>{true});
}

TEST_F(SaveFileTest, ASaveReplacesTheValueAndItsType) {
    SaveFile::Save("k", 5);
    SaveFile::Save("k", 6);
    EXPECT_EQ(SaveFile::Load<int>("k"), 6);
    // The stored type has to change along with the value, or the string load below would be a
    // mismatch.
    SaveFile::Save("k", std::string("text"));
    EXPECT_EQ(SaveFile::Load<std::string>("k"), "text");
}

TEST_F(SaveFileTest, LoadingAsAnotherTypeIsAMismatch) {
    SaveFile::Save("money", 100);
    SaveFile::Save("list", std::vector<int>{1});
    EXPECT_THROW(SaveFile::Load<std::string>("money"), SaveTypeMismatch);
    // An int is not converted to float, even though 100 would fit. Code that catches
    // FileUnreadable must also catch this mismatch.
    EXPECT_THROW(SaveFile::Load<float>("money"), FileUnreadable);
    // A default stands in for a missing key only, not for a value of the wrong type.
    EXPECT_THROW(SaveFile::Load<bool>("money", false, SaveFile::DefaultFile), SaveTypeMismatch);
    EXPECT_THROW(SaveFile::Load<std::vector<bool>>("list"), SaveTypeMismatch);
    EXPECT_THROW(SaveFile::Load<Rival>("money"), SaveTypeMismatch);
}

// Goes around SaveFile to create tables and values of the test's own choosing. A failed ASSERT
// returns from this helper only, so the calling test carries on.
void WriteRawDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Empty and MissingKey expect the same results from a load; Empty also checks that reading neither
// creates nor removes the file.
enum class Expect { Empty, MissingKey, Unreadable };

struct FileCase {
    const char* name;
    // Prepares the file at a path unused by the other cases; doing nothing is valid and stands for
    // a missing file.
    std::function<void(const std::string& path)> make;
    Expect expect;
};

TEST_F(SaveFileTest, MissingKeyAndUnreadableFileWithAndWithoutDefault) {
    const FileCase cases[] = {
        {"missing file", [](const std::string&) {}, Expect::Empty},
        {"0-byte file", [](const std::string& p) { fs::WriteAllText(p, ""); }, Expect::Empty},
        {"deleted key",
         [](const std::string& p) {
             SaveFile::Save("money", 5, p);
             // A second key stays behind, so the case is a file with content that lacks just the
             // requested key.
             SaveFile::Save("other", 1, p);
             SaveFile::DeleteKey("money", p);
         },
         Expect::MissingKey},
        {"garbage", [](const std::string& p) { fs::WriteAllText(p, "this is not a save file, just text"); },
         Expect::Unreadable},
        {"garbage after a save",
         [](const std::string& p) {
             SaveFile::Save("money", 5, p);
             // Overwrites a file that SaveFile has just used. The load must report the damage and
             // not return the 5 saved a moment before.
             fs::WriteAllBytes(p, std::vector<uint8_t>(4096, 0xAB));
         },
         Expect::Unreadable},
        {"database without the table",
         [](const std::string& p) { WriteRawDatabase(p, "CREATE TABLE other(x INTEGER)"); }, Expect::Unreadable},
        {"damaged value",
         [](const std::string& p) {
             // Table, key and type are all in order; only '12x' fails to parse as an int.
             WriteRawDatabase(p,
                              "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT, value TEXT);"
                              "INSERT INTO kv VALUES('money', 'int', '12x')");
         },
         Expect::Unreadable},
        {"a folder", [](const std::string& p) { fs::CreateDir(p); }, Expect::Unreadable},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File("case" + std::to_string(n++) + SaveFile::Extension);
        c.make(path);
        // Drops any connection opened while preparing the case, so the checks start by opening the
        // file.
        SaveFile::CloseAll();
        switch (c.expect) {
            case Expect::Empty:
            case Expect::MissingKey:
                EXPECT_THROW(SaveFile::Load<int>("money", path), KeyNotFound);
                EXPECT_EQ(SaveFile::Load<int>("money", 7, path), 7);
                EXPECT_FALSE(SaveFile::KeyExists("money", path));
                break;
            case Expect::Unreadable:
                EXPECT_THROW(SaveFile::Load<int>("money", path), FileUnreadable);
                // The default of 7 must not hide a damaged file, or the caller would take lost
                // data for a key never saved.
                EXPECT_THROW(SaveFile::Load<int>("money", 7, path), FileUnreadable);
                // A damaged value is found only when it is read.
                if (std::string(c.name) != "damaged value") {
                    EXPECT_THROW(SaveFile::KeyExists("money", path), FileUnreadable);
                }
                break;
        }
        if (c.expect == Expect::Empty) {
            // Loads and KeyExists must not create a file: the missing one is still missing, while
            // the 0-byte one is still there.
            EXPECT_EQ(fs::Exists(path), std::string(c.name) == "0-byte file");
        }
    }
}

TEST_F(SaveFileTest, AnUnreadableFileIsNeverOverwritten) {
    std::string path = dir.File("bad.sav");
    fs::WriteAllText(path, "garbage that a save must not replace");
    EXPECT_THROW(SaveFile::Save("money", 1, path), FileUnreadable);
    EXPECT_THROW(SaveFile::DeleteKey("money", path), FileUnreadable);
    // Throwing is not enough: the text must also be untouched after both the save and the delete.
    EXPECT_EQ(fs::ReadAllText(path), "garbage that a save must not replace");
}

TEST_F(SaveFileTest, BareNamesLiveInThePersistentFolder) {
    SaveFile::Save("k", 1, "Other" + SaveFile::Extension);
    // The bare name and the full path have to reach the same file.
    EXPECT_EQ(SaveFile::Load<int>("k", dir.File("Other.sav")), 1);
    SaveFile::Save("k", 2);
    EXPECT_TRUE(fs::Exists(dir.File("SaveData.sav")));
    // A differently spelled path, here with "./", must also lead to the file behind the default
    // name and see its latest value.
    EXPECT_EQ(SaveFile::Load<int>("k", dir.File("./SaveData.sav")), 2);
}

TEST_F(SaveFileTest, BackupRestoresTheSavedState) {
    // Without a save file both calls return false, and neither may create one.
    EXPECT_FALSE(SaveFile::CreateBackup());
    EXPECT_FALSE(SaveFile::RestoreBackup());
    EXPECT_FALSE(SaveFile::FileExists());

    SaveFile::Save("money", 10);
    SaveFile::Save("name", std::string("Ann"));
    EXPECT_TRUE(SaveFile::CreateBackup());
    EXPECT_EQ(SaveFile::BackupPath(), dir.File("SaveData.sav.bac"));
    EXPECT_TRUE(fs::Exists(dir.File("SaveData.sav.bac")));

    SaveFile::Save("money", 99);
    SaveFile::DeleteKey("name");
    // By now one key has changed, one is gone and the file itself is unreadable. Restoring must
    // undo all three, so it cannot depend on opening the current file.
    fs::WriteAllText(dir.File("SaveData.sav"), "broken");
    ASSERT_TRUE(SaveFile::RestoreBackup());
    EXPECT_EQ(SaveFile::Load<int>("money"), 10);
    EXPECT_EQ(SaveFile::Load<std::string>("name"), "Ann");

    // A file in another folder backs up into the persistent folder.
    testing::TempDir other;
    std::string elsewhere = other.File("Files.sav");
    SaveFile::Save("k", 1, elsewhere);
    EXPECT_TRUE(SaveFile::CreateBackup(elsewhere));
    EXPECT_EQ(SaveFile::Load<int>("k", dir.File("Files.sav.bac")), 1);
}

// Fills a file with enough keys that its log holds most of the data.
void SaveMany(const std::string& file, int n) {
    // Each list repeats its own index, so key7 holds fifty sevens and a mixed-up value is noticed.
    for (int i = 0; i < n; ++i) SaveFile::Save("key" + std::to_string(i), std::vector<int>(50, i), file);
}
// The ASSERT leaves at the first wrong key, so a broken file gives one failure instead of
// hundreds.
void ExpectMany(const std::string& file, int n) {
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(SaveFile::Load<std::vector<int>>("key" + std::to_string(i), file), std::vector<int>(50, i)) << i;
}

TEST_F(SaveFileTest, CopyAndRenameOfAnOpenFileKeepEveryKey) {
    SaveMany("Live.sav", 300);
    // Live.sav has just been written and not closed, so its log must be folded in before the copy
    // and the rename.
    SaveFile::CopyFile("Live.sav", "Copy.sav", false);
    SaveFile::RenameFile("Live.sav", "Renamed.sav");
    EXPECT_FALSE(SaveFile::FileExists("Live.sav"));
    EXPECT_FALSE(fs::Exists(dir.File("Live.sav-wal")));
    // The files alone, with no log beside them, hold every key.
    EXPECT_FALSE(fs::Exists(dir.File("Copy.sav-wal")));
    ExpectMany("Copy.sav", 300);
    ExpectMany("Renamed.sav", 300);
    // Both calls must refuse an existing target, and the last check shows that Renamed.sav kept
    // its content.
    EXPECT_THROW(SaveFile::CopyFile("Copy.sav", "Renamed.sav", false), IoError);
    EXPECT_THROW(SaveFile::MoveFile("Copy.sav", "Renamed.sav"), IoError);
    ExpectMany("Renamed.sav", 300);
}

TEST_F(SaveFileTest, AByteCopyRightAfterASaveHasEveryKey) {
    SaveMany("Live.sav", 200);
    // Through eng::fs, as the game copies its backups.
    fs::WriteAllBytes(dir.File("Bytes.sav"), fs::ReadAllBytes(dir.File("Live.sav")));
    fs::Copy(dir.File("Live.sav"), dir.File("FsCopy.sav"), false);
    // Saved after both copies were taken, so it must appear in Live.sav but not in Bytes.sav.
    SaveFile::Save("after", 1, "Live.sav");
    // Both ways of asking for the size must agree, even straight after a save that may still be in
    // the log.
    int64_t size = SaveFile::FileSize("Live.sav");
    EXPECT_EQ(size, fs::Size(dir.File("Live.sav")));
    ExpectMany("Bytes.sav", 200);
    ExpectMany("FsCopy.sav", 200);
    EXPECT_FALSE(SaveFile::KeyExists("after", "Bytes.sav"));
    EXPECT_EQ(SaveFile::Load<int>("after", "Live.sav"), 1);
}

TEST_F(SaveFileTest, ReplacingAFileDropsItsOldLog) {
    SaveFile::Save("old", 1, "A.sav");
    SaveFile::Save("new", 2, "B.sav");
    // A.sav was just written, so its log may still hold "old". Left beside the new file, that log
    // could bring the old content back.
    SaveFile::CopyFile("B.sav", "A.sav", true);
    EXPECT_FALSE(SaveFile::KeyExists("old", "A.sav"));
    EXPECT_EQ(SaveFile::Load<int>("new", "A.sav"), 2);
    // The replaced file must also take new saves and keep them across a reload.
    SaveFile::Save("more", 3, "A.sav");
    SaveFile::CloseAll();
    EXPECT_EQ(SaveFile::Load<int>("more", "A.sav"), 3);
}

TEST_F(SaveFileTest, DeleteFileRemovesTheLogFiles) {
    SaveFile::Save("k", 1);
    // Makes sure there is a log to delete; otherwise the empty folder below would prove little.
    EXPECT_TRUE(fs::Exists(dir.File("SaveData.sav-wal")));
    SaveFile::DeleteFile();
    // The second call shows that deleting a missing file is not an error.
    SaveFile::DeleteFile();
    EXPECT_EQ(fs::ListFiles(dir.Path()), std::vector<std::string>{});
    EXPECT_FALSE(SaveFile::FileExists());
    EXPECT_EQ(SaveFile::Load<int>("k", 0, SaveFile::DefaultFile), 0);
}

TEST_F(SaveFileTest, ALogLeftByACrashIsFoldedInBeforeACopy) {
    std::string path = dir.File("Crash.sav");
    SaveFile::Save("k", 42, path);
    fs::Size(path);  // checkpoints: from here on "late" lives only in the log
    SaveFile::Save("late", 7, path);
    // A copy of the file and its log, as a run that crashed would leave them.
    std::filesystem::copy_file(path, dir.File("Crash2.sav"));
    // Copied with std::filesystem because fs::Copy would fold the log in first. SQLite finds a log
    // by the database name plus "-wal", so both files need the matching new name.
    std::filesystem::copy_file(path + "-wal", dir.File("Crash2.sav-wal"));
    std::string copy = dir.File("Crash2.sav");
    // Only the database is copied here, so "late" reaches Copied.sav only if the log was folded in
    // first.
    fs::Copy(copy, dir.File("Copied.sav"), false);
    EXPECT_EQ(SaveFile::Load<int>("late", dir.File("Copied.sav")), 7);
    EXPECT_EQ(SaveFile::Load<int>("late", copy), 7);
}

}  // namespace
}  // namespace eng
