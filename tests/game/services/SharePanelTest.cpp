// The share tab of the free-coins hub: its reward by open levels, the two
// share links, one reward per channel and day, and the day's reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/android/Recorder.h"
#include "engine/core/Settings.h"
#include "engine/time/DateTime.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/SharePanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/EventQueue.h"
#include "tests/game/services/ServicesWorld.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;

namespace {

// Checks what the share tab pays and when, by tapping its two channels and reading back the
// started links, the coins and the save files. Each tap starts a link at once and pays about a
// second later, so the tests run the clock past that delay before they count coins. The paid flags
// live in TaskDate and are cleared by comparing days, which is why the fixture saves a leave time
// and one test moves the clock over midnight. Unescape turns the percent codes of a link back into
// text for comparison.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Both hex digits must be there, or the percent sign is copied as it is. For "%20" the
        // digits give 32, a space, and the index moves on by two besides the loop's own step.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Sharing : ::testing::Test {
    servicestest::ServicesWorld w{{}, false};
    eng::Ref<SharePanel> share;

    void SetUp() override {
        w.Start();
        uitest::BuildUi();
        w.world.Step();
        EventQueue::Clear();
        OpenLevels(30);
        // Starting from zero coins lets the tests read 750 and 1500 as the sums paid.
        PlayerInfo::GetInstance()->Money(0);
        TaskDate::GetInstance()->IsShareSMS(false);
        TaskDate::GetInstance()->IsShareMail(false);
        auto& dic = LocalizationManager::GetInstance()->dic;
        dic.Set("分享标题", "Play with me!");
        dic.Set("分享内容1", "Join me:");
        dic.Set("分享内容2", "See you!");
        eng::Settings::Set("store.webLink", "https://store.example/details?id=org.quillbrook.cards");
        share = Multi_FuncPanel::GetInstance()->sharePanel;
        // A fatal failure in SetUp keeps the test body from running with a null panel.
        ASSERT_TRUE(share);
        // With a leave time on the current day, opening the tab does not count as a new day and
        // leaves the flags alone.
        Date::GetInstance()->LeaveGameTimeSave();  // left earlier today
    }
    static void OpenLevels(int open) {
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        // The list must be longer than the largest case, 391 open levels, so that some levels stay
        // closed.
        for (int i = 0; i < 400; ++i) marks.Add(i < open ? 0 : -1);
    }
    int Money() { return PlayerInfo::GetInstance()->Money(); }
    std::vector<std::string> Uris() {
        std::vector<std::string> out;
        for (const auto& i : w.world.Android().Intents()) out.push_back(i.uri);
        return out;
    }
};

TEST_F(Sharing, TheRewardIsHalfATenthOfTheTicketInTensOfCoins) {
    // For 30 open levels the ticket is 1500: a tenth is 150, half of that is 75, and 75 tens are
    // 750.
    const std::pair<int, int> cases[] = {{30, 750}, {100, 1000}, {391, 1500}};
    for (const auto& [open, reward] : cases) {
        OpenLevels(open);
        share->SHARE_PANEL_ACTIVE(true);
        EXPECT_EQ(share->shareAwardMoney, reward) << open;
        EXPECT_EQ(share->moneyCountText[0]->text, std::to_string(reward));
        EXPECT_EQ(share->moneyCountText[1]->text, std::to_string(reward));
    }
    share->ShowSharePanel();
    EXPECT_EQ(share->moneyCountText[1]->text, "Get 1500 coins");
    EXPECT_EQ(MyGameManager::GetInstance()->gameState, GameState::Share);
}

TEST_F(Sharing, EachChannelPaysOnceADayAndTheCoinsAreSavedWithTheFlag) {
    share->SHARE_PANEL_ACTIVE(true);
    share->shareByMessage->onClick.Invoke();
    w.world.RunFor(0.5);
    share->shareByMessage->onClick.Invoke();  // a second tap within the second
    // Both taps start a link; only the payment is limited to one.
    ASSERT_EQ(Uris().size(), 2u);
    const std::string sms = Uris()[0];
    ASSERT_EQ(sms.rfind("sms:?subject=", 0), 0u) << sms;
    EXPECT_EQ(Unescape(sms), "sms:?subject=Play with me!&body=Join me:https://store.example/details?id="
                             "org.quillbrook.cards" "See you!");
    EXPECT_EQ(sms.find(' '), std::string::npos);

    w.world.RunFor(0.6);  // the first award call
    // Credited and saved at once: a quit before the coins land keeps both.
    EXPECT_EQ(Money(), 750);
    // Read from the save files and not from the running records, so this proves that the coins and
    // the flag were written together.
    EXPECT_EQ(DataFile::Load<int>("money"), 750);
    EXPECT_TRUE(DataFile::Load<bool>("isShareSMS"));
    EXPECT_FALSE(share->moneyCountText[1]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(share->texts_shareAgain[1]->ActiveSelf());
    // The second tap's award call comes about 1.5 seconds after the first tap, inside this wait,
    // and must find the channel already paid.
    w.world.RunFor(2);
    EXPECT_EQ(Money(), 750);
    share->shareByMessage->onClick.Invoke();
    w.world.RunFor(1.5);
    EXPECT_EQ(Money(), 750);  // the same day pays nothing more

    share->shareByMail->onClick.Invoke();
    EXPECT_EQ(Unescape(Uris().back()), "mailto:?subject=Play with me!&body=Join me:\n\n"
                                       "https://store.example/details?id=org.quillbrook.cards\n\nSee you!");
    w.world.RunFor(1.2);
    // Mail has its own flag, so it pays its own 750 on the same day: 750 + 750 = 1500.
    EXPECT_EQ(Money(), 1500);
    EXPECT_TRUE(DataFile::Load<bool>("isShareMail"));
    EXPECT_TRUE(share->texts_shareAgain[0]->ActiveSelf());
}

TEST_F(Sharing, ALeaveBeforeMidnightClearsTheFlagsOnceForTheNewDay) {
    w.world.Clock().Set(eng::DateTime(2025, 3, 10, 23, 50, 0));
    Date::GetInstance()->LeaveGameTimeSave();
    TaskDate::GetInstance()->IsShareSMS(true);
    TaskDate::GetInstance()->IsShareMail(true);
    // Only twenty minutes have passed since the leave, but the date has changed, and that is what
    // clears the flags.
    w.world.Clock().Set(eng::DateTime(2025, 3, 11, 0, 10, 0));

    share->SHARE_PANEL_ACTIVE(true);
    EXPECT_FALSE(share->isShareSMS);
    EXPECT_FALSE(share->isShareEmail);
    EXPECT_TRUE(share->moneyCountText[1]->GetGameObject()->ActiveSelf());
    share->ShareByMessage();
    w.world.RunFor(1.2);
    EXPECT_EQ(Money(), 750);
    share->SHARE_PANEL_ACTIVE(false);

    // The same session an hour later: the leave time is unchanged, the day's share stays.
    w.world.Clock().Set(eng::DateTime(2025, 3, 11, 1, 10, 0));
    // The saved leave time is still 10 March, so a check on that date alone would clear the flag
    // again here and pay a second 750.
    share->SHARE_PANEL_ACTIVE(true);
    EXPECT_TRUE(share->isShareSMS);
    EXPECT_TRUE(share->texts_shareAgain[1]->ActiveSelf());
    share->ShareByMessage();
    w.world.RunFor(1.2);
    EXPECT_EQ(Money(), 750);
}

}  // namespace
