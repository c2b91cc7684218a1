// The update checker against the scripted library across runs: the launch and
// interval prompts of each update type, the forced type's store and quit, the
// reward form after an update made from a prompt, and bad answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/android/Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/UpdateChecker.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/services/UpdateChecker.h"
#include "game/services/UpdatePushPanel.h"
#include "game/ui/EventQueue.h"
#include "tests/game/services/ServicesWorld.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;

namespace {

// Plays whole runs of the app against a scripted update library and checks which prompts come up,
// what is saved and what is paid. A test sets the library's answer with Script, then Run replaces
// the checker and waits for that answer, which may queue a launch prompt; Dequeue shows it, and
// AddInterval stands for a finished deal. The version that OK asked for is kept in Date across
// runs, and the reward depends on it. Two static flags are shared by all tests, so they are reset
// after each test and at each run.
struct Updates : ::testing::Test {
    servicestest::ServicesWorld w{{}, false};
    std::vector<std::string> ran;  // the other popups that reached the screen

    void SetUp() override {
        w.Start();
        uitest::BuildUi();
        w.world.Step();
        EventQueue::Clear();
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 200; ++i) marks.Add(i < 30 ? 0 : -1);  // 30 open levels: ticket 1500
        // A previous version of "0" means a first run, in which the checker does nothing, so the
        // tests need a real one here.
        Date::GetInstance()->version_Previous = "2.30.0";
        // The same version as the "2.30.0" below, as a number: 2 * 10000 + 30 * 100 + 0 = 23000.
        Date::GetInstance()->VersionCode = 23000;
        eng::Settings::Set("app.version", "2.30.0");
    }
    void TearDown() override {
        UpdateChecker::isUpdated = false;
        UpdatePushPanel::isUpdateBtnClick = false;
    }

    void Script(int type, int interval = 0) {
        // Works on a copy of the current script, so fields not named here keep their values until
        // SetScript puts the copy back.
        auto s = Library().Script();
        s.updateType = type;
        s.interval = interval;
        // The store offers 2.31.0, one step above the installed 23000.
        s.playVersion = 23100;
        Library().SetScript(s);
    }
    eng::sdk::UpdateChecker& Library() { return w.world.Sdk().UpdateChecker(); }
    // A new run of the app: the checker starts and its configuration arrives.
    UpdateChecker* Run() {
        if (UpdateChecker::instance) {
            eng::Destroy(UpdateChecker::instance->GetGameObject());
            // The step lets the destroyed checker go before Instance() is asked for a new one.
            w.world.Step();
        }
        // A new process would start with these statics false, but here they live on from the run
        // before.
        UpdateChecker::isUpdated = false;
        UpdatePushPanel::isUpdateBtnClick = false;
        UpdateChecker* checker = UpdateChecker::Instance();
        // The answer comes with a delay, so the clock must run on before the checker has its
        // configuration.
        w.world.RunFor(1.5);
        return checker;
    }
    // The panel is returned whether it is shown or not, so a test has to look at isActiving.
    eng::Ref<UpdatePushPanel> Prompt() { return MyUIManager::GetInstance()->GetPanel<UpdatePushPanel>(); }
    bool Called(const std::string& call) {
        for (const auto& c : Library().Calls())
            if (c == call) return true;
        return false;
    }
    void QueueOther() {
        EventQueue::AddLast([this] { ran.push_back("other"); });
    }
    std::vector<std::string> StoreIntents() {
        std::vector<std::string> out;
        for (const auto& i : w.world.Android().Intents()) out.push_back(i.uri);
        return out;
    }
};

TEST_F(Updates, AFirstRunAsksTheLibraryNothing) {
    Script(1);
    Date::GetInstance()->version_Previous = "0";
    Run();
    // Not even "init" is sent on a first run.
    EXPECT_TRUE(Library().Calls().empty());
    EXPECT_EQ(EventQueue::EventCount(), 0);
}

TEST_F(Updates, TheLaunchTypeShowsItsPromptFirstAndACancelLetsPlayGoOn) {
    Script(1);
    TaskDate::GetInstance()->CurrentLanguageIndex(11);
    QueueOther();
    Run();
    EXPECT_EQ(Library().Calls().front(), "init");
    // Language index 11 maps to the code "rp", as the table at the end of the file shows.
    EXPECT_TRUE(Called("setLanguage rp"));
    EXPECT_TRUE(Called("setUpdateRewardDefault true"));
    // The other popup was queued before the run, yet the launch prompt must come out first, so it
    // is put at the front.
    ASSERT_EQ(EventQueue::EventCount(), 2);
    EventQueue::Dequeue();
    auto prompt = Prompt();
    ASSERT_TRUE(prompt && prompt->isActiving);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(prompt->occasion, "launch");
    EXPECT_TRUE(Called("setUpdatePushShow true"));
    EXPECT_EQ(prompt->text_title->text, "New version");
    EXPECT_EQ(prompt->text_titleShadow->text, "New version");
    EXPECT_EQ(prompt->cancelBtnText->text, "Later");
    EXPECT_FALSE(prompt->rewardObj->ActiveSelf());

    prompt->cancelBtn->onClick.Invoke();
    EXPECT_TRUE(Called("setUpdatePushCancel true"));
    EXPECT_FALSE(prompt->isActiving);
    // Closing the prompt by itself starts the next queued popup; no second Dequeue is needed.
    EXPECT_EQ(ran, std::vector<std::string>{"other"});
    w.world.Step();
    EXPECT_FALSE(w.world.GetApp().HasQuit());
    // Deals bring no prompt for the launch type.
    UpdateChecker::instance->AddInterval();
    EXPECT_FALSE(prompt->isActiving);
}

TEST_F(Updates, TheIntervalTypePromptsEveryIntervalOfDeals) {
    struct Case {
        int interval;
        std::vector<int> prompted;
    } cases[] = {{3, {3, 6, 9}}, {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const auto& c : cases) {
        Script(2, c.interval);
        // A new checker for each case starts its count of deals from zero.
        UpdateChecker* checker = Run();
        EXPECT_EQ(EventQueue::EventCount(), 0);  // no launch prompt
        std::vector<int> prompted;
        for (int deal = 1; deal <= 9; ++deal) {
            checker->AddInterval();
            auto prompt = Prompt();
            if (!prompt->isActiving) continue;
            prompted.push_back(deal);
            EXPECT_EQ(prompt->occasion, "interval");
            // The prompt must be closed again, or isActiving would still be true at the next deal
            // and count as a new prompt.
            prompt->CloseBtnClick();
        }
        EXPECT_EQ(prompted, c.prompted) << "interval " << c.interval;
        // The library hears "false" for an interval prompt, where cancelling the launch prompt
        // sent "true".
        EXPECT_TRUE(Called("setUpdatePushCancel false"));
    }
}

TEST_F(Updates, TheForcedTypePromptsAlwaysKeepsItsPromptOnOkAndQuitsOnCancel) {
    Script(3);
    QueueOther();
    UpdateChecker* checker = Run();
    EventQueue::Dequeue();
    auto prompt = Prompt();
    ASSERT_TRUE(prompt->isActiving);
    EXPECT_TRUE(ran.empty());  // ahead of every other launch popup

    prompt->OkBtn->onClick.Invoke();
    EXPECT_EQ(StoreIntents(), std::vector<std::string>{"market://details?id=org.quillbrook.cards"});
    // The forced prompt stays up after the store opens, so a player who comes back without
    // updating still faces it.
    EXPECT_TRUE(prompt->isActiving);
    EXPECT_TRUE(Called("setUpdatePushOk true"));
    // The version on offer is saved at the press itself, since the next run needs it to tell
    // whether the update was made.
    EXPECT_EQ(DataFile::Load<int>("updateBtnVersion"), 23100);

    for (int deal = 0; deal < 2; ++deal) {
        // Hidden directly and not by a button, so the check below proves that the deal brought it
        // back.
        prompt->PanelActive(false);
        checker->AddInterval();
        EXPECT_TRUE(prompt->isActiving);
        EXPECT_EQ(prompt->occasion, "interval");
    }
    prompt->cancelBtn->onClick.Invoke();
    EXPECT_TRUE(Called("setUpdatePushExit false"));
    // The quit shows only after the world has stepped once more.
    w.world.Step();
    EXPECT_TRUE(w.world.GetApp().HasQuit());
    // The quit's bulk save keeps the version that OK asked for.
    EXPECT_EQ(DataFile::Load<int>("updateBtnVersion"), 23100);
    EXPECT_EQ(DataFile::Load<int>("VersionCode"), 23000);
}

TEST_F(Updates, OnlyAnInstalledUpdateAfterOkEarnsTheRewardForm) {
    struct Case {
        const char* installed;
        int pressedFor;
        bool reward;
    } cases[] = {
        {"2.30.0", 23100, false},  // still the old version
        {"2.31.0", 0, false},      // OK never pressed
        {"2.31.0", 23100, true},
        {"2.32.0", 23100, true},
    };
    for (const auto& c : cases) {
        EventQueue::Clear();
        // Type 0 brings no prompt of its own, so an event in the queue can only be the reward
        // form.
        Script(0);
        eng::Settings::Set("app.version", c.installed);
        Date::GetInstance()->VersionCode = 23000;
        Date::GetInstance()->UpdateBtnVersion(c.pressedFor);
        UpdateChecker* checker = Run();
        EXPECT_EQ(UpdateChecker::isUpdated, c.reward) << c.installed << " " << c.pressedFor;
        EXPECT_EQ(EventQueue::EventCount(), c.reward ? 1 : 0);
        // A second answer in the run checks nothing again.
        checker->OnConfigLoad(Library().ConfigJson());
        EXPECT_EQ(EventQueue::EventCount(), c.reward ? 1 : 0);
    }
    // The last case has left its reward form in the queue, and this shows it.
    EventQueue::Dequeue();
    auto prompt = Prompt();
    ASSERT_TRUE(prompt->isActiving);
    EXPECT_TRUE(prompt->rewardObj->ActiveSelf());
    EXPECT_FALSE(prompt->cancelBtn->GetGameObject()->ActiveSelf());
    // Twice the ticket of 1500 that 30 open levels give. This label groups the thousands, while
    // the sentence in the content does not.
    EXPECT_EQ(prompt->giftsTexts[1]->text, "3,000");
    EXPECT_EQ(prompt->text_title->text, "Thanks for updating");
    EXPECT_EQ(prompt->content->text, "You got 3000 coins!");
    EXPECT_EQ(prompt->OKBtnText->text, "Collect");
}

TEST_F(Updates, TheRewardIsPaidOnceAtOkAndSurvivesAQuitDuringItsFlight) {
    Script(3);
    Date::GetInstance()->UpdateBtnVersion(23100);
    eng::Settings::Set("app.version", "2.31.0");
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->Money(100);
    player->FreePlayCount(1);
    UpdateChecker* checker = Run();
    EventQueue::Dequeue();  // the launch prompt, already in its reward form
    auto prompt = Prompt();
    ASSERT_TRUE(prompt->rewardObj->ActiveSelf());
    prompt->OkBtn->onClick.Invoke();
    // The second press comes while the reward is still flying and must add nothing: 100 + 3000 =
    // 3100 coins and 1 + 2 = 3 free plays.
    prompt->OkBtn->onClick.Invoke();
    EXPECT_EQ(player->Money(), 3100);
    EXPECT_EQ(player->FreePlayCount(), 3);
    // Cleared at the press and not at the end of the flight, so a later show cannot offer the
    // reward again.
    EXPECT_FALSE(UpdateChecker::isUpdated);
    // In the reward form OK collects and does not open the store.
    EXPECT_TRUE(StoreIntents().empty());

    w.world.RunFor(1);
    Date::GetInstance()->SaveDate();  // the quit's bulk save, mid-flight
    EXPECT_EQ(DataFile::Load<int>("money"), 3100);
    EXPECT_EQ(DataFile::Load<int>("freePlayCount"), 3);
    // The version asked for goes back to 0 in the same save as the coins, so a restart after a
    // quit here cannot pay twice.
    EXPECT_EQ(DataFile::Load<int>("updateBtnVersion"), 0);

    // The flight ends and the prompt hides; the show the check queued comes next.
    w.world.RunFor(2);
    EXPECT_EQ(EventQueue::EventCount(), 0);
    // Each round finds the prompt up, checks its form, hides it and lets a deal of the forced type
    // bring it back for the next round.
    for (int deal = 0; deal < 3; ++deal) {
        ASSERT_TRUE(prompt->isActiving);
        EXPECT_FALSE(prompt->rewardObj->ActiveSelf());  // the update form from now on
        prompt->PanelActive(false);
        checker->AddInterval();
    }
    EXPECT_EQ(player->Money(), 3100);
    EXPECT_EQ(player->FreePlayCount(), 3);

    // The next run finds nothing to reward.
    Script(1);
    Run();
    // The installed version is still 2.31.0, but no OK is on record any more, so nothing is
    // earned.
    EXPECT_FALSE(UpdateChecker::isUpdated);
    EXPECT_EQ(EventQueue::EventCount(), 1);  // only its launch prompt
}

TEST_F(Updates, BadAnswersKeepTheLastConfigurationAndFailuresOnlyLog) {
    Script(2, 3);
    UpdateChecker* checker = Run();
    EXPECT_EQ(checker->updateRequest.interval, 3);
    // Cut-off JSON and an array instead of an object are both dropped whole, leaving type 2 and
    // interval 3 in place.
    checker->OnConfigLoad("{\"update_type\":");
    checker->OnConfigLoad("[1,2]");
    EXPECT_EQ(checker->updateRequest.update_type, 2);
    EXPECT_EQ(checker->updateRequest.interval, 3);
    // A readable object replaces the whole request and is not merged into it, so the interval
    // falls from 3 to 0.
    checker->OnConfigLoad("{\"update_type\":3}");  // missing keys read as 0 or empty
    EXPECT_EQ(checker->updateRequest.update_type, 3);
    EXPECT_EQ(checker->updateRequest.interval, 0);
    EXPECT_EQ(checker->updateRequest.package_name, "");

    auto s = Library().Script();
    s.fails = true;
    s.failure = "timeout";
    Library().SetScript(s);
    std::vector<std::string> failures;
    // The lambda holds a reference to the local list, so the list must live until the failed load
    // has answered.
    checker->configFailureAction = [&](const std::string& e) { failures.push_back(e); };
    checker->LoadConfig();
    w.world.RunFor(1.5);
    EXPECT_EQ(failures, std::vector<std::string>{"timeout"});
    std::vector<std::string> errors;
    for (const auto& line : w.world.Logs())
        if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
    // Guards the index below, which would wrap around on a shorter list. The checks count from the
    // end because other errors may have been logged before.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[errors.size() - 2], "OnConfigFailure");
    EXPECT_EQ(errors.back(), "timeout");
    // The failed load leaves the last good request as it was.
    EXPECT_EQ(checker->updateRequest.update_type, 3);
    EXPECT_EQ(EventQueue::EventCount(), 0);
}

TEST(UpdateLanguage, CodesOfTheLanguageIndices) {
    // A sample of the index table; 39 has no code and gives an empty string, not a default
    // language.
    const std::pair<int, const char*> cases[] = {{0, "en"},  {1, "fr"},     {11, "rp"}, {24, "ru"},
                                                 {31, "zh"}, {32, "zh_HK"}, {38, "vi"}, {39, ""}};
    for (const auto& [index, code] : cases) EXPECT_EQ(UpdateChecker::GetLanguage(index), code) << index;
}

}  // namespace
