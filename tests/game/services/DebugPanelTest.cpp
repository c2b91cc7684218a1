// The debug panel and the game manager's cheats on a running main scene:
// level opening and closing with every out-of-range input ignored, the
// time-out button, the forced first-purchase offer, the group switches and
// their labels, the key that opens the panel, the feature cheats, the
// auto-play buttons through two levels, the coin grant's upload, the cloud
// time-out, and the gift-code registration's logging and its round trip
// through the game server.
#if QB_DEBUG_TOOLS
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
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
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/WelcomePanel.h"
#include "engine/content/AssetBundle.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/SetPanel.h"
#include "game/ui/WinPanel.h"
#include "server/QuillbrookServer.h"
#include "tests/game/play/flow/PlayWorld.h"
#include "tools/bundle/Packer.h"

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
    // A completed pack that the album's own reads see, from the built album bundle.
    auto* loader = game::LoadAssetBundle::GetInstance();
    if (loader->albumAB) loader->albumAB->Unload(true);
    loader->albumAB = eng::AssetBundle::LoadFromFile(QB_BUILD_DIR "/content/served/quillbrook_farm/album.ab");
    ASSERT_TRUE(loader->albumAB);
    const int done = album->GetStampPackCompletedList().Count();
    panel->CompleteAPack();
    auto packs = album->GetStampPackCompletedList();
    ASSERT_EQ(packs.Count(), done + 1);
    const auto* pack = album->GetStampPackConfigByIndex(album->GetStampPackIndex(packs[done].stampName));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(album->GetStampPackProgress(pack->stampName), pack->stampCards.Count());
    for (const auto& card : pack->stampCards) EXPECT_TRUE(album->IsStampCardCollected(pack->stampName, card.sprite));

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


// Three free cards that follow the open card up: three auto-play steps win.
std::string ChainLevel() {
    return flowtest::LevelJson({{0, -300, 0, game::CardType::FixedCard, 4, 1},
                                {1, 0, 0, game::CardType::FixedCard, 5, 2},
                                {2, 300, 0, game::CardType::FixedCard, 6, 3}},
                               {{3, 4}, {10, 1}}, 2);
}

// The main scene with levels 1-32 won, 33 open and the head on 32; the local
// level bundle holds levels 33 and 34 as chain levels.
class AutoPlayPanel : public DebugPanel {
public:
    std::filesystem::path root;
    game::LevelManager* levels = nullptr;

    void SetUp() override {
        DebugPanel::SetUp();
        if (HasFatalFailure()) return;
        root = std::filesystem::temp_directory_path() / ("qb-autoplay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "src");
        std::string list;
        for (const char* name : {"Level33", "Level34"}) {
            std::ofstream(root / "src" / (std::string(name) + ".json"), std::ios::binary) << ChainLevel();
            list += std::string(list.empty() ? "" : ",") + R"({"name":")" + name + R"(","type":"text","path":")" +
                    name + R"(.json"})";
        }
        std::ofstream(root / "src" / "bundle.json") << R"({"name":"levels","assets":[)" + list + "]}";
        auto packed = bundle::PackFolder((root / "src").string(), (root / "levels.ab").string());
        ASSERT_TRUE(packed.ok) << packed.error;
        auto* loader = game::LoadAssetBundle::GetInstance();
        if (loader->localLevelAB) loader->localLevelAB->Unload(true);
        loader->localLevelAB = eng::AssetBundle::LoadFromFile((root / "levels.ab").string());

        levels = game::LevelManager::getinstance();
        for (int i = 0; i < Marks().Count(); ++i) Marks()[i] = i < 32 ? 1 + i % 3 : i == 32 ? 0 : -1;
        LevelDate::GetInstance()->LastLevel(32);
        game::TaskDate::GetInstance()->isWelcome = true;
        PlayerInfo::GetInstance()->Money(100000);
        game::Date::GetInstance()->LeaveGameTimeSave();
        ASSERT_TRUE(levels->LoadLevelConfig(1));
        game::ObjAnimCtrl::GetInstance()->PlayerHeadStaticAnim();
        game::EventQueue::Clear();
        // The first-time tips of the entry dialog and of play stay out of the way.
        game::TaskDate* task = game::TaskDate::GetInstance();
        task->IsHaveDaoJuTips(eng::List<bool>{true, true, true, true});
        task->isHaveRevokeTips = true;
        task->IsHaveAdd5Tips(true);
        // So do the map's feature tips after a win.
        task->IsPassTips(1);
        task->IsAlbumOpenedTips(true);
        game::JigsawRecall::tip = true;
        Manager().isCheat = false;  // the dealt values stay
        Manager().gameState = game::GameState::Selecting;
        Show(32);
    }
    void TearDown() override {
        DebugPanel::TearDown();
        if (auto& ab = game::LoadAssetBundle::GetInstance()->localLevelAB) ab->Unload(true);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Scrolls the map so that the level stands at the view's centre, as the
    // map window tests do.
    void Show(int level) {
        game::InterfaceCtrl* layout = game::InterfaceCtrl::GetInstance();
        game::MainPanel* hub = game::MyUIManager::GetInstance()->mainPanel.Get();
        const auto& item = levels->LevelConfig.LevelItemList[level - levels->lowIndex];
        const float x = hub->levelObjs2->GetTransform()->TransformPoint({item.x, item.y, 0}).x;
        eng::RectTransform* map = layout->world.Get();
        map->SetAnchoredPosition({map->AnchoredPosition().x - (x - layout->canvas->Position().x), 0});
        levels->LevelDistribution();
    }
    std::string PathOf(int level) {
        game::Level* button = levels->GetLevelByIDInCurrentLevels(level, false);
        return button ? button->GetGameObject()->Path() : std::string("(not placed)");
    }
    bool EntryOpen() { return game::EntrancePanel::GetInstance()->isActiving; }
    bool Dealt() {
        return Manager().gameState == game::GameState::Gaming && !game::Model::GetInstance()->tableCard.Empty();
    }
};

TEST_F(AutoPlayPanel, AutoButtonsWinALevelAndEnterTheNextOne) {
    world.Tap(PathOf(33));
    ASSERT_TRUE(world.RunUntil([&] { return EntryOpen(); }, 3));

    // Off: OK and next do nothing.
    const game::GameState waiting = Manager().gameState;
    panel->AutoOkBtn();
    world.RunFor(0.5);
    EXPECT_TRUE(EntryOpen());
    EXPECT_EQ(Manager().gameState, waiting);

    panel->isAutoPlay = true;
    panel->AutoOkBtn();
    ASSERT_TRUE(world.RunUntil([&] { return Dealt(); }, 10));
    EXPECT_EQ(levels->currentLevel, 33);
    game::WinPanel* win = game::WinPanel::GetInstance();
    for (int step = 0; step < 10 && !game::Model::GetInstance()->tableCard.Empty(); ++step) {
        Manager().a();
        world.RunFor(1);
    }
    EXPECT_TRUE(game::Model::GetInstance()->tableCard.Empty());
    ASSERT_TRUE(world.RunUntil([&] { return win->isActiving && win->Interactable(); }, 15));
    EXPECT_GT(Marks()[32], 0) << "level 33 is won";

    panel->isAutoPlay = false;
    panel->AutoNextBtn();
    world.RunFor(0.5);
    EXPECT_TRUE(win->isActiving);

    panel->isAutoPlay = true;
    panel->AutoNextBtn();
    // The next level's button opens and its entry dialog comes up.
    ASSERT_TRUE(world.RunUntil([&] { return EntryOpen(); }, 20));
    EXPECT_EQ(levels->currentLevel, 34);
    panel->AutoOkBtn();
    ASSERT_TRUE(world.RunUntil([&] { return Dealt(); }, 10));
    EXPECT_EQ(levels->currentLevel, 34);
}

TEST_F(AutoPlayPanel, FastPassEndsTheLevel) {
    world.Tap(PathOf(33));
    ASSERT_TRUE(world.RunUntil([&] { return EntryOpen(); }, 3));
    ASSERT_TRUE(game::EntrancePanel::GetInstance()->OKBtnClick());
    ASSERT_TRUE(world.RunUntil([&] { return Dealt(); }, 10));
    // While the deal still runs the board takes no move: the level stays as it was.
    Manager().FastPass();
    EXPECT_EQ(game::Model::GetInstance()->tableCard.Count(), 3);
    EXPECT_EQ(LogCount("cheat ignored: FastPass while the board takes no move"), 1);
    world.RunFor(2);
    Manager().FastPass();
    EXPECT_TRUE(game::Model::GetInstance()->tableCard.Empty());
    game::WinPanel* win = game::WinPanel::GetInstance();
    ASSERT_TRUE(world.RunUntil([&] { return win->isActiving; }, 15));
    EXPECT_GT(Marks()[32], 0);
}

TEST_F(DebugPanel, FifteenSecondTimeOutEndsTheNextCloudDownload) {
    game::Common::timeout = 30;
    for (int i = 0; i < 4; ++i) panel->ChangeTimeOut();
    ASSERT_EQ(panel->timeOutText->text, "15");
    // A server that takes a minute to answer.
    eng::Settings::Set("cloud.port", std::to_string(world.Server().Port()));
    world.Server().Route("GET", "/request_quillbrook_farm.py", {200, "{}", 60});
    eng::Log::ClearCaptured();
    game::Date::GetInstance()->download();
    world.RunFor(14.8);
    EXPECT_EQ(LogCount("Cloud request failed"), 0);
    world.RunFor(0.4);
    EXPECT_EQ(LogCount("Cloud request failed"), 1);
    eng::Settings::Remove("cloud.port");
}

TEST_F(DebugPanel, GetMoneyGrantsTheLargestOfferAndUploadsForALoggedInPlayer) {
    eng::Settings::Set("cloud.port", std::to_string(world.Server().Port()));
    world.Server().Route("POST", "/submit_quillbrook_farm.py", {200, R"({"submit_result":0,"msg":"saved"})"});
    auto uploads = [&] {
        int n = 0;
        for (const auto& r : world.Server().Requests()) n += r.path == "/submit_quillbrook_farm.py";
        return n;
    };
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int largest = game::PurchasePanel::ItemCoinCountBundle.back();
    for (int login : {0, 2}) {
        SCOPED_TRACE(login);
        world.Server().ClearRequests();
        game::Date::GetInstance()->login = login;
        const int before = player->Money();
        panel->GetMoney();
        world.RunFor(3);
        EXPECT_EQ(player->Money(), before + largest);
        EXPECT_EQ(game::DataFile::Load<int>("money"), before + largest);
        EXPECT_EQ(uploads(), login ? 1 : 0);
    }
    game::Date::GetInstance()->login = 0;
    eng::Settings::Remove("cloud.port");
}

// The real game server on loopback, with or without its debug routes.
class GiftCodeServer : public DebugPanel {
public:
    std::filesystem::path root;
    std::unique_ptr<server::QuillbrookServer> server;

    void Start(bool debug) {
        root = std::filesystem::temp_directory_path() / ("qb-debug-gift-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "served");
        server::ServerOptions options;
        options.port = 0;
        options.contentDir = root / "served";
        options.dbPath = root / "server.sqlite";
        options.debug = debug;
        options.debugGiftCoins = 2500;
        server = std::make_unique<server::QuillbrookServer>(options);
        ASSERT_TRUE(server->Start());
        eng::Settings::Set("server.base", server->BaseUrl());
        eng::Settings::Set("debug.giftCode", "135790");
    }
    void TearDown() override {
        eng::Settings::Set("server.base", world.Server().BaseUrl());
        eng::Settings::Remove("debug.giftCode");
        if (server) server->Stop();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        DebugPanel::TearDown();
    }
    // Frames with a little wall time between them: the server answers from its own thread.
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
};

TEST_F(GiftCodeServer, ADebugServerRegistersTheCodeAndTheGiftPanelRedeemsIt) {
    Start(true);
    const std::string user = PlayerInfo::GetInstance()->USER_NAME();
    eng::Log::ClearCaptured();
    panel->RefreshGiftCode();
    ASSERT_TRUE(Until([&] { return panel->giftCodeRequest->IsDone(); }));
    EXPECT_EQ(panel->giftCodeRequest->ResponseCode(), 201);
    int withUser = 0;
    for (const auto& line : world.Logs()) {
        if (line.text.find(user) != std::string::npos) {
            ++withUser;
            EXPECT_EQ(line.text, "giftCodeURL:" + testScript::GiftCodeUrl());
        }
    }
    EXPECT_EQ(withUser, 1);

    game::EventQueue::Clear();
    const int before = PlayerInfo::GetInstance()->Money();
    game::SetPanel::GiftCodeBtnClick();
    world.RunFor(0.5);
    for (char c : std::string("135790")) world.Tap(std::string("View/GiftCodePanel/panel/giftCodeObj/key") + c);
    world.Tap("View/GiftCodePanel/panel/okBtn");
    ASSERT_TRUE(Until([] { return game::GiftCodePanel::giftCodeState == game::GiftCodeState::Succeed; }));
    EXPECT_EQ(PlayerInfo::GetInstance()->Money(), before + 2500);
}

TEST_F(GiftCodeServer, WithoutDebugTheRouteIsNotFound) {
    Start(false);
    panel->RefreshGiftCode();
    ASSERT_TRUE(Until([&] { return panel->giftCodeRequest->IsDone(); }));
    EXPECT_EQ(panel->giftCodeRequest->ResponseCode(), 404);
}

}  // namespace
#endif
