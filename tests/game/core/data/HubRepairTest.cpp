// Repair paths of the save file: the backup, "BrokenData", the one-time
// migrations of old files and keys, and the bulk save's probe.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using hubtest::HubWorld;

// Damages only the save, so the reload has a readable backup to continue from. The money and the
// level mark are both checked because they belong to different records, and both must come back
// from the same backup.
TEST(SaveRepair, UnreadableSaveContinuesFromTheBackupOfTheLastBulkSave) {
    HubWorld w;
    w.Start();
    w.Player()->Money(5000);
    w.Levels()->SaveLevelInfo(0, 3);
    // The bulk save also refreshes the backup, which fixes 5000 and the mark 3 there. The money
    // setter below writes to the save alone.
    w.Hub()->SaveDate();
    w.Player()->Money(9000);  // after the backup: lost with the save
    w.Garble(w.Save());

    w.Reload();
    EXPECT_EQ(w.Player()->money, 5000);
    EXPECT_EQ(w.Levels()->levelStarMark[0], 3);
    // Restoring leaves the backup in place, and since it was readable nothing is set aside.
    EXPECT_TRUE(eng::fs::Exists(w.Backup()));
    EXPECT_FALSE(eng::fs::Exists(w.Persistent("BrokenData.sav")));
}

TEST(SaveRepair, UnreadableSaveAndBackupAreSetAsideAndANewPlayerStarts) {
    HubWorld w;
    w.Start();
    w.Player()->Money(5000);
    w.Tasks()->IsWelcome(true);
    w.Hub()->SaveDate();
    // Kept to prove that the reload creates a new identity and does not carry the old one over.
    const std::string oldId = w.Player()->randomID;
    w.Garble(w.Backup());
    // Read after the damage, because the file set aside must hold these bytes unchanged.
    const auto brokenBytes = eng::fs::ReadAllBytes(w.Backup());
    w.Garble(w.Save());

    w.Reload();
    EXPECT_EQ(eng::fs::ReadAllBytes(w.Persistent("BrokenData.sav")), brokenBytes);
    // The damaged backup is moved away, not copied, so it no longer stands under the backup's name
    // at the next load.
    EXPECT_FALSE(eng::fs::Exists(w.Backup()));
    EXPECT_EQ(w.Player()->money, 20000);
    EXPECT_FALSE(w.Tasks()->isWelcome);
    EXPECT_NE(w.Player()->randomID, oldId);
    // "0" is the previous version of a first run, so the load treats this player as new.
    EXPECT_EQ(w.Get<std::string>("version_Previous"), "0");
}

// SaveDate() is not called here, so there is no backup to fall back on and no file to set aside.
// The money returns to the starting 20000 and no BrokenData.sav appears.
TEST(SaveRepair, UnreadableSaveWithoutBackupStartsANewPlayer) {
    HubWorld w;
    w.Start();
    w.Player()->Money(5000);
    w.Garble(w.Save());
    w.Reload();
    EXPECT_EQ(w.Player()->money, 20000);
    EXPECT_FALSE(eng::fs::Exists(w.Persistent("BrokenData.sav")));
}

// The load fills the records key by key, so a failure halfway leaves some fields already set from
// the damaged file. Here 2 and true are such leftovers; the new player must get 6 and false
// instead.
TEST(SaveRepair, AStaleLoadOfTheDamagedFileDoesNotLeakIntoTheNewPlayer) {
    HubWorld w;
    w.Start();
    w.Tasks()->FinalDayIndex(2);
    w.Tasks()->IsHaveRevokeTips(true);
    // A value of the wrong type fails the load after the sign-in data was read.
    w.Put("isWelcome", std::string("yes"));
    w.Reload();
    EXPECT_EQ(w.Tasks()->finalDayIndex, 6);
    EXPECT_FALSE(w.Tasks()->isHaveRevokeTips);
    // The default must also reach the file, otherwise the next load would bring the old value
    // back.
    EXPECT_EQ(w.Get<int>("finalDayIndex"), 6);
}

struct MigrationCase {
    const char* name;
    const char* version;
    bool brokenDataPresent;
    bool replaced;
};

class VersionRestore : public ::testing::TestWithParam<MigrationCase> {};

// The two money values tell which file the player ended up with: 1111 is the save's own, 4321
// comes from BrokenData.sav.
TEST_P(VersionRestore, SavesOf2310xAreReplacedByBrokenData) {
    const MigrationCase& c = GetParam();
    HubWorld w;
    w.Put("version_Previous", std::string(c.version));
    w.Put("money", 1111);
    const std::string broken = w.Persistent("BrokenData.sav");
    if (c.brokenDataPresent) {
        // The replacement carries version 2.30.0, which lies outside the replaced range.
        w.Put("version_Previous", std::string("2.30.0"), broken);
        w.Put("money", 4321, broken);
    }
    w.Start();
    EXPECT_EQ(w.Player()->money, c.replaced ? 4321 : 1111);
    // The file is used up when it replaces the save and left alone when the version does not call
    // for it.
    EXPECT_EQ(eng::fs::Exists(broken), c.brokenDataPresent && !c.replaced);
}

// The range covers 2.31.0 and 2.31.1 and ends before 2.31.2. In the last row the version matches
// but there is nothing to restore from, so the save keeps its 1111.
INSTANTIATE_TEST_SUITE_P(Table, VersionRestore,
                         ::testing::Values(MigrationCase{"V2310WithBrokenData", "2.31.0", true, true},
                                           MigrationCase{"V2311WithBrokenData", "2.31.1", true, true},
                                           MigrationCase{"V2312KeepsItsSave", "2.31.2", true, false},
                                           MigrationCase{"V2310WithoutBrokenData", "2.31.0", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoginCase {
    const char* name;
    const char* legacyKey;
    bool legacyValue;
    int expected;
};

class LoginMigration : public ::testing::TestWithParam<LoginCase> {};

// Each old bool key maps to an int field: isLogin to login, isFirstTimeLoginFB to
// isFirstTimeLogin. True becomes 1 and false 0, and the old key is deleted in both cases, so the
// migration has nothing to repeat at the next start.
TEST_P(LoginMigration, LegacyFlagBecomesTheLoginKindAndIsDeleted) {
    const LoginCase& c = GetParam();
    HubWorld w;
    w.Put(c.legacyKey, c.legacyValue);
    w.Start();
    const bool isLogin = std::string(c.legacyKey) == "isLogin";
    EXPECT_EQ(isLogin ? w.Hub()->login : w.Hub()->isFirstTimeLogin, c.expected);
    EXPECT_FALSE(w.Has(c.legacyKey));
    // For 0 the field in memory is checked but not the file, so the test leaves open whether a 0
    // is written under the new key.
    if (c.expected) {
        EXPECT_EQ(w.Get<int>(isLogin ? "login" : "isFirstTimeLogin"), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LoginMigration,
                         ::testing::Values(LoginCase{"LoggedIn", "isLogin", true, 1},
                                           LoginCase{"NotLoggedIn", "isLogin", false, 0},
                                           LoginCase{"FirstSocialLogin", "isFirstTimeLoginFB", true, 1},
                                           LoginCase{"NoFirstLogin", "isFirstTimeLoginFB", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveRepair, LegacySaveBecomesTheBackupWhenThereIsNone) {
    HubWorld w;
    const std::string legacy = w.Persistent("SaveData.sav");
    w.Put("money", 3333, legacy);
    // Called without Start(), so the file check is tested alone and no hub loads or writes the
    // save in between.
    game::configs::SaveDataCheck();
    EXPECT_FALSE(eng::fs::Exists(legacy));
    EXPECT_EQ(w.Get<int>("money", w.Backup()), 3333);
}

// An existing backup takes precedence: its 8888 stays, and the old file's 3333 is dropped along
// with the file.
TEST(SaveRepair, LegacySaveIsDeletedWhenABackupExists) {
    HubWorld w;
    const std::string legacy = w.Persistent("SaveData.sav");
    w.Put("money", 3333, legacy);
    w.Put("money", 8888, w.Backup());
    game::configs::SaveDataCheck();
    EXPECT_FALSE(eng::fs::Exists(legacy));
    EXPECT_EQ(w.Get<int>("money", w.Backup()), 8888);
}

// With no files at all the check must log and return without creating an empty save or backup,
// which a later load could mistake for a real one.
TEST(SaveRepair, FreshInstallChecksNothing) {
    HubWorld w;
    game::configs::SaveDataCheck();
    EXPECT_TRUE(eng::Log::Contains("Persistent SaveData not found"));
    EXPECT_FALSE(eng::fs::Exists(w.Save()));
    EXPECT_FALSE(eng::fs::Exists(w.Backup()));
}

// The first open entries get 2 and the rest -1. Marks(12, 100) has twelve open levels; Marks(0,
// 100) is locked throughout.
eng::List<int> Marks(int open, int total) {
    eng::List<int> marks;
    for (int i = 0; i < total; ++i) marks.Add(i < open ? 2 : -1);
    return marks;
}

struct ProgressCase {
    const char* name;
    int saveOpen;  // -1: no save file
    int backupOpen;
    bool restored;
};

class BackupProgress : public ::testing::TestWithParam<ProgressCase> {};

// Money is 1 in the save and 2 in the backup, so reading it from the save's path afterwards shows
// which file won.
TEST_P(BackupProgress, BackupWithMoreOpenLevelsReplacesTheSave) {
    const ProgressCase& c = GetParam();
    HubWorld w;
    if (c.saveOpen >= 0) {
        w.Put("levelStarMark", Marks(c.saveOpen, 100));
        w.Put("money", 1);
    }
    w.Put("levelStarMark", Marks(c.backupOpen, 100), w.Backup());
    w.Put("money", 2, w.Backup());
    game::configs::SaveDataCheck();
    EXPECT_EQ(w.Get<int>("money"), c.restored ? 2 : 1);
}

// The backup must have strictly more open levels: 30 against 12 restores, 30 against 30 does not.
// Without a save even a backup with no open level is taken. In the last row the save has no open
// level but counts as one, which ties with the backup's one, so the save stays.
INSTANTIATE_TEST_SUITE_P(Table, BackupProgress,
                         ::testing::Values(ProgressCase{"MoreInBackup", 12, 30, true},
                                           ProgressCase{"EqualKeepsTheSave", 30, 30, false},
                                           ProgressCase{"LessInBackup", 30, 12, false},
                                           ProgressCase{"NoSave", -1, 0, true},
                                           ProgressCase{"EmptyListCountsOne", 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveRepair, UnreadableCoinsKeepThePreviousBackup) {
    HubWorld w;
    w.Start();
    w.Player()->Money(5000);
    w.Hub()->SaveDate();
    // Bytes() closes the store first, so committed writes are in the file and the two byte images
    // can be compared.
    const auto before = w.Bytes(w.Backup());
    // A text where a number belongs makes the coins unreadable. The bulk save must then leave the
    // backup alone, or the last good copy would be overwritten by a damaged one.
    w.Put("money", std::string("five thousand"));
    w.Hub()->SaveDate();
    EXPECT_EQ(w.Bytes(w.Backup()), before);
}

}  // namespace
