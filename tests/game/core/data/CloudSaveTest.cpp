// The cloud-save document: building it, reading it, applying it, and
// refusing a bad one without touching the save.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/time/Clock.h"
#include "game/core/Jsons.h"
#include "game/services/FaceBookPanel.h"
#include "game/ui/LoadingPanel.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using eng::List;
using game::Date;
using game::SaveData;
using hubtest::HubOptions;
using hubtest::HubWorld;

// Pads the list with -1, the mark of a locked level, up to total entries: Marks({3, 3, 2, 0}, 100)
// gives four set marks and 96 locked ones. A longer head comes back as it is.
List<int> Marks(List<int> head, int total) {
    while (head.Count() < total) head.Add(-1);
    return head;
}

HubOptions WithDevice() {
    HubOptions options;
    options.world.settings["device.model"] = "Pixel Test";
    return options;
}

// Compares the JSON as text, because a parsed document would not show a changed field order.
TEST(CloudSave, DocumentCarriesTheCoreOfTheSaveInFieldOrder) {
    HubWorld w(WithDevice());
    // Stored before Start, so the start loads these marks and does not write a new player's.
    w.Put("levelStarMark", Marks({3, 3, 2, 0}, 100));
    w.Start();
    auto* p = w.Player();
    p->Money(1234);
    p->WildFallCount(7);
    const SaveData doc = Date::GetLocalData();
    EXPECT_EQ(doc.user_id, p->randomID);
    EXPECT_EQ(doc.device, std::optional<std::string>("Pixel Test"));
    EXPECT_EQ(doc.local_time, eng::Clock::UtcNow().ToString());
    EXPECT_EQ(doc.game_data.levels, (List<int>{3, 3, 2, 0}));
    EXPECT_EQ(doc.game_data.fertile_field_levels, w.Levels()->FF_LevelData);
    const std::string json = eng::json::ToJson(doc);
    const std::string tail = R"(,"device":"Pixel Test","game_data":{"levels":[3,3,2,0],"fertile_field_levels":[0,0,0,0,0,)";
    EXPECT_NE(json.find(tail), std::string::npos) << json;
    // The last three boosters travel as text, the other counts as numbers; the closing braces show
    // that card_slot ends the document.
    EXPECT_NE(json.find(R"("coins":1234,"free_play":4,"plus_5_cards":2,"undo":2,"wild_card":2,"wild_fall":"7","card_swiper":"2","card_slot":"2"}})"),
              std::string::npos)
        << json;
    // rfind from position 0 can only match at the very start, so user_id has to be the first key.
    EXPECT_EQ(json.rfind(R"({"user_id":")", 0), 0u);
    // Building the document also leaves it in Date::localData.
    EXPECT_EQ(Date::localData.game_data.coins, 1234);
}

// Only the JSON text passes from the first world to the second; the inner block destroys the first
// before the second is built.
TEST(CloudSave, RoundTripRestoresTheCoreOnAnotherDevice) {
    std::string text;
    {
        HubWorld w(WithDevice());
        w.Put("levelStarMark", Marks({3, 3, 2, 0}, 100));
        w.Start();
        w.Player()->Money(4321);
        w.Player()->FreePlayCount(9);
        w.Player()->RevokeCount(6);
        w.Player()->CardSlotCount(11);
        w.Levels()->FF_LevelData[7] = 3;
        text = eng::json::ToJson(Date::GetLocalData());
    }
    HubWorld w(WithDevice());
    // This device is further ahead, so the marks checked below show that the document replaces
    // local progress instead of merging with it.
    w.Put("levelStarMark", Marks({3, 3, 3, 3, 3, 3, 2}, 100));
    w.Start();
    SaveData doc;
    ASSERT_TRUE(Date::SaveDataTranslation(text, doc));
    ASSERT_TRUE(w.Hub()->DownloadData(doc));
    // Starts again from storage, so the checks cover what was saved and not just what is in
    // memory.
    w.Reload();
    EXPECT_EQ(w.Player()->money, 4321);
    EXPECT_EQ(w.Player()->freePlayCount, 9);
    EXPECT_EQ(w.Player()->revokeCount, 6);
    EXPECT_EQ(w.Player()->cardSlotCount, 11);
    // The last carried level (0) has no stars: the one after it stays locked.
    EXPECT_EQ(w.Levels()->levelStarMark, Marks({3, 3, 2, 0}, 100));
    EXPECT_EQ(w.Levels()->FF_LevelData[7], 3);
}

// The last carried level has 2 stars, so {3, 2} opens a third level with mark 0; the remaining 997
// entries are locked, including two that were won locally.
TEST(CloudSave, LevelAfterTheLastWonLevelOpens) {
    HubOptions options;
    options.levels = 1000;
    HubWorld w(options);
    w.Put("levelStarMark", Marks({3, 3, 3, 3, 3}, 1000));
    w.Start();
    SaveData doc = Date::GetLocalData();
    doc.game_data.levels = {3, 2};
    ASSERT_TRUE(w.Hub()->DownloadData(doc));
    EXPECT_EQ(w.Get<List<int>>("levelStarMark"), Marks({3, 2, 0}, 1000));
}

TEST(CloudSave, ApplyingSavesTheLevelsRestartsTheCropTimerAndStampsTheLeaveTime) {
    HubWorld w;
    w.Start();
    // harvestTimer already equals the start time in a new save, so the clock has to move before a
    // restart can be seen.
    w.world.Clock().Advance(eng::TimeSpan::FromHours(2));
    SaveData doc = Date::GetLocalData();
    doc.game_data.levels = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};  // crop 3 ripens at 20
    // One locked entry is enough here: applying the document opens it again, and -1 is a legal
    // field mark although levels may not carry it.
    doc.game_data.fertile_field_levels = {-1};
    ASSERT_TRUE(w.Hub()->DownloadData(doc));
    EXPECT_EQ(w.Get<eng::DateTime>("harvestTimer"), eng::Clock::Now());
    EXPECT_EQ(w.Get<eng::DateTime>("leaveGameTime"), eng::Clock::Now());
    // The first field's gate is open, so its first five levels open again.
    EXPECT_EQ(w.Get<List<int>>("FF_LevelData")[0], 0);
    EXPECT_EQ(w.Levels()->LastLevel(), w.Get<int>("lastLevel"));
}

struct BoosterCase {
    const char* name;
    const char* text;
    int expected;
};

class BoosterText : public ::testing::TestWithParam<BoosterCase> {};

// The local count is 8, which differs from each document value, so a kept count and an applied one
// cannot be confused. Zero is a real value and overwrites; only empty text keeps 8.
TEST_P(BoosterText, EmptyBoosterTextKeepsTheLocalCount) {
    const BoosterCase& c = GetParam();
    HubWorld w;
    w.Start();
    w.Player()->CardSlotCount(8);
    SaveData doc = Date::GetLocalData();
    doc.game_data.card_slot = c.text;
    ASSERT_TRUE(w.Hub()->DownloadData(doc));
    EXPECT_EQ(w.Player()->cardSlotCount, c.expected);
    EXPECT_EQ(w.Get<int>("cardSlotCount"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BoosterText,
                         ::testing::Values(BoosterCase{"Empty", "", 8}, BoosterCase{"Five", "5", 5},
                                           BoosterCase{"Zero", "0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CloudSave, ReadingToleratesALeadingByteOrderMarkAndMissingFields) {
    SaveData doc;
    // The brace also ends the last hex escape; a hex digit there would be read as part of it.
    ASSERT_TRUE(Date::SaveDataTranslation("\xEF\xBB\xBF{\"user_id\":\"abc\",\"game_data\":{\"coins\":5}}", doc));
    EXPECT_EQ(doc.user_id, "abc");
    EXPECT_EQ(doc.game_data.coins, 5);
    EXPECT_FALSE(doc.device.has_value());  // the server holds no game
    EXPECT_EQ(doc.game_data.wild_fall, "");
    EXPECT_FALSE(Date::SaveDataTranslation("<html>captive portal</html>", doc));
}

struct BadCase {
    const char* name;
    std::function<void(SaveData&)> spoil;
};

class BadDocument : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDocument, IsRefusedAndLeavesTheSaveByteIdentical) {
    HubWorld w;
    w.Start();
    w.Player()->Money(777);
    w.Hub()->SaveDate();
    SaveData doc = Date::GetLocalData();
    // These differ from the local save, so a document applied in part before the refusal would
    // change the bytes or the money.
    doc.game_data.coins = 99999;
    doc.game_data.levels = {3, 3, 3};
    GetParam().spoil(doc);
    // Opened here so the last check can show that a refusal closes it.
    game::MyUIManager::GetInstance()->loadingPanel()->LoadingPanelActive(true, true);
    const auto before = w.Bytes(w.Save());

    EXPECT_FALSE(w.Hub()->DownloadData(doc));
    EXPECT_EQ(w.Bytes(w.Save()), before);
    EXPECT_EQ(w.Player()->money, 777);
    EXPECT_EQ(game::MyUIManager::GetInstance()->faceBookPanel()->faceBookPanelState, game::FaceBookPanelState::SynchronizationFailed);
    EXPECT_FALSE(game::MyUIManager::GetInstance()->loadingPanel()->isActiving);
}

// The cases mark the limits: level stars run from 0 to 3, field marks from -1 to 3, and 2147483648
// is one above the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDocument,
    ::testing::Values(BadCase{"EmptyLevels", [](SaveData& d) { d.game_data.levels.Clear(); }},
                      BadCase{"BoosterTextNotANumber", [](SaveData& d) { d.game_data.card_swiper = "abc"; }},
                      BadCase{"BoosterTextNegative", [](SaveData& d) { d.game_data.wild_fall = "-1"; }},
                      BadCase{"BoosterTextTooLarge", [](SaveData& d) { d.game_data.card_slot = "2147483648"; }},
                      BadCase{"BoosterTextWithSpace", [](SaveData& d) { d.game_data.card_slot = " 5"; }},
                      BadCase{"FourStars", [](SaveData& d) { d.game_data.levels.Add(4); }},
                      BadCase{"LockedLevelCarried", [](SaveData& d) { d.game_data.levels.Add(-1); }},
                      BadCase{"NegativeCoins", [](SaveData& d) { d.game_data.coins = -5; }},
                      BadCase{"NegativeUndo", [](SaveData& d) { d.game_data.undo = -1; }},
                      BadCase{"FertileFieldBelowLocked", [](SaveData& d) { d.game_data.fertile_field_levels[3] = -2; }},
                      BadCase{"FertileFieldFourStars", [](SaveData& d) { d.game_data.fertile_field_levels[0] = 4; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CloudSave, LocalCopyIsWrittenAtStartOnlyWhenMissing) {
    HubWorld w;
    w.Start();
    const std::string path = game::Jsons::LocalDataPath();
    w.Hub()->CheckServeSaveData();
    SaveData written;
    ASSERT_TRUE(eng::json::FromJson(eng::fs::ReadAllText(path), written));
    EXPECT_EQ(written.user_id, w.Player()->randomID);
    // A second write would replace this text, so finding it unchanged shows the existing file was
    // left alone.
    eng::fs::WriteAllText(path, "{}");
    w.Hub()->CheckServeSaveData();
    EXPECT_EQ(eng::fs::ReadAllText(path), "{}");
}

}  // namespace

namespace {

TEST(CloudUpload, WithoutNetworkTheAutomaticUploadDoesNothing) {
    hubtest::HubOptions options;
    options.world.settings["network.reachable"] = "false";
    HubWorld w(options);
    w.Start();
    // The routine has ended by the time StartRoutine returns, without writing the local copy.
    auto routine = w.Hub()->StartRoutine(w.Hub()->AutoSaveData());
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(eng::fs::Exists(game::Jsons::LocalDataPath()));
}

TEST(CloudUpload, APurchaseStartsTheUploadWhenTheCoinsAreCredited) {
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    // Needed for the upload: the last test makes a similar purchase without it and finds no file.
    w.Hub()->Login(1);
    p->Money(1000);
    // 1000 plus 5000 gives the 6000 expected below.
    p->StartRoutine(p->GetMoney(5000, 1000, true, false, true, 1.0f, true));
    // Written before the count-up's delay, with the credited coins.
    SaveData sent;
    ASSERT_TRUE(eng::json::FromJson(eng::fs::ReadAllText(game::Jsons::LocalDataPath()), sent));
    EXPECT_EQ(sent.game_data.coins, 6000);
}

// The missing file stands for the missing upload, since the test above shows that an upload writes
// it at once.
TEST(CloudUpload, NoUploadForAPlayerWhoIsNotLoggedIn) {
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    p->StartRoutine(p->GetMoney(5000, 1000, true, false, true, 0, true));
    EXPECT_FALSE(eng::fs::Exists(game::Jsons::LocalDataPath()));
}

}  // namespace
