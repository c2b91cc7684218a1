/*
 * Checks how text assets are found by name under a resources folder. SetUp points the
 * paths.resources setting at a folder in the test's own world and fills it with small files, so
 * the setting is in place before the first Load. The tests then load by paths without extension,
 * try names that have to be refused, and run the unload calls while a handle is held.
 */
#include <gtest/gtest.h>

#include "engine/app/Resources.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/test/World.h"

using namespace eng;

class BuiltInResources : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.DataRoot() + "/resources";
        Settings::Set("paths.resources", root);
        fs::CreateDir(root + "/LocalizationTXT");
        fs::CreateDir(root + "/Obstacles");
        // The text begins with a UTF-8 byte order mark, so the first test can tell whether Text()
        // hands it back unstripped.
        fs::WriteAllText(root + "/LocalizationTXT/English.json", "\xEF\xBB\xBF{\"items\":[]}");
        fs::WriteAllText(root + "/Obstacles/LockSuits.txt", "suits");
        fs::WriteAllText(root + "/Obstacles/LockSuits.json", "{}");
        fs::WriteAllBytes(root + "/Blob.bytes", {0, 1, 2, 255});
        // Lies one level above the resources folder, so ../secret leads to a real .txt file and a
        // null result can't be put down to a missing one.
        fs::WriteAllText(world.DataRoot() + "/secret.txt", "outside");
    }
    test::World world;
    std::string root;
};

TEST_F(BuiltInResources, TextAssetsByNameWithTheirBytesKept) {
    auto english = Resources::Load<TextAsset>("LocalizationTXT/English");
    ASSERT_TRUE(english);
    EXPECT_EQ(english->Text(), "\xEF\xBB\xBF{\"items\":[]}");
    EXPECT_EQ(english->Name(), "English");
    EXPECT_EQ(Resources::Load<TextAsset>("LocalizationTXT/English"), english);

    auto suits = Resources::Load<TextAsset>("Obstacles/LockSuits");  // .txt before .json
    ASSERT_TRUE(suits);
    EXPECT_EQ(suits->Text(), "suits");

    auto blob = Resources::Load<TextAsset>("Blob");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->Bytes(), (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(Log::CountErrors(), 0);
}

TEST_F(BuiltInResources, MissingOrEscapingNamesGiveNullAndAnError) {
    // English.json does exist, but an extension is not part of an asset's name; localizationtxt
    // differs from the folder in case alone.
    for (const char* name : {"LocalizationTXT/French", "localizationtxt/English", "LocalizationTXT/English.json",
                             "../secret", "LocalizationTXT/../../secret", "/etc/passwd", "a\\b", ""}) {
        Log::ClearCaptured();
        EXPECT_FALSE(Resources::Load<TextAsset>(name)) << name;
        EXPECT_EQ(Log::CountErrors(), 1) << name;
    }
}

TEST_F(BuiltInResources, UnloadingFreesNothingAHandleHolds) {
    auto english = Resources::Load<TextAsset>("LocalizationTXT/English");
    auto op = Resources::UnloadUnusedAssets();
    Resources::CollectMemory();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(english);
}
