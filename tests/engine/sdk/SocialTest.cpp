// The social SDK's stand-in: scripted logins, the picture request, and the
// visibility callback that stops and restores the game's time scale.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/sdk/Social.h"
#include "engine/test/World.h"

namespace eng {
namespace {
using sdk::LoginResult;
using sdk::ScriptedLogin;

// Each answer arrives during the Step that follows its request, so the test reads a result only
// after stepping the world.
TEST(Social, LoginsSucceedAreCancelledOrFailAsScripted) {
    test::World world;
    auto& social = world.Sdk().Social();
    bool initialised = false;
    // The callback stores what IsInitialized() says while it runs, so the check after Step proves
    // that the flag is already set when the caller hears of it.
    social.Init([&] { initialised = social.IsInitialized(); });
    EXPECT_FALSE(social.IsInitialized());  // answered in a later frame
    world.Step();
    EXPECT_TRUE(initialised);

    struct Case {
        // The text takes two roles: the user id for a Success and the error message for an Error.
        // The Cancelled row leaves it empty.
        ScriptedLogin outcome;
        std::string text;
        bool loggedIn, cancelled;
        std::string error;
    };
    for (const Case& c : {Case{ScriptedLogin::Success, "4242", true, false, ""},
                          Case{ScriptedLogin::Cancelled, "", false, true, ""},
                          Case{ScriptedLogin::Error, "Network down", false, false, "Network down"}}) {
        // Logging out first keeps the Success row's login from lasting into the next two rows,
        // which expect IsLoggedIn() to be false.
        social.LogOut();
        social.ScriptLogin(c.outcome, c.text);
        // A fresh optional for each row makes the assertion fail when no callback came, instead of
        // reading the row before.
        std::optional<LoginResult> result;
        social.LogInWithReadPermissions({"public_profile", "user_gender"}, [&](const LoginResult& r) { result = r; });
        world.Step();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->userId, c.loggedIn ? c.text : "");
        EXPECT_EQ(result->cancelled, c.cancelled);
        EXPECT_EQ(result->error, c.error);
        EXPECT_EQ(social.IsLoggedIn(), c.loggedIn);
    }
    EXPECT_EQ(social.LastPermissions(), (std::vector<std::string>{"public_profile", "user_gender"}));
    // A user id is personal data and must not reach the log. The id 4242 was used in the Success
    // row, so a log line that carries it is caught here.
    for (auto& line : world.Logs()) EXPECT_EQ(line.text.find("4242"), std::string::npos) << line.text;
}

TEST(Social, GraphGetAnswersAPictureOrAnError) {
    test::World world;
    auto& social = world.Sdk().Social();
    social.ScriptLogin(ScriptedLogin::Success, "7");
    // The login callback may be null. The login itself still has to finish before the picture is
    // requested, hence the Step after it.
    social.LogInWithReadPermissions({"public_profile"}, nullptr);
    world.Step();
    std::optional<sdk::GraphResult> picture;
    social.GraphGet("/me/picture?type=square&height=98&width=98", [&](const sdk::GraphResult& r) { picture = r; });
    world.Step();
    ASSERT_TRUE(picture && picture->texture);
    EXPECT_TRUE(picture->error.empty());
    EXPECT_EQ(picture->texture->Width(), 98);

    // The optional still holds the first answer here, so the checks below also show that the error
    // answer replaced it and carries no texture.
    social.ScriptGraph("(#200) Permissions error");
    social.GraphGet("/me/picture", [&](const sdk::GraphResult& r) { picture = r; });
    world.Step();
    EXPECT_EQ(picture->error, "(#200) Permissions error");
    EXPECT_FALSE(picture->texture);
    // The path of the refused request is recorded too, which makes two.
    EXPECT_EQ(social.GraphPaths().size(), 2u);
}

TEST(Social, ItsScreensStopTheGameTimeUntilTheLoginAnswers) {
    test::World world;
    auto& social = world.Sdk().Social();
    // The callback's argument tells whether the game is visible: false sets the scale to 0 when
    // the login screens cover it, true puts it back to 1.
    social.Init(nullptr, [](bool shown) { Time::SetTimeScale(shown ? 1.f : 0.f); });
    world.Step();
    // The third value delays the answer by 0.5 s. It has to run on real time, because game time is
    // frozen while the login waits and would never get there.
    social.ScriptLogin(ScriptedLogin::Success, "1", 0.5);
    bool answered = false;
    social.LogInWithReadPermissions({"public_profile"}, [&](const LoginResult&) { answered = true; });
    world.Step(0.1);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    double frozenAt = Time::TimeAsDouble();
    // With the step before, 0.4 s have passed since the login, short of the 0.5 s delay. The two
    // frames further down bring it to 0.6 s.
    world.StepFrames(3, 0.1);
    EXPECT_EQ(Time::TimeAsDouble(), frozenAt);  // game time stands still behind the screens
    EXPECT_FALSE(answered);
    world.StepFrames(2, 0.1);  // 0.5 s of real time after the login
    EXPECT_TRUE(answered);
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST(Social, UnscriptedTheSettingNamesTheAccountAndWithoutItTheLoginFails) {
    // The empty id stands for a world without the setting: it expects a failed login with an error
    // and an empty user id. The id 555 expects a login under that name and no error.
    for (const std::string id : {"", "555"}) {
        test::WorldConfig config;
        if (!id.empty()) config.settings["social.user_id"] = id;
        test::World world(config);
        auto& social = world.Sdk().Social();
        std::optional<LoginResult> result;
        social.LogInWithReadPermissions({"public_profile"}, [&](const LoginResult& r) { result = r; });
        world.Step();
        ASSERT_TRUE(result) << id;
        EXPECT_EQ(result->userId, id);
        EXPECT_EQ(result->error.empty(), !id.empty()) << id;
        EXPECT_EQ(social.IsLoggedIn(), !id.empty());
    }
}

}  // namespace
}  // namespace eng
