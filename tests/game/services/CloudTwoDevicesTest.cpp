// Two devices share one e-mail account through the real game server on
// loopback: the first uploads its save, the second finds it, compares, and
// keeps its own copy, which then replaces the first on the server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "game/core/Jsons.h"
#include "game/services/FBCtrl.h"
#include "game/services/FaceBookPanel.h"
#include "game/services/MailCtrl.h"
#include "server/QuillbrookServer.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

namespace fs = std::filesystem;
using game::FaceBookPanel;
using game::FaceBookPanelState;

class TwoDevices : public ::testing::Test {
protected:
    fs::path root;
    std::unique_ptr<server::QuillbrookServer> server;

    void SetUp() override {
        root = fs::temp_directory_path() / ("qb_cloud2_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "served");
        server::ServerOptions options;
        options.port = 0;
        options.contentDir = root / "served";
        options.dbPath = root / "server.sqlite";
        options.keepAliveRequests = 1;
        server = std::make_unique<server::QuillbrookServer>(options);
        ASSERT_TRUE(server->Start());
        FaceBookPanel::isShowCongrautation = false;
    }
    void TearDown() override {
        server->Stop();
        server.reset();
        fs::remove_all(root);
    }

    // A device: its own save folder, the server's address and its cloud port.
    std::unique_ptr<hubtest::HubWorld> Device(int coins) {
        hubtest::HubOptions options;
        options.levels = 200;
        options.world.settings["server.base"] = server->BaseUrl();
        options.world.settings["cloud.port"] = std::to_string(server->Port());
        auto device = std::make_unique<hubtest::HubWorld>(options);
        device->Start();
        device->Player()->Money(coins);
        return device;
    }
    static FaceBookPanel* Dialog() { return game::MyUIManager::GetInstance()->faceBookPanel().Get(); }
    // Steps until the dialog reaches the state, for at most 5 s of game time.
    static bool Reaches(hubtest::HubWorld& device, FaceBookPanelState state) {
        for (int i = 0; i < 100 && Dialog()->faceBookPanelState != state; ++i) device.world.Step(0.05);
        return Dialog()->faceBookPanelState == state;
    }
    static void MailLogin(const std::string& address) {
        game::FBCtrl::LoginType = game::LoginType::Mail;
        game::MailCtrl::Getinstance()->MailLogin(address);
    }
    // What the server holds for the id, as a device downloads it.
    std::string Held(const std::string& id) {
        httplib::Client client("127.0.0.1", server->Port());
        auto res = client.Get("/request_quillbrook_farm.py?userid=" + id);
        return res ? res->body : "";
    }
};

TEST_F(TwoDevices, TheSecondDeviceComparesThenKeepsItsOwnCopy) {
    const std::string id = "shared@mail.com";
    std::string uploadedByA;
    {
        auto a = Device(1111);
        Dialog()->faceBookPanelState = FaceBookPanelState::none;
        MailLogin(id);
        ASSERT_TRUE(Reaches(*a, FaceBookPanelState::SubmitSucceeded));
        EXPECT_EQ(a->Hub()->Login(), 2);
        uploadedByA = eng::fs::ReadAllText(game::Jsons::LocalDataPath());
        EXPECT_EQ(Held(id), uploadedByA) << "the server holds the uploaded file byte for byte";
    }
    auto b = Device(2222);
    Dialog()->faceBookPanelState = FaceBookPanelState::none;
    MailLogin(id);
    ASSERT_TRUE(Reaches(*b, FaceBookPanelState::DataCompare));
    EXPECT_EQ(Dialog()->onlineData.game_data.coins, 1111);
    EXPECT_EQ(Dialog()->localData.game_data.coins, 2222);

    // Closing changes nothing on either side.
    Dialog()->CloseBtnClick();
    b->world.RunFor(0.5);
    EXPECT_EQ(Held(id), uploadedByA);
    EXPECT_EQ(b->Player()->Money(), 2222);
    EXPECT_EQ(b->Hub()->Login(), 0);

    // Keeping the local copy uploads device B's save.
    MailLogin(id);
    ASSERT_TRUE(Reaches(*b, FaceBookPanelState::DataCompare));
    Dialog()->SubmitBtnClick();
    ASSERT_TRUE(Reaches(*b, FaceBookPanelState::SubmitData));
    Dialog()->BtnClick();
    ASSERT_TRUE(Reaches(*b, FaceBookPanelState::SubmitSucceeded));
    game::SaveData held;
    ASSERT_TRUE(game::Date::SaveDataTranslation(Held(id), held));
    EXPECT_EQ(held.game_data.coins, 2222);
    EXPECT_EQ(b->Hub()->Login(), 2);
}

}  // namespace
