// The account side of the cloud save over the world's loopback server: the
// request address, the e-mail check and login, the download that compares or
// uploads, the failures that leave the save alone, the first-login reward,
// the account-switch guard, the social login through the SDK stand-in, and
// the sign-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/save/Prefs.h"
#include "engine/sdk/Social.h"
#include "game/core/Common.h"
#include "game/core/Jsons.h"
#include "game/core/data/CloudAddress.h"
#include "game/core/events/EventManager.h"
#include "game/core/events/FbHeadChangeEvent.h"
#include "game/services/FBCtrl.h"
#include "game/services/FaceBookPanel.h"
#include "game/services/MailCtrl.h"
#include "game/ui/LoadingPanel.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using game::FaceBookPanel;
using game::FaceBookPanelState;
using game::FBCtrl;
using game::MailCtrl;
using hubtest::HubWorld;

// The game downloads with GET and uploads with POST. Both paths must equal the ones the game
// requests: Uploads() compares the path exactly, so a wrong kUpload would let every check for "no
// upload" pass without testing anything.
const std::string kDownload = "/request_quillbrook_farm.py";
const std::string kUpload = "/submit_quillbrook_farm.py";

// The account-switch test opens up to 220 levels, so the world needs more star marks than that;
// 400 leaves room.
hubtest::HubOptions Options() {
    hubtest::HubOptions options;
    options.levels = 400;
    return options;
}

// Each test gets a fresh world whose cloud requests go to the loopback server. Uploads succeed by
// default, while the download's answer is left to the test, because that answer decides between
// uploading, comparing and failing.
class Cloud : public ::testing::Test {
protected:
    HubWorld w{Options()};
    // The saved progress a refused answer must leave alone.
    std::string Progress() {
        return std::to_string(w.Get<int>("money")) + "|" + eng::json::ToJson(w.Levels()->levelStarMark);
    }

    void SetUp() override {
        w.Start();
        // The server's port is known only at run time, so the setting has to be written before the
        // first request.
        eng::Settings::Set("cloud.port", std::to_string(w.world.Server().Port()));
        // This flag and the login type are static and outlive a test's world, so they are put back
        // by hand; otherwise a reward or login of one test would show in the next.
        FaceBookPanel::isShowCongrautation = false;
        FBCtrl::LoginType = game::LoginType::None;
        Server().Route("POST", kUpload, {200, R"({"submit_result":0,"msg":"saved"})"});
        // An amount that differs from the 50000 coins of ServerCopy(), so a check can tell which
        // of the two saves it sees.
        w.Player()->Money(1234);
    }
    eng::test::GameServer& Server() { return w.world.Server(); }
    FaceBookPanel* Dialog() { return game::MyUIManager::GetInstance()->faceBookPanel().Get(); }
    bool Covered() { return game::MyUIManager::GetInstance()->loadingPanel()->isActiving; }
    // A server-side document of this player, as another device uploaded it.
    std::string ServerCopy(const std::string& id, int coins = 50000) {
        // Starts from the local save so that the document is complete and passes the game's
        // checks; only the id, the device and the coins are changed.
        game::SaveData doc = game::Date::GetLocalData();
        doc.user_id = id;
        doc.device = "device B";
        doc.game_data.coins = coins;
        return eng::json::ToJson(doc);
    }
    // Returns copies of the recorded requests, in their order of arrival, so a result stays valid
    // when the server's list is cleared or grows.
    std::vector<eng::test::RecordedRequest> Uploads() {
        std::vector<eng::test::RecordedRequest> out;
        for (const auto& r : Server().Requests())
            if (r.path == kUpload) out.push_back(r);
        return out;
    }
    // SetUp() leaves the login type at None, so it is set before the call that starts the login.
    void MailLogin(const std::string& address) {
        FBCtrl::LoginType = game::LoginType::Mail;
        MailCtrl::Getinstance()->MailLogin(address);
    }
};

TEST(CloudAddress, UsesTheServersSchemeAndHostAtTheCloudPortWithEveryValueEscaped) {
    struct Case {
        const char* base;
        const char* expected;
    };
    // The port 8080 of the base address is dropped in favour of the cloud port, while scheme and
    // host stay. In the value, "+" becomes %2B, "@" becomes %40, the space becomes "+", "&"
    // becomes %26 and "=" becomes %3D. Unescaped, the "&x=1" would reach the server as a second
    // parameter.
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:40404/request_quillbrook_farm.py?userid=a%2Bb%40c.com+%26x%3D1"},
        {"https://cloud.example.org", "https://cloud.example.org:40404/request_quillbrook_farm.py?userid=a%2Bb%40c.com+%26x%3D1"},
    };
    eng::test::World world;
    for (const Case& c : cases) {
        eng::Settings::Set("server.base", c.base);
        EXPECT_EQ(game::CloudUrl("/request_quillbrook_farm.py", {{"userid", "a+b@c.com &x=1"}}), c.expected) << c.base;
    }
}

TEST(MailCheck, AcceptsOneLabelAndAListedLowerCaseEnding) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The name may hold letters beyond ASCII, "_" and "-", but no dot, so "first.last" fails.
    // After the "@" comes one label and one listed ending, which refuses "b.co.uk" and
    // "mail.com.com". The match has to reach the real end of the text: a trailing space or newline
    // is refused too.
    const Case cases[] = {
        {"josé@mail.com", true},      {"a_b-c@my-site.info", true}, {"a@b.co", false},    {"A@B.COM", false},
        {"a@b.co.uk", false},         {"first.last@mail.com", false}, {"a@b.com\n", false}, {"a@b.com ", false},
        {"@mail.com", false},         {"a@mail.com.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MailCtrl::IsEmail(c.text), c.ok) << c.text;
}

TEST_F(Cloud, AFirstMailLoginUploadsThenPaysTheFirstLoginRewardOnce) {
    // An empty object means that the server holds no save for this id, which makes the game upload
    // its own instead of comparing.
    Server().Route("GET", kDownload, {200, "{}"});
    MailLogin("not an address");
    // The refused address must not cost a request. The check also shows that the requests counted
    // later belong to the second login.
    EXPECT_TRUE(Server().Requests().empty());
    MailLogin("first@mail.com");
    // The cover is up as soon as the call returns, before any frame has run.
    EXPECT_TRUE(Covered());
    w.world.RunFor(0.5);

    ASSERT_EQ(Uploads().size(), 1u);
    // Copied on purpose: Uploads() returns a temporary list, and a reference to its element would
    // dangle after this line.
    const auto upload = Uploads()[0];
    EXPECT_EQ(upload.query, (std::vector<std::pair<std::string, std::string>>{{"userid", "first@mail.com"}, {"mode", "manual"}}));
    ASSERT_EQ(upload.parts.size(), 1u);
    EXPECT_EQ(upload.parts[0].name, "filename");
    EXPECT_EQ(upload.parts[0].filename, "ServerSaveData.json");
    EXPECT_EQ(upload.parts[0].content, eng::fs::ReadAllText(game::Jsons::LocalDataPath())) << "byte for byte";
    EXPECT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::SubmitSucceeded);
    EXPECT_FALSE(Covered());
    // Login() is 2 for a mail login, 1 for a social one and 0 when nobody is logged in.
    EXPECT_EQ(w.Hub()->Login(), 2);
    EXPECT_TRUE(FaceBookPanel::isShowCongrautation) << "a first login on this device";

    Dialog()->BtnClick();  // OK
    // The reward screen follows the OK after a delay: it is not there at 0.4 seconds and has to be
    // there at 0.6.
    w.world.RunFor(0.4);
    EXPECT_NE(Dialog()->faceBookPanelState, FaceBookPanelState::Congratulations);
    w.world.RunFor(0.2);
    ASSERT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::Congratulations);
    Dialog()->BackKey();
    EXPECT_TRUE(Dialog()->isActiving) << "the reward is taken with OK";
    Dialog()->BtnClick();
    // A second click before any frame has run must not pay again: the player ends with 11234
    // coins, not 21234.
    Dialog()->BtnClick();
    w.world.RunFor(0.1);
    EXPECT_EQ(w.Player()->Money(), 1234 + 10000);
    EXPECT_FALSE(Dialog()->isActiving);
    EXPECT_FALSE(FaceBookPanel::isShowCongrautation);
}

TEST_F(Cloud, AServerCopyIsComparedAndClosingForgetsTheIdOfAPlayerNotLoggedIn) {
    // The three bytes in front are the UTF-8 byte-order mark, which would make the JSON unreadable
    // if it were not removed before parsing.
    Server().Route("GET", kDownload, {200, "\xEF\xBB\xBF" + ServerCopy("second@mail.com")});
    MailLogin("second@mail.com");
    w.world.RunFor(0.5);
    ASSERT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::DataCompare) << "a byte-order mark is dropped";
    EXPECT_FALSE(Covered());
    // Both copies are held side by side and nothing is applied yet: the server's 50000 coins and
    // the local 1234.
    EXPECT_EQ(Dialog()->onlineData.game_data.coins, 50000);
    EXPECT_EQ(Dialog()->localData.game_data.coins, 1234);
    EXPECT_TRUE(Uploads().empty());
    const auto before = w.Bytes(w.Save());
    // Closing without a choice counts as giving up the login, so the id entered is dropped and
    // neither copy is sent or applied.
    Dialog()->CloseBtnClick();
    EXPECT_TRUE(w.Player()->MailAddress().empty());
    EXPECT_EQ(w.Hub()->Login(), 0);
    EXPECT_TRUE(Uploads().empty());
    EXPECT_EQ(w.Player()->Money(), 1234);

    // Keeping the local copy uploads it after its confirmation.
    MailLogin("second@mail.com");
    w.world.RunFor(0.5);
    // Choosing the local copy does not upload at once. The dialog first moves to its confirmation
    // state, and only the click there sends the save.
    Dialog()->SubmitBtnClick();
    w.world.RunFor(1.1);
    ASSERT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::SubmitData);
    Dialog()->BtnClick();
    w.world.RunFor(0.5);
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::SubmitSucceeded);
    EXPECT_EQ(w.Hub()->Login(), 2);
    EXPECT_FALSE(FaceBookPanel::isShowCongrautation) << "no reward when the server already had a save";
}

TEST_F(Cloud, BadAnswersEndInTheFailedStateAndLeaveTheSaveAlone) {
    struct Case {
        const char* what;
        eng::test::Response answer;
        bool refusedPort = false;
    };
    // Shorter than the 3 seconds of the "late" answer, so that case runs into the time limit. The
    // 4 seconds each case runs cover both.
    game::Common::timeout = 2;
    const Case cases[] = {
        {"500", {500, "{}"}},
        {"refused port", {200, "{}"}, true},
        {"not json", {200, "xx"}},
        {"html", {200, "<html><body>Bad gateway</body></html>", 0, "text/html"}},
        {"late", {200, "{}", 3}},
        {"four stars", {200, ""}},
        {"booster text", {200, ""}},
        {"other player", {200, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::Response answer = c.answer;
        game::SaveData doc = game::Date::GetLocalData();
        doc.user_id = "bad@mail.com";
        doc.device = "device B";
        // Each of these three edits spoils one thing in an otherwise complete document: a star
        // count of 4 where 3 is the most, a booster field that is no number, and the id of a
        // player who did not ask.
        if (std::string(c.what) == "four stars") doc.game_data.levels = {3, 4};
        if (std::string(c.what) == "booster text") doc.game_data.card_slot = "abc";
        if (std::string(c.what) == "other player") doc.user_id = "other@mail.com";
        // A case with an empty body is filled with the document edited above; the others keep the
        // body from the table.
        if (answer.body.empty()) answer.body = eng::json::ToJson(doc);
        Server().Route("GET", kDownload, answer);
        // Nothing is expected to listen on port 1, so the connection is refused. The other cases
        // write the real port again, because the setting stays from one case to the next.
        eng::Settings::Set("cloud.port", c.refusedPort ? "1" : std::to_string(Server().Port()));
        // Taken anew for each case, before the login, so a change is blamed on the case that made
        // it.
        const std::string before = Progress();
        MailLogin("bad@mail.com");
        w.world.RunFor(4);
        EXPECT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::SynchronizationFailed);
        EXPECT_FALSE(Covered());
        EXPECT_TRUE(w.Player()->MailAddress().empty()) << "the id entered is forgotten";
        EXPECT_TRUE(Uploads().empty());
        EXPECT_EQ(Progress(), before);
        EXPECT_EQ(w.Get<std::string>("mailAddress"), "");
        Dialog()->CloseBtnClick();
        // Without this the uploads of one case would be counted in the next.
        Server().ClearRequests();
    }
    // The limit is static and would stay at 2 seconds for later tests. The loop uses only EXPECT
    // checks, so a failed case does not skip this line.
    game::Common::timeout = 30;
}

TEST_F(Cloud, ARefusedCopyIsNeitherAppliedNorReloaded) {
    Server().Route("GET", kDownload, {200, ServerCopy("third@mail.com")});
    MailLogin("third@mail.com");
    w.world.RunFor(0.5);
    ASSERT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::DataCompare);
    // The copy passed its checks when it was downloaded, so this shows that it is checked again at
    // the moment it is applied.
    Dialog()->onlineData.game_data.levels.Clear();  // spoilt after the comparison
    const auto before = w.Bytes(w.Save());
    Dialog()->SureDownloadBtnClick();
    EXPECT_FALSE(w.Hub()->isDownloadData);
    EXPECT_EQ(w.Bytes(w.Save()), before);
}

TEST_F(Cloud, TheAccountSwitchGuardAllowsOnlyTheLastAccountWithin100Levels) {
    struct Case {
        const char* preFb;
        const char* preMail;
        int open;
        game::LoginType kind;
        const char* id;
        bool refused;
        const char* shown;
    };
    using K = game::LoginType;
    // With the last logout at level 120, another account is refused while fewer than 220 levels
    // are open: 219 is refused and 220 is allowed. The same account may return at any level, and a
    // player without an earlier account is free to log in. An account of the other kind counts as
    // another one; the name shown is then empty, because only an earlier account of the kind being
    // tried is shown.
    const Case cases[] = {
        {"111", "", 219, K::FB, "222", true, "111"},   {"111", "", 220, K::FB, "222", false, ""},
        {"111", "", 150, K::FB, "111", false, ""},     {"111", "", 150, K::Mail, "a@b.com", true, ""},
        {"", "a@b.com", 150, K::FB, "111", true, ""},  {"", "a@b.com", 150, K::Mail, "a@b.com", false, ""},
        {"", "", 121, K::FB, "333", false, ""},
    };
    w.Player()->LevelLogout(120);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.open));
        w.Player()->PreFbUserID(c.preFb);
        w.Player()->PreMailAddress(c.preMail);
        auto& marks = w.Levels()->levelStarMark;
        // Builds exactly c.open open levels. For 150, the marks 0 to 148 have one star, mark 149
        // is open without stars, and the rest are closed.
        for (int i = 0; i < marks.Count(); ++i) marks[i] = i < c.open - 1 ? 1 : i == c.open - 1 ? 0 : -1;
        ASSERT_EQ(w.Levels()->OpenLevelCount(), c.open);
        // Cleared so that the state checked below can only come from this case.
        Dialog()->faceBookPanelState = FaceBookPanelState::none;
        EXPECT_EQ(FBCtrl::RefusesSwitch(c.kind, c.id), c.refused);
        if (!c.refused) continue;
        EXPECT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::AntiCheating);
        EXPECT_EQ(Dialog()->antiCheatingAccount, c.shown);
        EXPECT_EQ(Dialog()->antiCheatingLevel, 120);
        // The level from which a switch is allowed again: 120 + 100.
        EXPECT_EQ(Dialog()->antiCheatingUntil, 220);
    }
}

TEST_F(Cloud, ASocialLoginTakesTheIdStopsTimeWhileTheSdkShowsAndLogsNoId) {
    Server().Route("GET", kDownload, {200, "{}"});
    auto& social = eng::sdk::Social::Get();
    // The first attempt is cancelled, to show that a failed login brings the time scale back to 1
    // and leaves a dialog from which the player can try again.
    social.ScriptLogin(eng::sdk::ScriptedLogin::Cancelled);
    FBCtrl::Init();
    w.world.StepFrames(2);
    EXPECT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::LoginFailed);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);

    social.ScriptLogin(eng::sdk::ScriptedLogin::Success, "987654321", 0.5);
    social.ScriptGraph();
    // Declared before the listener, which holds a reference to it, so that it is destroyed after
    // the listener. Only events that carry a picture are counted.
    int heads = 0;
    auto listener = game::Event::EventManager::AddListener<game::Event::FbHeadChangeEvent>(
        [&heads](game::Event::FbHeadChangeEvent& e) { heads += e.sprite ? 1 : 0; });
    Dialog()->BtnClick();  // TRY AGAIN
    w.world.StepFrames(3);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0) << "the SDK's screen covers the game";
    // The login arrives after 0.5 seconds although the time scale is 0, so the SDK's answer must
    // not depend on scaled game time.
    w.world.RunFor(1);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
    EXPECT_EQ(w.Player()->FBUserID(), "987654321");
    ASSERT_EQ(Uploads().size(), 1u);
    // The cloud id is the social id with "fb_" in front, while the player keeps the bare id.
    EXPECT_EQ(Uploads()[0].query[0].second, "fb_987654321");
    EXPECT_EQ(w.Hub()->Login(), 1);
    EXPECT_EQ(heads, 1);
    EXPECT_TRUE(eng::Prefs::HasKey("ProfilePicture"));
    eng::Sprite* cached = game::Date::LoadProfilePicture();
    ASSERT_NE(cached, nullptr);
    // The cached picture has the 98 pixels of width that the picture request asks for.
    EXPECT_FLOAT_EQ(cached->rect.width, 98);
    // Looks through all lines since the world began, so the cancelled attempt and the successful
    // one are both covered.
    for (const auto& line : w.world.Logs()) {
        EXPECT_EQ(line.text.find("987654321"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("cancelled\":true"), std::string::npos) << line.text;
    }

    // Signing out moves the id, remembers the cloud id and drops the picture.
    w.Player()->LevelLogout(w.Levels()->OpenLevelCount());
    FBCtrl::Logout();
    EXPECT_TRUE(w.Player()->FBUserID().empty());
    EXPECT_EQ(w.Player()->PreFbUserID(), "987654321");
    EXPECT_EQ(w.Player()->Before_UserID(), "fb_987654321");
    EXPECT_EQ(w.Hub()->Login(), 0);
    EXPECT_FALSE(eng::Prefs::HasKey("ProfilePicture"));
    EXPECT_FALSE(social.IsLoggedIn());
    // With no account left, the displayed name falls back to the player's random id.
    EXPECT_EQ(w.Player()->USER_NAME(), w.Player()->randomID);
}

TEST_F(Cloud, ACachedValueThatIsNoPictureIsDeleted) {
    // The value can be read from the preferences but does not give a picture. Deleting the key
    // keeps the game from trying it again at each start.
    eng::Prefs::SetString("ProfilePicture", "bm90IGEgcGljdHVyZQ==");
    EXPECT_EQ(game::Date::LoadProfilePicture(), nullptr);
    EXPECT_FALSE(eng::Prefs::HasKey("ProfilePicture"));
}

// The SDK logged in as "555" with the picture request scripted; not yet activated by the game.
void SdkLoggedIn(HubWorld& w) {
    // The outcome is scripted before the login is requested, and the frames afterwards let the SDK
    // deliver it. The empty callback keeps the game out of it: the SDK is logged in, but the
    // game's own login state is untouched.
    auto& social = eng::sdk::Social::Get();
    social.Init(nullptr);
    social.ScriptLogin(eng::sdk::ScriptedLogin::Success, "555");
    social.ScriptGraph();
    social.LogInWithReadPermissions({}, [](const eng::sdk::LoginResult&) {});
    w.world.StepFrames(3);
}

TEST_F(Cloud, TheControllerActivatesTheSdkAndFetchesThePictureOnCreationAndOnResume) {
    SdkLoggedIn(w);
    auto& social = eng::sdk::Social::Get();
    // A base count, so that only the activations caused by the controller are compared.
    const int activations = social.ActivateCount();
    int heads = 0;
    auto listener = game::Event::EventManager::AddListener<game::Event::FbHeadChangeEvent>(
        [&heads](game::Event::FbHeadChangeEvent& e) { heads += e.sprite ? 1 : 0; });
    // The first access creates the controller, which activates the SDK at once, while the picture
    // request follows in a later frame.
    FBCtrl* ctrl = FBCtrl::GetInstance();
    EXPECT_EQ(social.ActivateCount(), activations + 1);
    EXPECT_TRUE(social.GraphPaths().empty()) << "the picture waits for the next frame";
    w.world.StepFrames(3);
    ASSERT_EQ(social.GraphPaths().size(), 1u);
    EXPECT_EQ(social.GraphPaths()[0], "/me/picture?type=square&height=98&width=98");
    EXPECT_EQ(heads, 1);
    EXPECT_TRUE(eng::Prefs::HasKey("ProfilePicture"));

    ctrl->OnApplicationPause(true);
    w.world.StepFrames(2);
    EXPECT_EQ(social.GraphPaths().size(), 1u) << "a pause does nothing";
    // Coming back from a pause does the same two things as creation: it activates the SDK and
    // requests the picture again.
    ctrl->OnApplicationPause(false);
    w.world.StepFrames(2);
    EXPECT_EQ(social.GraphPaths().size(), 2u);
    EXPECT_EQ(social.ActivateCount(), activations + 2);
}

TEST_F(Cloud, SceneStartShowsTheCachedPictureOfALoggedInPlayerOnly) {
    SdkLoggedIn(w);
    // Fills the cache through the game's own picture callback, so the stored text has the format
    // the game will read back.
    eng::sdk::Social::Get().GraphGet("/me/picture", game::Date::GetPictureCallback);
    w.world.StepFrames(2);
    ASSERT_TRUE(eng::Prefs::HasKey("ProfilePicture"));
    eng::sdk::Social::Get().LogOut();  // no fresh fetch: only the cache can reach the head
    struct Case {
        int login;
        bool cached;
        int heads;
    };
    // Kept aside because a case without a cache deletes the key and a later one needs the picture
    // again.
    const std::string picture = eng::Prefs::GetString("ProfilePicture");
    // The picture shows for a social login (1) and a mail login (2) alike, but not without a
    // cached value, and not for a logged-out player (0) even when one is cached.
    for (const Case c : {Case{1, true, 1}, Case{2, true, 1}, Case{1, false, 0}, Case{0, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.login) + (c.cached ? " cached" : " none"));
        if (c.cached) eng::Prefs::SetString("ProfilePicture", picture);
        else eng::Prefs::DeleteKey("ProfilePicture");
        w.Hub()->Login(c.login);
        int heads = 0;
        auto listener = game::Event::EventManager::AddListener<game::Event::FbHeadChangeEvent>(
            [&heads](game::Event::FbHeadChangeEvent& e) { heads += e.sprite ? 1 : 0; });
        // Only log lines from here on are searched, since an earlier case has written the same
        // text.
        const size_t logs = w.world.Logs().size();
        // A new component per case, rather than the shared instance, so that the scene start runs
        // each time.
        auto go = eng::GameObject::Create("FBCtrl");
        go->AddComponent<FBCtrl>();
        w.world.StepFrames(2);
        EXPECT_EQ(heads, c.heads);
        bool logged = false;
        for (size_t i = logs; i < w.world.Logs().size(); ++i) logged |= w.world.Logs()[i].text == "LoggedIn";
        EXPECT_TRUE(logged);
        eng::Destroy(go);
        // Lets the destroyed controller go before the next case creates its own.
        w.world.Step();
    }
}

TEST_F(Cloud, IsFirstTimeLoginRecordsTheKindAndShowsTheRewardOrGoesToTheDownload) {
    Server().Route("GET", kDownload, {200, "{}"});
    struct Case {
        const char* fb;
        const char* mail;
        int before;
        const char* beforeId;
        int after;
        bool downloads;
    };
    // With no login kind recorded and no earlier cloud id, the kind is stored (1 social, 2 mail)
    // and the reward is shown without a request. A recorded kind, or an earlier id such as "old",
    // means that this is not the first login: the value stays as it was and the download starts.
    const Case cases[] = {
        {"111", "", 0, "", 1, false},
        {"", "a@b.com", 0, "", 2, false},
        {"111", "", 2, "", 2, true},
        {"", "a@b.com", 0, "old", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fb) + c.mail + "/" + std::to_string(c.before) + c.beforeId);
        w.Player()->FBUserID(c.fb);
        w.Player()->MailAddress(c.mail);
        w.Player()->Before_UserID(c.beforeId);
        w.Hub()->IsFirstTimeLogin(c.before);
        Dialog()->faceBookPanelState = FaceBookPanelState::none;
        // Requests add up over the cases, so a download shows as growth from this count.
        const size_t requests = Server().Requests().size();
        FBCtrl::GetInstance()->IsFirstTimeLogin();
        w.world.RunFor(0.5);
        EXPECT_EQ(w.Hub()->IsFirstTimeLogin(), c.after);
        EXPECT_EQ(Server().Requests().size() > requests, c.downloads);
        if (!c.downloads) {
            EXPECT_EQ(Dialog()->faceBookPanelState, FaceBookPanelState::Congratulations);
        }
    }
}

TEST_F(Cloud, SharingALinkRunsTheMatchingActionAndTheStatusLogCarriesNoId) {
    struct Case {
        eng::sdk::ScriptedLogin outcome;
        const char* error;
        bool succeeded;
    };
    using S = eng::sdk::ScriptedLogin;
    FBCtrl* ctrl = FBCtrl::GetInstance();
    w.world.Step();
    // Exactly one of the two actions must run, once. An error is handled like a cancelled share:
    // the failure action runs and the log line is the same.
    for (const Case c : {Case{S::Success, "", true}, Case{S::Cancelled, "", false}, Case{S::Error, "denied", false}}) {
        eng::sdk::Social::Get().ScriptShare(c.outcome, c.error);
        int ok = 0, failed = 0;
        ctrl->FBShareLink("https://example.org", "t", "d", "", [&ok] { ++ok; }, [&failed] { ++failed; });
        w.world.StepFrames(2);
        EXPECT_EQ(ok, c.succeeded ? 1 : 0) << c.error;
        EXPECT_EQ(failed, c.succeeded ? 0 : 1) << c.error;
        EXPECT_EQ(w.world.Logs().back().text, c.succeeded ? "ShareLink success!" : "ShareLink Faild");
    }
    // Both actions are optional, so the share must get through its frames without one to call.
    ctrl->FBShareLink("https://example.org", "t", "d", "");  // no actions
    w.world.StepFrames(2);

    eng::sdk::LoginResult status;
    status.userId = "424242";
    FBCtrl::LoginStatusCallback(status);
    // Nothing follows the colon: the user id 424242 is left out of the log.
    EXPECT_EQ(w.world.Logs().back().text, "Success: ");
    status.userId.clear();
    FBCtrl::LoginStatusCallback(status);
    EXPECT_EQ(w.world.Logs().back().text, "Failure: Access Token could not be retrieved");
    // The user id is still empty here, so the error has to be looked at before the missing id;
    // otherwise the line would again speak of the access token.
    status.error = "expired";
    FBCtrl::LoginStatusCallback(status);
    EXPECT_EQ(w.world.Logs().back().text, "Error: expired");
}

}  // namespace
