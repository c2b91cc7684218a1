// The account dialog and the e-mail popup on the real main scene: the back
// key in every state, the comparison's two columns, and the drawn dialog.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Social.h"
#include "engine/test/World.h"
#include "game/core/Ctrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationText.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/FBCtrl.h"
#include "game/services/FaceBookPanel.h"
#include "game/services/LoadTimeTest.h"
#include "game/services/MailPanel.h"
#include "game/shop/ADManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/WelcomePanel.h"
#include "tests/game/farm/BasketScene.h"

namespace {

using game::FaceBookPanel;
using State = game::FaceBookPanelState;

// Loads the real main scene for each test and hands over its account dialog with the welcome panel
// closed and no queued panels waiting.
class AccountDialog : public ::testing::Test {
protected:
    // The default argument lets the test framework build the fixture without parameters, while a
    // derived fixture can pass settings that the world needs at construction.
    explicit AccountDialog(eng::test::WorldConfig config = {}) : world(config) {}
    eng::test::World world;
    FaceBookPanel* dialog = nullptr;

    void SetUp() override {
        // These paths are shared by the whole process and outlive a world, so they are emptied
        // before the scene is loaded.
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        // The scene gets time to open its welcome panel before it is dismissed, and the next wait
        // lets the closing finish.
        world.RunFor(1.1);
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(0.6);
        // A panel still queued could open over the dialog and take the back key.
        game::EventQueue::Clear();
        // The pointer belongs to this load of the scene. A reload builds another dialog, which has
        // to be fetched again.
        dialog = game::MyUIManager::GetInstance()->faceBookPanel().Get();
    }
    void TearDown() override { game::EventQueue::Clear(); }
    // The server's copy: more coins and levels than this device, no pre-level boosters.
    std::string ServerCopy() {
        // Starting from the local data keeps every field that is not overwritten equal to this
        // device's, so the comparison differs only where the test wants it to.
        game::SaveData doc = game::Date::GetLocalData();
        doc.device = "device B";
        doc.game_data.coins = 123456;
        // The length of the list is the level count shown, here five.
        doc.game_data.levels = {3, 3, 2, 1, 0};
        doc.game_data.wild_fall = doc.game_data.card_swiper = doc.game_data.card_slot = "";
        // Only the two entries above zero count as won, which gives the 2 in the fields row.
        doc.game_data.fertile_field_levels = {3, 2, 0, -1};
        return eng::json::ToJson(doc);
    }
};

TEST_F(AccountDialog, TheBackKeyClosesEveryStateButTheFirstLoginReward) {
    ASSERT_NE(dialog, nullptr);
    // Each row opens one state through the dialog's own method and says whether the back key
    // should close it.
    const struct {
        const char* name;
        void (*enter)(FaceBookPanel&);
        bool closes;
    } cases[] = {
        {"SaveData", [](FaceBookPanel& d) { d.SaveData(); }, true},
        {"SubmitData", [](FaceBookPanel& d) { d.SubmitData(); }, true},
        {"DownloadData", [](FaceBookPanel& d) { d.DownloadData(); }, true},
        {"SubmitSucceeded", [](FaceBookPanel& d) { d.SubmitSucceeded(); }, true},
        {"SynchronizationFailed", [](FaceBookPanel& d) { d.SynchronizationFailed(); }, true},
        {"LoginFailed", [](FaceBookPanel& d) { d.LoginFailed(); }, true},
        {"SIGNOUT", [](FaceBookPanel& d) { d.Signout(); }, true},
        {"AntiCheating", [](FaceBookPanel& d) { d.AntiCheating("a@b.com", 120); }, true},
        {"DataCompare", [](FaceBookPanel& d) { d.DataCompare("{}"); }, true},
        {"Congratulations", [](FaceBookPanel& d) { d.Congratulations(); }, false},
    };
    auto* flow = game::MyGameManager::GetInstance();
    for (const auto& c : cases) {
        c.enter(*dialog);
        world.RunFor(0.5);
        // A state that failed to open would look the same as one that the back key closed, so the
        // opening is asserted first.
        ASSERT_TRUE(dialog->isActiving) << c.name;
        flow->BackBtn();
        // No time passes between the key and this check, so the flag has to drop at once and not
        // at the end of the closing animation.
        EXPECT_EQ(dialog->isActiving, !c.closes) << c.name;
        // The reward state ignores the back key and is closed here by code, leaving nothing open
        // in front of the popup tested next.
        if (dialog->isActiving) dialog->FACEBOOK_PANEL_ACTIVE(false);
        world.RunFor(0.5);
    }
    game::MailPanel::ShowPanel();
    world.RunFor(0.5);
    game::MailPanel* popup = game::MailPanel::GetInstance();
    ASSERT_TRUE(popup->isActiving);
    flow->BackBtn();
    EXPECT_FALSE(popup->isActiving);
}

TEST_F(AccountDialog, TheComparisonShowsBothColumns) {
    // The local column is filled when the comparison opens, so the coins are set before it.
    game::PlayerInfo::GetInstance()->Money(777);
    dialog->DataCompare(ServerCopy());
    world.RunFor(0.6);
    EXPECT_EQ(dialog->localDataText[1]->text, "777");
    EXPECT_EQ(dialog->onlineDataText[1]->text, "123,456");
    // Only the digit is searched for, which leaves the test independent of any wording around the
    // count.
    EXPECT_EQ(dialog->onlineDataText[0]->text.find('5') != std::string::npos, true) << dialog->onlineDataText[0]->text;
    for (size_t row : {6u, 7u, 8u}) EXPECT_EQ(dialog->onlineDataText[row]->text, "-") << "an empty booster";
    EXPECT_EQ(dialog->onlineDataText[9]->text, "2") << "fields won";
    EXPECT_TRUE(dialog->dataObj->ActiveInHierarchy());
    EXPECT_TRUE(dialog->dataBtnObj->ActiveInHierarchy());
    // The comparison uses its own objects, and the content object that is not part of it must be
    // off.
    EXPECT_FALSE(dialog->content->GetGameObject()->ActiveSelf());
    // The render dump shows that the texts are really drawn, beyond being set on their components.
    const std::string dump = world.Render().Dump();
    EXPECT_NE(dump.find("text=\"123,456\""), std::string::npos);
    EXPECT_NE(dump.find("text=\"777\""), std::string::npos);
    testshot::Save(world, "account-compare");
}

TEST_F(AccountDialog, WithoutAVideoTakingTheServerCopyShowsTheNoticeAndAppliesNothing) {
    // Forces the branch in which no rewarded video can be offered.
    game::Ctrl::GetInstance()->adManager->thereIsNoAds = true;
    const int coins = game::PlayerInfo::GetInstance()->Money();
    dialog->DataCompare(ServerCopy());
    dialog->DownloadDataBtnClick();
    // The click leads to the confirmation state only after a delay, and the button pressed next
    // acts according to the state it finds.
    world.RunFor(1.1);
    ASSERT_EQ(dialog->faceBookPanelState, State::DownloadData);
    dialog->BtnClick();
    EXPECT_EQ(game::NoAdsPanel::GetInstance()->tipsType, game::TipsType::NoAdv);
    EXPECT_EQ(dialog->faceBookPanelState, State::DownloadData);
    // A taken copy is applied about a second after its video, so the wait gives a wrongly started
    // download time to show itself.
    world.RunFor(1.5);
    EXPECT_EQ(game::PlayerInfo::GetInstance()->Money(), coins);
    EXPECT_FALSE(game::Date::GetInstance()->isDownloadData);
}

TEST_F(AccountDialog, ThePlayerHeadWearsTheSocialPictureAndLosesItAtSignOut) {
    auto& social = eng::sdk::Social::Get();
    // The login result and the graph replies are scripted before the login, and the frames in
    // between let the callbacks arrive.
    social.ScriptLogin(eng::sdk::ScriptedLogin::Success, "31337");
    social.ScriptGraph();
    social.LogInWithReadPermissions({}, [](const eng::sdk::LoginResult&) {});
    world.StepFrames(3);
    game::Date::DownloadPicture();
    world.StepFrames(3);
    game::MainPanel* hub = game::MyUIManager::GetInstance()->mainPanel.Get();
    ASSERT_TRUE(hub->fbHeadGuide);
    ASSERT_TRUE(hub->fbHeadGuide->sprite);
    EXPECT_FLOAT_EQ(hub->fbHeadGuide->sprite->rect.width, 98);
    EXPECT_FLOAT_EQ(hub->fbHeadGuide->color.a, 1);
    // The heads share one sprite object with the guide, so the picture is not created once per
    // head.
    for (auto& head : hub->fbHeads) EXPECT_EQ(head->sprite.Get(), hub->fbHeadGuide->sprite.Get());
    testshot::Save(world, "account-head");

    game::FBCtrl::Logout();
    // Signing out hides the picture through its alpha at once, with no frame needed.
    EXPECT_FLOAT_EQ(hub->fbHeadGuide->color.a, 0);
}

// The main scene with the scripted ad library, whose rewarded videos load and play.
class AccountDialogWithAds : public AccountDialog {
protected:
    // Static because it runs before the base class is constructed, when no member of this object
    // may be used yet.
    static eng::test::WorldConfig Ads() {
        eng::test::WorldConfig c;
        c.settings["ads.mode"] = "scripted";
        return c;
    }
    AccountDialogWithAds() : AccountDialog(Ads()) {}
};

TEST_F(AccountDialogWithAds, TakingTheServerCopyAfterAWatchedVideoAppliesItReloadsAndReportsSuccess) {
    // The skipped run must come first. It leaves the scene and the dialog pointer as they were,
    // whereas the watched run reloads the scene and the old pointer no longer leads to the dialog
    // on show.
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        auto* ads = game::Ctrl::GetInstance()->adManager.Get();
        // Gives the scripted library time to load a video; on the second pass this replaces the
        // one already shown.
        world.RunFor(2.0, 0.1);
        ASSERT_FALSE(ads->thereIsNoAds) << "a video is loaded";
        // Only the skipped pass queues an outcome; with nothing queued the video counts as
        // watched.
        if (!watched) world.Sdk().Ads().QueueWatched(false);
        const int coins = game::PlayerInfo::GetInstance()->Money();
        dialog->DataCompare(ServerCopy());
        dialog->DownloadDataBtnClick();
        world.RunFor(1.1);
        ASSERT_EQ(dialog->faceBookPanelState, State::DownloadData);
        dialog->BtnClick();
        world.RunFor(6.0, 0.1);  // the video, the one-second wait, the two-second reload
        if (!watched) {
            EXPECT_EQ(game::PlayerInfo::GetInstance()->Money(), coins) << "no reward, nothing applied";
            EXPECT_FALSE(game::Date::GetInstance()->isDownloadData);
            // Closes the dialog so that the watched pass opens the comparison from the same
            // starting point.
            dialog->FACEBOOK_PANEL_ACTIVE(false);
            world.RunFor(0.6);
            continue;
        }
        world.RunFor(2.5, 0.1);  // the new scene's launch and the notice a second later
        EXPECT_EQ(game::PlayerInfo::GetInstance()->Money(), 123456);
        // The first level's mark comes from the server copy, so the levels were applied along with
        // the coins.
        EXPECT_EQ(game::LevelDate::GetInstance()->levelStarMark[0], 3);
        FaceBookPanel* reloaded = game::MyUIManager::GetInstance()->faceBookPanel().Get();
        ASSERT_NE(reloaded, nullptr);
        // Only the addresses are compared; the old dialog is not used after the reload.
        EXPECT_NE(reloaded, dialog) << "the scene was reloaded";
        EXPECT_FALSE(game::Date::GetInstance()->isDownloadData) << "the notice takes the flag";
        EXPECT_EQ(reloaded->faceBookPanelState, State::DownloadSucceeded);
        EXPECT_TRUE(reloaded->isActiving);
    }
}

}  // namespace
