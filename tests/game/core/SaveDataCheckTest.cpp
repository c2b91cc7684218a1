// The save-file check of the start-up on real files: the old save of the
// persistent folder, then the backup against the save by open levels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/save/SaveFile.h"
#include "engine/test/World.h"
#include "game/core/configs.h"

namespace {

using eng::List;
using eng::SaveFile::Extension;

// One file of the check: absent, unreadable, without "levelStarMark", or with a list.
struct SavedFile {
    // None comes first and is the default, so an empty SavedFile stands for a file that does not
    // exist.
    enum Kind { None, Garbage, NoList, Levels } kind = None;
    List<int> levels;
};
SavedFile Absent() { return {}; }
SavedFile Garbage() { return {SavedFile::Garbage, {}}; }
SavedFile NoList() { return {SavedFile::NoList, {}}; }
// Open levels get 1, 2, 3, 1 and so on as stars, followed by -1 for the locked ones. Open(12, 5)
// has 17 entries but counts as 12, which shows that the check counts open levels and not the
// list's length.
SavedFile Open(int count, int locked = 0) {
    SavedFile f{SavedFile::Levels, {}};
    for (int i = 0; i < count; ++i) f.levels.Add(i % 3 + 1);
    for (int i = 0; i < locked; ++i) f.levels.Add(-1);
    return f;
}
// Takes a list as it is, for the edge cases Open cannot build together: a lone 0, or a list given
// value by value.
SavedFile Levels(List<int> levels) { return {SavedFile::Levels, std::move(levels)}; }

struct CheckCase {
    const char* name;
    SavedFile legacy, save, backup;
    // Which file's content the save and the backup hold afterwards ("" for no file).
    const char* saveAfter;
    const char* backupAfter;
    // False in each row: the old save never stays in place, whether it becomes the backup or is
    // deleted.
    bool legacyRemains;
    const char* logged;
};

// Signs each readable file with its role under "who". After the check, Who reads that mark to tell
// whose content a path now holds, even after a copy.
void Write(const std::string& file, const SavedFile& content, const std::string& who) {
    if (content.kind == SavedFile::None) return;
    if (content.kind == SavedFile::Garbage) {
        // Written around the save-file code, so the content is no save at all. NoList differs: it
        // is a readable save that lacks the level list.
        eng::fs::WriteAllText(file, "not a save file at all, just some text of " + who);
        return;
    }
    eng::SaveFile::Save("who", who, file);
    if (content.kind == SavedFile::Levels) eng::SaveFile::Save("levelStarMark", content.levels, file);
}

// Keeps three outcomes apart: "" for no file, "unreadable" for one that cannot be loaded,
// otherwise the role that wrote it.
std::string Who(const std::string& file) {
    if (!eng::SaveFile::FileExists(file)) return "";
    try {
        return eng::SaveFile::Load<std::string>("who", file);
    } catch (const std::exception&) {
        return "unreadable";
    }
}

TEST(SaveDataCheck, TheBackupReplacesASaveWithFewerOpenLevels) {
    // The backup wins only with strictly more open levels: 30 against 12 replaces the save, 30
    // against 30 does not. In LegacyBecomesBackup the two steps follow each other: the old save
    // with 40 levels first becomes the backup, then beats the save with 10, so both paths end with
    // "legacy".
    const std::vector<CheckCase> cases = {
        {"FreshInstall", Absent(), Absent(), Absent(), "", "", false, "Persistent SaveData not found"},
        {"BackupAhead", Absent(), Open(12, 5), Open(30), "backup", "backup", false, ""},
        {"EqualProgress", Absent(), Open(30), Open(30), "save", "backup", false, ""},
        {"SaveAhead", Absent(), Open(31), Open(30), "save", "backup", false, ""},
        {"NoSaveYet", Absent(), Absent(), Open(3), "backup", "backup", false, ""},
        // An empty list and a list of locked levels both count as 1.
        {"EmptyListAgainstTwo", Absent(), Levels({}), Open(2), "backup", "backup", false, ""},
        {"EmptyListAgainstOne", Absent(), Levels({}), Open(1), "save", "backup", false, ""},
        {"LockedOnlyAgainstOne", Absent(), Levels({-1, -1, -1}), Levels({0}), "save", "backup", false, ""},
        // An unreadable save counts -99; an unreadable backup is ignored.
        {"SaveWithoutList", Absent(), NoList(), Levels({-1}), "backup", "backup", false, "levelStarMark"},
        {"GarbledSave", Absent(), Garbage(), Open(1), "backup", "backup", false, "levelStarMark"},
        {"GarbledBackup", Absent(), Open(2), Garbage(), "save", "unreadable", false, "levelStarMark"},
        {"BackupWithoutList", Absent(), Open(2), NoList(), "save", "backup", false, "levelStarMark"},
        // The old save of the persistent folder becomes the backup, or goes when one exists.
        {"LegacyBecomesBackup", Open(40), Open(10), Absent(), "legacy", "legacy", false,
         "Persistent SaveData became the backup"},
        {"LegacyDroppedForBackup", Open(40), Open(10), Open(5), "save", "backup", false,
         "Persistent SaveData deleted: a backup exists"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row; a save left by an earlier row would spoil those that expect no
        // file.
        eng::test::World world;
        // Fills dataPath and backUpPath, so it has to run before the files are written to them.
        ASSERT_TRUE(game::configs::GetDataPath());
        const std::string legacy = eng::SaveFile::PersistentFolder() + "/SaveData" + Extension;
        Write(legacy, c.legacy, "legacy");
        Write(game::configs::dataPath, c.save, "save");
        Write(game::configs::backUpPath, c.backup, "backup");
        // Closes the files written above, so the check begins from what is on disk; the second
        // call does the same for the reads after it.
        eng::SaveFile::CloseAll();

        game::configs::SaveDataCheck();
        eng::SaveFile::CloseAll();

        EXPECT_EQ(Who(game::configs::dataPath), c.saveAfter);
        EXPECT_EQ(Who(game::configs::backUpPath), c.backupAfter);
        EXPECT_EQ(eng::fs::Exists(legacy), c.legacyRemains);
        // An empty text means the row expects no particular message.
        if (*c.logged) {
            EXPECT_TRUE(eng::Log::Contains(c.logged));
        }
        // Even a garbled save or backup is an expected case here and must not be logged as an
        // error.
        EXPECT_EQ(eng::Log::CountErrors(), 0);
    }
}

TEST(SaveDataCheck, OpenLevelCount) {
    // In the mixed list 0, 3, 1 and 2 count as open and -1 does not, which gives 4. A level with 0
    // stars is open.
    List<int> empty, locked{-1, -1}, mixed{0, 3, -1, 1, 2};
    // No list at all gives -1, below the 1 that an empty or fully locked list gets, so a missing
    // list cannot tie with an existing one.
    EXPECT_EQ(game::configs::GetOpenLevelCount(nullptr), -1);
    EXPECT_EQ(game::configs::GetOpenLevelCount(&empty), 1);
    EXPECT_EQ(game::configs::GetOpenLevelCount(&locked), 1);
    EXPECT_EQ(game::configs::GetOpenLevelCount(&mixed), 4);
}

}  // namespace
