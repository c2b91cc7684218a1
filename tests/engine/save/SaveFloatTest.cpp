// Floats in the save store and the preferences: a value with no stored form is
// refused before anything is written, and every float written reads back equal.
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/containers/List.h"
#include "engine/io/File.h"
#include "engine/save/Prefs.h"
#include "engine/save/SaveFile.h"
#include "tests/engine/save/SaveFixture.h"

namespace eng {
namespace {

// Puts a float inside a JSON object, to show that the check reaches nested fields and not just
// plain values.
struct Runner {
    std::string name;
    float speed = 0;
};
ENG_JSON_FIELDS(Runner, name, speed)

class SaveFloatTest : public testing::SaveFixture {};

const float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(SaveFloatTest, ANonFiniteValueIsRefusedAndTheKeyKeepsItsValue) {
    SaveFile::Save("speed", 2.5f);
    SaveFile::Save("speeds", List<float>{1, 2});
    SaveFile::Save("runner", Runner{"Ann", 3});
    // Caught by hand because the message must also name the key, which EXPECT_THROW cannot check.
    try {
        SaveFile::Save("speed", Inf);
        ADD_FAILURE() << "infinity was saved";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_NE(std::string(e.what()).find("key 'speed'"), std::string::npos) << e.what();
    }
    // One bad element refuses the whole list; the valid 1 before it must not be stored either.
    EXPECT_THROW(SaveFile::Save("speeds", List<float>{1, NaN}), ArgumentOutOfRange);
    EXPECT_THROW(SaveFile::Save("runner", Runner{"Bo", -Inf}), ArgumentOutOfRange);
    // This key has no earlier value, so a refused save must not create it.
    EXPECT_THROW(SaveFile::Save("fresh", NaN), ArgumentOutOfRange);
    // From here on the values come from disk, so a partial write would show: the runner's speed
    // must still be Ann's 3.
    SaveFile::CloseAll();
    EXPECT_EQ(SaveFile::Load<float>("speed"), 2.5f);
    EXPECT_EQ(SaveFile::Load<List<float>>("speeds"), (List<float>{1, 2}));
    EXPECT_EQ(SaveFile::Load<Runner>("runner").speed, 3.0f);
    EXPECT_FALSE(SaveFile::KeyExists("fresh"));
}

TEST_F(SaveFloatTest, NegativeZeroAndTheExtremesRoundTrip) {
    const float cases[] = {-0.0f, 0.0f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min()};
    for (float v : cases) {
        SaveFile::Save("v", v);
        SaveFile::CloseAll();
        float back = SaveFile::Load<float>("v");
        // Compares bits because -0.0f == 0.0f is true, so plain equality would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << v;
    }
}

TEST_F(SaveFloatTest, AStoredNumberBeyondTheFloatRangeIsADamagedValue) {
    std::string path = dir.File("raw.sav");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Written with SQLite directly, to plant numbers no float can hold. The largest float is about
    // 3.4028e38, so 1e39 and 3.5e38 lie beyond it as well as 5E59; in the list, only the last
    // element is at fault.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT, value TEXT);"
                           "INSERT INTO kv VALUES('speed', 'float', '5E59');"
                           "INSERT INTO kv VALUES('limit', 'float', '1e39');"
                           "INSERT INTO kv VALUES('speeds', 'List<float>', '[1,2,3.5e38]');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    for (const char* key : {"speed", "limit", "speeds"}) {
        try {
            // The requested type must match the stored one, or the load would fail as a mismatch
            // before reaching the range check.
            if (std::string(key) != "speeds")
                SaveFile::Load<float>(key, path);
            else
                SaveFile::Load<List<float>>(key, path);
            ADD_FAILURE() << key << " was read";
        } catch (const FileUnreadable& e) {
            EXPECT_NE(std::string(e.what()).find("out of range for a float"), std::string::npos) << e.what();
        }
    }
}

class PrefsFloatTest : public testing::SaveFixture {};

TEST_F(PrefsFloatTest, ANonFiniteFloatIsRefusedAndNotWritten) {
    Prefs::SetFloat("volume", 0.5f);
    // The setter itself refuses the value, so 0.5 is still in memory when Save writes the file.
    EXPECT_THROW(Prefs::SetFloat("volume", Inf), ArgumentOutOfRange);
    EXPECT_THROW(Prefs::SetFloat("other", NaN), ArgumentOutOfRange);
    EXPECT_FALSE(Prefs::HasKey("other"));
    Prefs::SetFloat("zero", -0.0f);
    Prefs::Save();
    // The zero keeps its sign in the text, and the refused key is absent.
    EXPECT_EQ(fs::ReadAllText(Prefs::FilePath()), R"({"volume":{"float":0.5},"zero":{"float":-0.0}})");
    testing::TempDir other;
    // Looking up a key in an empty folder makes Prefs let go of its values, so the reads after the
    // switch back come from the file.
    SaveFile::SetPersistentFolder(other.Path());
    EXPECT_FALSE(Prefs::HasKey("volume"));
    SaveFile::SetPersistentFolder(dir.Path());
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    // The default of 1 is positive, so a missing key would fail this check too.
    EXPECT_TRUE(std::signbit(Prefs::GetFloat("zero", 1)));
}

}  // namespace
}  // namespace eng
