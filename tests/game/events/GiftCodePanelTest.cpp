// The gift-code panel through taps against the world's game server: the
// keypad, the request, every answer, the 15-second wait and its failures.
#include "tests/game/events/GiftCodeWorld.h"

#include "engine/core/Settings.h"
#include "engine/input/Key.h"

namespace {

using namespace gifttest;

// Plays a redemption from the keypad to the result view against a simulated server. Answer sets
// the reply and its delay in seconds, Redeem enters a code and sends it, and the tests move time
// on and compare the panel's static state, its texts, the requests received and the balance. The
// state changes as soon as an answer or time-out arrives, while the matching view opens a little
// later, so many checks sample both sides of that gap. Tests that leave a request waiting cancel
// it before they end.
const char* const Granted = R"({"result":0,"coins":3000})";

TEST_F(GiftCodeWorld, KeypadTakesSixDigitsAndTurnsOkGreenAtTheSixth) {
    OpenEntry();
    EXPECT_EQ(Message(), "Enter your 6-digit gift code");
    EXPECT_EQ(OkLabel(), "OK");
    Type("12345");
    // Slots() shows an unfilled place as an underscore, so five digits leave one at the end.
    EXPECT_EQ(Slots(), "12345_");
    EXPECT_EQ(OkSprite(), game::GiftCodeButtons::Grey);
    TapOk();  // five digits: nothing happens
    world.RunFor(0.3);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::GiftCode);
    EXPECT_TRUE(GiftRequests().empty());

    TapKey(6);
    EXPECT_EQ(OkSprite(), game::GiftCodeButtons::Green);
    TapKey(7);  // a seventh press is ignored
    EXPECT_EQ(Slots(), "123456");

    // The entry view opens with empty slots every time.
    TapClose();
    // Six digits were left in the slots at the close, so this shows that opening clears them and
    // turns OK grey again.
    OpenEntry();
    EXPECT_EQ(Slots(), "______");
    EXPECT_EQ(OkSprite(), game::GiftCodeButtons::Grey);
}

TEST_F(GiftCodeWorld, OkSendsOneGetWithTheIdAndTheCodeAndNothingSecretIsLogged) {
    // The plus and the at sign both change under URL encoding, so a raw and an encoded id can be
    // told apart.
    game::PlayerInfo::GetInstance()->MailAddress("a+b@x.org");
    // The one-second delay leaves room to check the waiting view before the answer arrives.
    Answer(Granted, 1);
    Redeem("246810");
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Wait);
    EXPECT_EQ(Message(), "Checking your code…");
    EXPECT_EQ(OkLabel(), "CANCEL");
    EXPECT_TRUE(Shown(Panel()->countdown->GetGameObject()));
    EXPECT_EQ(Panel()->countdown->text, "15s");
    world.RunFor(2);

    auto sent = GiftRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    using Query = std::vector<std::pair<std::string, std::string>>;
    // The server sees decoded values; a plus sent unencoded would be read as a space in a query.
    EXPECT_EQ(sent[0].query, (Query{{"user_name", "a+b@x.org"}, {"gift_code", "246810"}}));
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Succeed);
    // The id is searched for as typed and as encoded, because a logged URL would hold the second
    // form.
    for (auto& line : world.Logs()) {
        EXPECT_EQ(line.text.find("a+b@x.org"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("a%2Bb"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(GiftPath), std::string::npos) << line.text;
    }
}

TEST_F(GiftCodeWorld, HttpsBaseSendsOverHttpsWithTheIdEncoded) {
    // The base address has to be set before the code is sent, as the request URL is built from it.
    eng::Settings::Set("server.base", "https://127.0.0.1:40404");
    game::PlayerInfo::GetInstance()->MailAddress("a+b@x.org");
    OpenEntry();
    Type("135790");
    TapOk();
    // Waiting just until the request exists is enough: its URL can be read without any server
    // answering.
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->giftCodeRequest != nullptr; }, 1));
    EXPECT_EQ(Manager()->giftCodeRequest->RequestUrl(),
              "https://127.0.0.1:40404" + GiftPath + "?user_name=a%2Bb%40x.org&gift_code=135790");
    Manager()->CancelGiftCodeRequest();
}

TEST_F(GiftCodeWorld, GrantedCoinsAreSavedWithTheAnswerAndClaimOnlyFliesThem) {
    const int before = Money();
    Answer(Granted, 0.5);
    Redeem("111111");
    world.RunUntil([] { return GiftCodePanel::giftCodeState == GiftCodeState::Succeed; }, 2);
    // At the moment the state turns to Succeed the waiting view has closed and the success view is
    // not open yet.
    EXPECT_FALSE(Panel()->isActiving);
    world.RunFor(0.12);  // the success view 0.1 s after the answer
    ASSERT_TRUE(Panel()->isActiving);
    EXPECT_EQ(Message(), "Success! Your gift:");
    EXPECT_EQ(Panel()->text_coinCount->text, "3,000");
    EXPECT_EQ(OkLabel(), "CLAIM");
    EXPECT_FALSE(Shown(Panel()->closeBtn));
    // The coins are in the balance before CLAIM is tapped, which is why closing, stopping or
    // tapping twice cannot change the sum.
    EXPECT_EQ(Money(), before + 3000);

    world.PressKey(eng::Key::Escape);  // the back key waits for CLAIM
    EXPECT_TRUE(Panel()->isActiving);

    // An app stop before CLAIM keeps the coins once.
    hub.Reload();
    world.Step();
    EXPECT_EQ(Money(), before + 3000);

    TapOk();
    EXPECT_EQ(Money(), before + 3000);
    // CLAIM starts twenty coin sprites. They are display alone, and the balance stays the same
    // before, during and after the flight.
    EXPECT_EQ(FlyingCoins(), 20);
    TapOk();  // the panel takes no more input
    // The panel stays up for the flight: open at 1.9 s, closed by 2.1 s.
    world.RunFor(1.9);
    EXPECT_TRUE(Panel()->isActiving);
    world.RunFor(0.2);
    EXPECT_FALSE(Panel()->isActiving);
    world.RunFor(1);
    EXPECT_EQ(Money(), before + 3000);
    EXPECT_EQ(FlyingCoins(), 0);
}

struct ResultCase {
    const char* name;
    const char* body;
    GiftCodeState state;
    double opensAfter;  // seconds after the answer
    const char* message;
    const char* okLabel;  // empty: OK hidden
};

class GiftCodeResults : public GiftCodeWorld, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(GiftCodeResults, EachResultOpensItsView) {
    const ResultCase& c = GetParam();
    const int before = Money();
    Answer(c.body, 1);
    Redeem("222222");
    // The waiting view closes when the answer arrives, and opensAfter is counted from this moment.
    ASSERT_TRUE(world.RunUntil([&] { return !Panel()->isActiving; }, 2));
    // Samples 0.05 s on each side of the opening: for 0.1 the view is closed at 0.05 and open at
    // 0.15, for 0.5 closed at 0.45 and open at 0.55.
    world.RunFor(c.opensAfter - 0.05);
    EXPECT_FALSE(Panel()->isActiving);
    world.RunFor(0.1);
    ASSERT_TRUE(Panel()->isActiving);
    EXPECT_EQ(GiftCodePanel::giftCodeState, c.state);
    EXPECT_EQ(Message(), c.message);
    // Wrapped in std::string because comparing two char pointers would compare addresses, not
    // text.
    EXPECT_EQ(Shown(Panel()->okBtn), std::string(c.okLabel) != "");
    if (*c.okLabel) {
        EXPECT_EQ(OkLabel(), c.okLabel);
    }
    EXPECT_EQ(Money(), before);
    // This view hides OK, so there is no button for the retry steps below.
    if (c.state == GiftCodeState::NoLoginMail) return;

    // OK reopens an empty entry view 0.6 s later.
    TapOk();
    // Closed at 0.55 s and open by 0.65 s, on either side of the 0.6 s delay.
    world.RunFor(0.55);
    EXPECT_FALSE(Panel()->isActiving);
    world.RunFor(0.1);
    ASSERT_TRUE(Panel()->isActiving);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::GiftCode);
    EXPECT_EQ(Slots(), "______");
}

INSTANTIATE_TEST_SUITE_P(
    Table, GiftCodeResults,
    ::testing::Values(ResultCase{"Wrong", R"({"result":1,"coins":0})", GiftCodeState::WrongCode, 0.1,
                                 "This code is not valid.", "RETRY"},
                      ResultCase{"Repeat", R"({"result":2,"coins":0})", GiftCodeState::Repeat, 0.1,
                                 "This code has already been used.", "OK"},
                      ResultCase{"NoMatch", R"({"result":3,"coins":0})", GiftCodeState::NoLoginMail, 0.5,
                                 "This code does not match your account.", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftCodeWorld, NoAnswerIn15SecondsShowsTheTimeOutAndALateAnswerChangesNothing) {
    const int before = Money();
    // The answer is due five seconds after the 15-second limit, and it is a grant, so accepting it
    // late would show in the balance.
    Answer(Granted, 20);
    Redeem("333333");
    world.RunFor(14.5);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Wait);
    // Half a second before the limit the view still waits, and the countdown must have moved on
    // from its first value.
    EXPECT_NE(Panel()->countdown->text, "15s");
    world.RunFor(1);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::OverTime);
    world.RunFor(0.2);
    EXPECT_TRUE(Panel()->isActiving);
    EXPECT_EQ(Message(), "The request timed out. Please try again.");
    EXPECT_EQ(OkLabel(), "RETRY");
    // This brings the total to 21.7 s, past the moment the late answer was due.
    world.RunFor(6);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::OverTime);
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Manager()->giftCodeRequest, nullptr);
}

TEST_F(GiftCodeWorld, ServerErrorOrRefusedConnectionShowsTheTimeOutAndLogsNoSecret) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "500");
        // The state is static and the first pass leaves OverTime in it, so it is reset; otherwise
        // the wait below could end before the second request has failed.
        GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
        if (refused)
            eng::Settings::Set("server.base", "http://127.0.0.1:9");
        else
            Answer(R"({"error":"boom"})", 0, 500);
        game::PlayerInfo::GetInstance()->MailAddress("x@y.org");
        Redeem("444444");
        // The limit of 5 s is well under 15, so a failed request has to end the wait itself and
        // not leave it to the countdown.
        ASSERT_TRUE(world.RunUntil([] { return GiftCodePanel::giftCodeState == GiftCodeState::OverTime; }, 5));
        world.RunFor(0.2);
        EXPECT_TRUE(Panel()->isActiving);
        EXPECT_TRUE(Logged("Gift code request failed"));
        for (auto& line : world.Logs()) {
            EXPECT_EQ(line.text.find("x@y.org"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("x%40y.org"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("gift_store"), std::string::npos) << line.text;
        }
        // Closed so that the second pass opens the entry view afresh.
        TapClose();
    }
}

TEST_F(GiftCodeWorld, CancelClosesTheWaitAndTheAnswerStillOpensTheResult) {
    Answer(R"({"result":1,"coins":0})", 3);
    Redeem("555555");
    TapOk();  // CANCEL
    // CANCEL hides the view but leaves the request running, so the answer at 3 s still brings up
    // its result.
    EXPECT_FALSE(Panel()->isActiving);
    world.RunFor(3.5);
    EXPECT_TRUE(Panel()->isActiving);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::WrongCode);
}

TEST_F(GiftCodeWorld, BackKeyClosesTheWaitingView) {
    Answer(Granted, 30);
    Redeem("565656");
    // Unlike the success view, which holds the back key until CLAIM, the waiting view closes on it
    // at once.
    world.PressKey(eng::Key::Escape);
    EXPECT_FALSE(Panel()->isActiving);
    Manager()->CancelGiftCodeRequest();
}

TEST_F(GiftCodeWorld, RetryResendsATypedCodeButNotALinkCode) {
    Answer(Granted, 30);
    Redeem("666666");
    // Half a second past the limit, so the time-out view is open and its OK reads RETRY.
    world.RunFor(15.5);
    ASSERT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::OverTime);
    TapOk();  // RETRY
    world.RunFor(0.2);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Wait);
    world.RunFor(0.5);
    // The typed code is kept through the time-out: RETRY goes straight back to waiting and sends
    // it a second time. In the query the id is field 0 and the code field 1.
    EXPECT_EQ(GiftRequests().size(), 2u);
    EXPECT_EQ(GiftRequests()[1].query[1].second, "666666");
    Manager()->CancelGiftCodeRequest();
}

TEST_F(GiftCodeWorld, RetryAfterALinkCodeTimesOutSendsNothing) {
    Answer(Granted, 30);
    world.Sdk().SetIntentUri("qb://open?gift_code=777777");
    Manager()->GameFlowStart();
    // A link opens the panel 0.1 s late, so the wait ends near 15.1 s and the time-out view is up
    // by 15.7 s.
    world.RunFor(15.7);
    ASSERT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::OverTime);
    ASSERT_EQ(GiftRequests().size(), 1u);
    TapOk();
    world.RunFor(1);
    // The count stays at one: a code that came from a link is not sent again by RETRY.
    EXPECT_EQ(GiftRequests().size(), 1u);
    EXPECT_TRUE(Panel()->isActiving);  // the time-out view stays open
}

struct BadAnswer {
    const char* name;
    const char* body;
};

class GiftCodeBadAnswers : public GiftCodeWorld, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(GiftCodeBadAnswers, CreditNothingAndEndInTheTimeOut) {
    // With 20000 coins each bad amount would show: -500 would give 19500, and 2147483647 on top
    // would pass the largest int.
    game::PlayerInfo::GetInstance()->Money(20000);
    Answer(GetParam().body);
    Redeem("888888");
    // A malformed answer does not end the wait: the view still waits at 10 s, and the time-out
    // comes at the usual 15 s.
    world.RunFor(10);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Wait);
    world.RunFor(5.2);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::OverTime);
    EXPECT_EQ(Money(), 20000);
    // A bad answer must not cause a second request.
    EXPECT_EQ(GiftRequests().size(), 1u);
}

// The rows cover an empty body, text that is not JSON, an unknown result number, a negative and an
// overflowing amount, a result given as text and a missing coins field.
INSTANTIATE_TEST_SUITE_P(Table, GiftCodeBadAnswers,
                         ::testing::Values(BadAnswer{"Empty", ""}, BadAnswer{"NotJson", "xx"},
                                           BadAnswer{"UnknownResult", R"({"result":7,"coins":5})"},
                                           BadAnswer{"NegativeCoins", R"({"result":0,"coins":-500})"},
                                           BadAnswer{"OverflowingCoins", R"({"result":0,"coins":2147483647})"},
                                           BadAnswer{"ResultAsText", R"({"result":"0","coins":5})"},
                                           BadAnswer{"NoCoins", R"({"result":0})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftCodeWorld, AnAnswerBehindAByteOrderMarkIsAccepted) {
    const int before = Money();
    // The three bytes are the UTF-8 byte order mark, which a JSON parser may refuse if it is not
    // skipped first.
    Answer("\xEF\xBB\xBF" + std::string(Granted));
    Redeem("999999");
    world.RunFor(0.5);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Succeed);
    EXPECT_EQ(Money(), before + 3000);
}

}  // namespace
