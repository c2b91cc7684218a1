// The debug panel and the game manager's cheats on a running main scene:
// level opening and closing with every out-of-range input ignored, the
// time-out button, the forced first-purchase offer, the group switches and
// their labels, the key that opens the panel, the feature cheats and the
// gift-code registration's logging.
#if QB_DEBUG_TOOLS
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/save/Prefs.h"
#include "engine/test/World.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/Common.h"
#include "game/core/Ctrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/Mission.h"
#include "game/events/MissionManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/DebugEx.h"
#include "game/services/LoadTimeTest.h"
#include "game/services/testScript.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/WelcomePanel.h"

namespace {

using game::LevelDate;
using game::MyGameManager;
using game::PlayerInfo;
using game::testScript;

class DebugPanel : public ::testing::Test {
public:
    eng::test::World world;
    testScript* panel = nullptr;

    void SetUp() override {
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        world.RunFor(1.1);
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(1);
        panel = dynamic_cast<game::testScript*>(game::Ctrl::GetInstance()->testScript.Get());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        game::Common::timeout = 30;
        testScript::cheatLog = true;
    }

    static eng::List<int>& Marks() { return LevelDate::GetInstance()->levelStarMark; }
    static MyGameManager& Manager() { return *MyGameManager::GetInstance(); }
    int LogCount(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : world.Logs())
            if (line.text.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    void Type(eng::Ref<eng::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        field->SetText(text);
    }
};

TEST_F(DebugPanel, OpenLevelFiftyOnAFreshGame) {
    ASSERT_GT(Marks().Count(), 51);
    LevelDate::GetInstance()->firstTry = false;
    Type(panel->input, "50");
    panel->InputOpenLevel();
    EXPECT_EQ(panel->level, 50);
    for (int i = 0; i < 49; ++i) ASSERT_EQ(Marks()[i], 2) << "level " << i + 1;
    EXPECT_EQ(Marks()[49], 0);
    EXPECT_EQ(Marks()[50], -1);
    EXPECT_TRUE(LevelDate::GetInstance()->firstTry);
    EXPECT_EQ(LevelDate::GetInstance()->OpenLevelCount(), 50);
    // Saved at once.
    auto saved = game::DataFile::Load<eng::List<int>>("levelStarMark");
    ASSERT_EQ(saved.Count(), Marks().Count());
    EXPECT_EQ(saved[48], 2);
    EXPECT_EQ(saved[49], 0);
}

TEST_F(DebugPanel, InputsOutsideTheListsLeaveTheSaveUnchanged) {
    auto& ff = LevelDate::GetInstance()->FF_LevelData;
    ASSERT_GT(ff.Count(), 0);
    const int levels = Marks().Count();
    const int fields = ff.Count();
    struct Case {
        std::string what;
        std::function<void(DebugPanel&)> press;
    };
    const std::vector<Case> cases = {
        {"OpenLevel 0", [](DebugPanel&) { Manager().OpenLevel(0); }},
        {"OpenLevel -4", [](DebugPanel&) { Manager().OpenLevel(-4); }},
        {"OpenLevel past the last level", [levels](DebugPanel&) { Manager().OpenLevel(levels + 1); }},
        {"typed level not a number", [](DebugPanel& t) { t.Type(t.panel->input, "12a"); t.panel->InputOpenLevel(); }},
        {"typed level empty", [](DebugPanel& t) { t.Type(t.panel->input, ""); t.panel->InputOpenLevel(); }},
        {"FFAdd1 0", [](DebugPanel& t) { t.Type(t.panel->input, "0"); t.panel->FFAdd1(); }},
        {"FFAdd1 past the list",
         [fields](DebugPanel& t) { t.Type(t.panel->input, std::to_string(fields + 1)); t.panel->FFAdd1(); }},
        {"FFAdd1 not a number", [](DebugPanel& t) { t.Type(t.panel->input, "x"); t.panel->FFAdd1(); }},
        {"map 0", [](DebugPanel& t) { t.Type(t.panel->inputCHangeMap, "0"); t.panel->ChangeToAimMap(); }},
        {"map 99", [](DebugPanel& t) { t.Type(t.panel->inputCHangeMap, "99"); t.panel->ChangeToAimMap(); }},
        {"map not a number", [](DebugPanel& t) { t.Type(t.panel->inputCHangeMap, "2.5"); t.panel->ChangeToAimMap(); }},
        {"FastPass outside a level", [](DebugPanel&) { Manager().FastPass(); }},
    };
    const eng::List<int> marks = Marks();
    const eng::List<int> ffBefore = ff;
    const int mapNum = game::Date::GetInstance()->mapNum;
    const std::string file = eng::fs::ReadAllText(game::DataFile::Path());
    for (const auto& c : cases) {
        const int before = LogCount("cheat ignored");
        c.press(*this);
        EXPECT_EQ(LogCount("cheat ignored"), before + 1) << c.what;
        EXPECT_EQ(Marks(), marks) << c.what;
        EXPECT_EQ(ff, ffBefore) << c.what;
        EXPECT_EQ(game::Date::GetInstance()->mapNum, mapNum) << c.what;
    }
    EXPECT_EQ(eng::fs::ReadAllText(game::DataFile::Path()), file);
}

TEST_F(DebugPanel, LevelClose5StaysInsideTheList) {
    // Every level open: the last five close, the sixth from the end stays playable.
    for (auto& m : Marks()) m = 3;
    const int n = Marks().Count();
    Manager().Levelclose5();
    for (int i = n - 5; i < n; ++i) EXPECT_EQ(Marks()[i], -1) << i;
    EXPECT_EQ(Marks()[n - 6], 0);
    EXPECT_EQ(Marks()[n - 7], 3);

    // Three open: entries 3 down to 0 lock, nothing below entry 0 is written.
    for (int i = 0; i < n; ++i) Marks()[i] = i < 2 ? 3 : i == 2 ? 0 : -1;
    Manager().Levelclose5();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Marks()[i], -1) << i;
    EXPECT_EQ(game::DataFile::Load<eng::List<int>>("levelStarMark"), Marks());
}

TEST_F(DebugPanel, FFAdd1OpensTheTypedFertileFieldLevel) {
    auto& ff = LevelDate::GetInstance()->FF_LevelData;
    ASSERT_GE(ff.Count(), 5);
    for (auto& v : ff) v = -1;
    ff[1] = 2;
    Type(panel->input, "4");
    panel->FFAdd1();
    EXPECT_EQ(ff[0], 3);
    EXPECT_EQ(ff[1], 2);
    EXPECT_EQ(ff[2], 3);
    EXPECT_EQ(ff[3], 0);
    EXPECT_EQ(ff[4], -1);
    EXPECT_EQ(game::DataFile::Load<eng::List<int>>("FF_LevelData"), ff);
}

TEST_F(DebugPanel, TimeOutButtonCyclesFromThirty) {
    game::Common::timeout = 30;
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        panel->ChangeTimeOut();
        shown.push_back(panel->timeOutText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"45", "60", "75", "15", "30"}));
    EXPECT_EQ(game::Common::timeout, 30);
}

TEST_F(DebugPanel, TestForFirstPurForcesTheOfferAndToggles) {
    eng::Prefs::SetInt("TestForFirstPur", 0);
    game::TaskDate* task = game::TaskDate::GetInstance();
    const bool own = task->ShowFirstPurGame2Map();
    panel->TestForFirstPur();
    EXPECT_EQ(eng::Prefs::GetInt("TestForFirstPur", 0), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(task->ShowFirstPurGame2Map()) << "return " << i;
    panel->TestForFirstPur();
    EXPECT_EQ(eng::Prefs::GetInt("TestForFirstPur", 0), 0);
    EXPECT_EQ(task->ShowFirstPurGame2Map(), own);
}

TEST_F(DebugPanel, GroupSwitchesSaveAndTheirLabelsFollowNextFrame) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->RubyRushGroup("A");
    player->Exp_inter21Group_new("S");
    player->Google_CA_GB_22600(false);
    world.Step();
    EXPECT_EQ(panel->RubyRushText->text, " RubyRush:A");
    EXPECT_EQ(panel->Exp_inter21Text->text, " Exp_inter21_2:S");
    EXPECT_EQ(panel->CAGD22600Text->text, " CAGD22600:False");

    panel->ChangeRubyRushGroup();
    panel->ChangeExp_inter21Group();
    panel->ChangeCAGD22600Group();
    EXPECT_EQ(game::DataFile::Load<std::string>("ruby_rush22600"), "S");
    EXPECT_EQ(game::DataFile::Load<std::string>("exp_inter21_new"), "A");
    EXPECT_TRUE(game::DataFile::Load<bool>("_Google_CA_GB_22600"));
    world.Step();
    EXPECT_EQ(panel->RubyRushText->text, " RubyRush:S");
    EXPECT_EQ(panel->Exp_inter21Text->text, " Exp_inter21_2:A");
    EXPECT_EQ(panel->CAGD22600Text->text, " CAGD22600:True");
}

TEST_F(DebugPanel, KeyOpensAndClosesThePanelAndItsButtonsAct) {
    EXPECT_FALSE(panel->IsOpen());
    world.PressKey(testScript::kToggleKey);
    world.Step();
    EXPECT_TRUE(panel->IsOpen());
    // A tap on a button of the open sheet runs its operation.
    const int before = game::Common::timeout;
    world.Tap("View/testScript/obj/TimeOut");
    world.Step();
    EXPECT_NE(game::Common::timeout, before);
    world.PressKey(testScript::kToggleKey);
    world.Step();
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(DebugPanel, FeatureCheatsChangeWhatTheFeaturesRead) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int boxes = game::JigsawRecall::Box();
    const int pts = player->PtsCount();
    panel->AddJigsawBox();
    EXPECT_EQ(game::JigsawRecall::Box(), boxes + 100);
    panel->PassUpgrade();
    EXPECT_EQ(player->PtsCount(), pts + 5);
    Manager().AddDaoJu10();
    EXPECT_EQ(player->CardSweeperCount(), 10);
    EXPECT_EQ(player->WildFallCount(), 10);
    EXPECT_EQ(player->CardSlotCount(), 10);
    Manager().ticketDiscount();
    EXPECT_EQ(player->TicketReduction(), 2);
    player->IsHarvestUpgrade(true);
    player->IsCollectUpgrade(true);
    panel->ClearUpgradeData();
    EXPECT_FALSE(player->IsHarvestUpgrade());
    EXPECT_FALSE(player->IsCollectUpgrade());
    Manager().OpenFertileFieldLevel();
    const auto& ff = LevelDate::GetInstance()->FF_LevelData;
    for (int i = 0; i < 60 && i < ff.Count(); ++i) ASSERT_EQ(ff[i], 3) << i;
}

TEST_F(DebugPanel, AlbumAndMissionCheats) {
    game::AlbumCtrl* album = game::AlbumCtrl::Instance();
    ASSERT_NE(album, nullptr);
    const int stars = album->GetStarsCollected();
    panel->AddStars();
    EXPECT_EQ(album->GetStarsCollected(), stars + 300);

    game::MissionManager* missions = game::MissionManager::GetInstance();
    Manager().CompleteAllMission();
    int complete = 0;
    for (auto* rows : {&missions->dailyMissionItems(), &missions->weeklyMissionItems()})
        for (const auto& row : *rows) {
            if (!row || row->missionState == game::MissionState::Lock) continue;
            EXPECT_EQ(row->missionState, game::MissionState::Complete);
            EXPECT_EQ(row->progress, row->Mission_Max);
            ++complete;
        }
    EXPECT_GT(complete, 0);
}

TEST_F(DebugPanel, GiftCodeUrlGoesOnlyToThePrivateLog) {
    eng::Settings::Set("debug.giftCode", "135790");
    const std::string user = PlayerInfo::GetInstance()->USER_NAME();
    ASSERT_FALSE(user.empty());
    eng::Log::ClearCaptured();
    panel->RefreshGiftCode();
    // The fixed line carries no id; the one line with the address is the
    // private one (which release builds drop).
    const std::string url = testScript::GiftCodeUrl();
    int fixed = 0, withId = 0;
    for (const auto& line : world.Logs()) {
        fixed += line.text == "giftCodeURL:";
        if (line.text.find(user) != std::string::npos) {
            ++withId;
            EXPECT_EQ(line.text, "giftCodeURL:" + url);
        }
    }
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(withId, 1);
    EXPECT_NE(url.find("/cgi-bin/quillbrook_farm/gift_store/insert_debug_only.py?"), std::string::npos);
    EXPECT_NE(url.find("gift_code=135790"), std::string::npos);
    eng::Settings::Remove("debug.giftCode");
}

TEST_F(DebugPanel, CheatLogFollowsItsSwitch) {
    eng::Log::ClearCaptured();
    game::DebugEx::LogCheat("cheat one");
    panel->EnableCheatLog();
    game::DebugEx::LogCheat("cheat two");
    game::DebugEx::Log("versioned", 1);
    game::DebugEx::Log("plain", 0);
    EXPECT_EQ(LogCount("cheat one"), 1);
    EXPECT_EQ(LogCount("cheat two"), 0);
    EXPECT_EQ(LogCount("versioned"), 0);
    EXPECT_EQ(LogCount("plain"), 1);
}

}  // namespace
#endif
