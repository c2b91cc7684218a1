/*
 * Follows preferences from the setters through Save to the JSON text on disk and back. Prefs keeps
 * its values in memory and reads its file at the first lookup after the persistent folder changes,
 * so the tests switch folders to force a fresh read and plant damaged text to see what survives
 * it.
 */
#include "engine/save/Prefs.h"

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "tests/engine/save/SaveFixture.h"

namespace eng {
namespace {

class PrefsTest : public testing::SaveFixture {
protected:
    // Drops the values in memory and reads the file again.
    void Reload() {
        // The lookup in the other, empty folder makes Prefs take up that folder's state, so values
        // seen after the switch back come from the file.
        SaveFile::SetPersistentFolder(other.Path());
        EXPECT_FALSE(Prefs::HasKey("x"));
        SaveFile::SetPersistentFolder(dir.Path());
    }
    testing::TempDir other;
};

TEST_F(PrefsTest, ValuesSurviveASaveAndReload) {
    Prefs::SetInt("TestForFirstPur", 1);
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetString("ProfilePicture", "iVBORw0KGgo=");
    Prefs::SetString("x", "\"quoted\" \xE4\xBB\x93");
    Prefs::Save();
    // Keys are written sorted, not in the order they were set, and each value is wrapped under its
    // type name. The UTF-8 bytes stand in an ordinary literal because a raw one does not process
    // \x escapes.
    EXPECT_EQ(fs::ReadAllText(Prefs::FilePath()),
              R"({"ProfilePicture":{"string":"iVBORw0KGgo="},"TestForFirstPur":{"int":1},"volume":{"float":0.1},)"
              R"("x":{"string":"\"quoted\" )"
              "\xE4\xBB\x93\"}}");
    Reload();
    EXPECT_EQ(Prefs::GetInt("TestForFirstPur"), 1);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("ProfilePicture"), "iVBORw0KGgo=");
    EXPECT_EQ(Prefs::GetString("x"), "\"quoted\" \xE4\xBB\x93");
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Prefs::SetInt("n", 5);
    EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
    // To a getter, a key of another type counts as missing: the int 5 is not converted, though
    // HasKey still reports it.
    EXPECT_EQ(Prefs::GetString("n", "def"), "def");
    EXPECT_EQ(Prefs::GetFloat("n", 2.5f), 2.5f);
    EXPECT_TRUE(Prefs::HasKey("n"));
    Prefs::DeleteKey("n");
    EXPECT_FALSE(Prefs::HasKey("n"));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a") || Prefs::HasKey("b"));
}

TEST_F(PrefsTest, UnsavedValuesAreNotWritten) {
    Prefs::SetInt("x", 1);
    Reload();
    EXPECT_FALSE(Prefs::HasKey("x"));
}

TEST_F(PrefsTest, MissingOrUnreadableFileReadsEmptyWithAWarning) {
    Log::ClearCaptured();
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_TRUE(Log::Contains("Prefs: no " + Prefs::FilePath()));

    fs::WriteAllText(Prefs::FilePath(), "{\"x\":{\"int\":");
    Reload();
    // The file is read only by the next lookup, so clearing here leaves just the messages of that
    // read.
    Log::ClearCaptured();
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_TRUE(Log::Contains("is unreadable"));
    // The damaged file is kept aside before a save replaces it.
    EXPECT_EQ(fs::ReadAllText(Prefs::FilePath() + ".bad"), "{\"x\":{\"int\":");

    // One bad entry must not cost the others: x holds text where an int belongs and is dropped,
    // while y still loads as 2.
    fs::WriteAllText(Prefs::FilePath(), R"({"x":{"int":"5"},"y":{"int":2}})");
    Reload();
    Log::ClearCaptured();
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_EQ(Prefs::GetInt("y"), 2);
    EXPECT_TRUE(Log::Contains("ignored the unreadable entry 'x'"));
}

}  // namespace
}  // namespace eng
