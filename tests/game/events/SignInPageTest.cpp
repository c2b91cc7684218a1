// The daily sign-in page inside the free-coins hub, through taps on the
// built-in templates with the fake clock: the collect and its close, the
// doubled collect, the countdown across midnight, and the launch and
// after-level openings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/io/File.h"
#include "engine/sdk/Analytics.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Ctrl.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/events/DayManager.h"
#include "game/events/SignInPanel.h"
#include "game/play/flow/LevelManager.h"
#include "game/services/FirebaseInit.h"
#include "game/shop/ADManager.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/NoAdsPanel.h"
#include "tests/game/core/data/HubWorld.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;
using DT = eng::DateTime;

namespace {

const std::string kPage = "View/Multi_FuncPanel/Obj_DailyPanel/SignInPanel/";

struct PageWorld {
    hubtest::HubWorld hub;
    uitest::UiParts ui;
    eng::Ref<ADManager> ads;
    int queued = 0;  // steps after the page that the queue ran

    explicit PageWorld(DT now, int openLevels = 20) : hub(Options(now)) {
        if (!eng::Resources::Cached("text", "dailyBonusConfig"))
            eng::Resources::Keep("text", "dailyBonusConfig",
                                 std::make_unique<eng::TextAsset>(eng::fs::ReadAllText(
                                     std::string(QB_SOURCE_DIR) + "/content/tables/daily_bonus.json")));
        EventQueue::Clear();
        hub.Start();
        ui = uitest::BuildUi();
        LocalizationManager::GetInstance()->Init();
        FirebaseInit::IsOK(true);
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 100; ++i) marks.Add(i < openLevels ? 0 : -1);
        auto coins = eng::GameObject::Create<eng::RectTransform>("mapCoins", eng::GameObject::FindWithTag("View"));
        coins->GetTransform()->SetLocalPosition({-700, 480, 0});
        ui.hub->moneyImage = coins;
        ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
        Ctrl::GetInstance()->adManager = ads;
        ads->thereIsNoAds = true;
        LevelManager::getinstance()->currentLevel = 20;
        hub.world.Step();
    }
    static hubtest::HubOptions Options(DT now) {
        hubtest::HubOptions o;
        o.world.now = now;
        return o;
    }
    DayManager* Start() {
        eng::GameObject::Create("DayManager")->AddComponent<DayManager>();
        hub.world.Step();
        return DayManager::GetInstance();
    }
    SignInPanel* Page() { return MyUIManager::GetInstance()->signInPanel().Get(); }
    Multi_FuncPanel* Hub() { return Multi_FuncPanel::GetInstance(); }
    // Opens the hub on its daily tab and lets the show animation end.
    void Open() {
        Page()->ShowSignInPanel();
        hub.world.RunFor(0.6);
    }
    bool Shown(const std::string& child) {
        auto go = eng::GameObject::Find(kPage + child);
        return go && go->ActiveInHierarchy();
    }
    bool HubOpen() { return MyUIManager::GetInstance()->panelActive[16]; }
    void QueueNext() {
        EventQueue::AddLast([this] { ++queued; });
    }
};

}  // namespace

TEST(SignInPage, ACollectPaysOnceClosesTheHubAndLetsTheQueueGoOn) {
    PageWorld w(DT(2025, 3, 1, 10, 0, 0));
    DayManager* m = w.Start();
    w.QueueNext();
    w.Open();
    ASSERT_TRUE(w.HubOpen());
    // A first run: cards 1 to 5, the big prize on day 7, today's card 1.
    std::vector<std::string> titles;
    for (auto& d : m->days) titles.push_back(d->text3->text);
    EXPECT_EQ(titles, (std::vector<std::string>{"Day 1", "Day 2", "Day 3", "Day 4", "Day 5"}));
    EXPECT_EQ(m->bigDay()->text3->text, "Day 7");
    EXPECT_TRUE(m->days[0]->highLightImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(m->days[0]->priceCountList[0]->sprite->Name(), "签到窗口金币500");
    EXPECT_EQ(w.Page()->timer->text.rfind("Next reward in: 13:59:5", 0), 0u) << w.Page()->timer->text;
    EXPECT_TRUE(w.Shown("collectBtn"));

    const int money = w.hub.Player()->Money();
    w.hub.world.Tap(kPage + "collectBtn");
    // Credited and saved at once, once.
    EXPECT_EQ(w.hub.Player()->Money(), money + 500);
    EXPECT_EQ(DataFile::Load<int>("money", 0), money + 500);
    EXPECT_FALSE(w.Shown("collectBtn"));
    EXPECT_FALSE(w.Shown("updateTips"));
    EXPECT_FALSE(w.Hub()->GetComponent<eng::CanvasGroup>()->blocksRaycasts);
    EXPECT_EQ(w.hub.Tasks()->CollectDayCount(), 1);
    EXPECT_FALSE(w.hub.Tasks()->IsCanCollect());
    EXPECT_TRUE(w.hub.Tasks()->completeDayList.Contains(1));
    EXPECT_EQ(w.queued, 0);

    w.hub.world.RunFor(2.0);
    EXPECT_FALSE(w.HubOpen());
    EXPECT_EQ(w.queued, 1);
    EXPECT_EQ(w.hub.Player()->Money(), money + 500);
    // The flying rewards are gone; only the inactive template stays.
    EXPECT_EQ(w.Page()->GetGameObject()->GetComponentsInChildren<Award>(true).size(), 1u);
    EXPECT_TRUE(w.ui.hub->IsInteractable());

    // Reopened from the free-coins button: the hub takes taps again and closes.
    w.Hub()->MULTI_FUNC_PANEL_ACTIVE(true);
    w.hub.world.RunFor(0.6);
    EXPECT_TRUE(w.Hub()->GetComponent<eng::CanvasGroup>()->blocksRaycasts);
    w.hub.world.Tap("View/Multi_FuncPanel/closeBtn");
    w.hub.world.RunFor(0.6);
    EXPECT_FALSE(w.HubOpen());
}

TEST(SignInPage, TheDoubledCollect) {
    struct Case {
        bool video;
        int level;  // open levels
        bool x2Shown;
    };
    for (const Case& c : {Case{true, 20, true}, Case{false, 20, false}, Case{true, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.video) + " " + std::to_string(c.level));
        PageWorld w(DT(2025, 3, 1, 10, 0, 0), c.level);
        w.Start();
        w.ads->thereIsNoAds = !c.video;
        const size_t before = eng::sdk::Analytics::Get().EventsNamed("reward_btn_not_show").size();
        w.Open();
        EXPECT_EQ(w.Shown("collectBtnx2"), c.x2Shown);
        auto* collect = dynamic_cast<eng::RectTransform*>(w.Page()->collectBtn->GetTransform());
        EXPECT_EQ(collect->AnchoredPosition().x, c.x2Shown ? -196.f : 100.f);
        const auto notShown = eng::sdk::Analytics::Get().EventsNamed("reward_btn_not_show");
        EXPECT_EQ(notShown.size() - before, !c.video && c.level >= 15 ? 1u : 0u);
        if (notShown.size() > before) {
            EXPECT_EQ(notShown.back().params.at(0).second, "checking_dlg");
        }
        if (!c.video && c.level >= 15) {
            // A tap without a video shows the notice; a video that loads while open shows the button.
            w.Page()->Collectx2BtnClick();
            EXPECT_EQ(MyUIManager::GetInstance()->noAdsPanel()->tipsType, TipsType::NoAdv);
            w.ads->thereIsNoAds = false;
            w.ads->CallADBtn.Invoke(true);
            EXPECT_TRUE(w.Shown("collectBtnx2"));
            EXPECT_EQ(w.Page()->text_btn_collectAD->text, "COLLECTx2");
        }
    }

    // 500 coins and one undo, doubled by a video.
    PageWorld w(DT(2025, 3, 1, 10, 0, 0));
    DayManager* m = w.Start();
    Day* today = m->days[0].Get();
    today->type2 = DayType::Undo;
    today->count2 = 1;
    today->SetDayInfo();
    w.ads->thereIsNoAds = false;
    w.Open();
    // The video is asked for; a video without reward leaves the day collectable.
    const size_t clicks = eng::sdk::Analytics::Get().EventsNamed("reward_video_btn_click").size();
    w.hub.world.Tap(kPage + "collectBtnx2");
    const auto click = eng::sdk::Analytics::Get().EventsNamed("reward_video_btn_click");
    ASSERT_EQ(click.size(), clicks + 1);
    EXPECT_EQ(click.back().params.at(0).second, "checkin_dlg");
    EXPECT_TRUE(w.Shown("collectBtn"));
    EXPECT_TRUE(m->isCanCollect);

    const int money = w.hub.Player()->Money(), undos = w.hub.Player()->RevokeCount();
    w.Page()->GetDoubleCollect();
    EXPECT_FALSE(w.Shown("collectBtn"));
    EXPECT_FALSE(w.Shown("collectBtnx2"));
    EXPECT_TRUE(w.hub.Tasks()->IsTodayCollectSignInDouble());
    w.hub.world.RunFor(2.2);
    EXPECT_EQ(w.hub.Player()->Money(), money + 1000);
    EXPECT_EQ(w.hub.Player()->RevokeCount(), undos + 2);
    EXPECT_EQ(today->priceCountList[0]->sprite->Name(), "签到窗口金币1000");
    EXPECT_EQ(today->priceCountList[1]->sprite->Name(), "签到-奖励-乘2");
    EXPECT_TRUE(today->isCollected);
    // A late second grant pays nothing more.
    w.Page()->GetDoubleCollect();
    w.hub.world.RunFor(2.2);
    EXPECT_EQ(w.hub.Player()->Money(), money + 1000);
}

TEST(SignInPage, TheCountdownTurnsTheDayOnceAcrossMidnight) {
    struct Case {
        const char* name;
        bool stall;  // ten minutes without a refresh across midnight
    };
    for (const Case& c : {Case{"running", false}, Case{"stalled", true}}) {
        SCOPED_TRACE(c.name);
        PageWorld w(DT(2025, 3, 1, 23, 59, 40));
        DayManager* m = w.Start();
        w.Open();
        w.hub.world.Tap(kPage + "collectBtn");
        w.hub.world.RunFor(2.0);
        w.Open();  // reopened on the same day: nothing collectable
        EXPECT_FALSE(m->isCanCollect);
        w.hub.world.RunFor((DT(2025, 3, 1, 23, 59, 50) - eng::Clock::Now()).TotalSeconds());
        EXPECT_FALSE(w.Page()->timeToUpdate);
        if (c.stall) {
            w.hub.world.Clock().Advance(eng::TimeSpan(0, 10, 0));
            w.hub.world.RunFor(0.5);
        } else {
            w.hub.world.RunFor((DT(2025, 3, 2, 0, 0, 5) - eng::Clock::Now()).TotalSeconds() - 0.05);
            EXPECT_EQ(w.Page()->timer->text, "Next reward in: 23:59:54");
        }
        // The next card is today's.
        EXPECT_TRUE(w.Page()->timeToUpdate);
        EXPECT_TRUE(m->isCanCollect);
        EXPECT_TRUE(m->days[1]->highLightImage->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(w.Shown("collectBtn"));
        // Collect it; a second day change would now slide the window, and none comes.
        w.hub.world.Tap(kPage + "collectBtn");
        w.hub.world.RunFor(2.0);
        w.Open();
        w.hub.world.RunFor(60.0);
        EXPECT_EQ(m->days.front()->num, 1);
        EXPECT_FALSE(m->isCanCollect);
    }
}

TEST(SignInPage, OpensAtLaunchAndAfterTheFirstWinOfLevelSix) {
    {
        // A new day at level 7: the launch queue opens the page 1 s after its step.
        PageWorld w(DT(2025, 3, 1, 10, 0, 0), 7);
        w.Start();
        Date::GetInstance()->leaveGameTime = eng::Clock::Now().AddDays(-1);  // away a day: no come-back reward
        DayManager::GetInstance()->IsReset();
        EventQueue::EventOnLaunch();
        ASSERT_GE(EventQueue::EventCount(), 1);
        EventQueue::Dequeue();
        w.hub.world.RunFor(0.9);
        EXPECT_FALSE(w.HubOpen());
        w.hub.world.RunFor(0.3);
        EXPECT_TRUE(w.HubOpen());
        EXPECT_TRUE(w.Hub()->toggle_Daily->IsOn());
        EXPECT_TRUE(w.Page()->isActiving);
    }
    for (bool moreDlgOpen : {false, true}) {
        SCOPED_TRACE(moreDlgOpen);
        PageWorld w(DT(2025, 3, 1, 10, 0, 0), 7);
        w.Start();
        LevelManager* levels = LevelManager::getinstance();
        levels->currentLevel = 6;
        EventQueue::EventOnBackMain(2);
        ASSERT_EQ(EventQueue::EventCount(), 1);
        EventQueue::Dequeue();
        w.hub.world.RunFor(0.6);
        EXPECT_TRUE(w.HubOpen());
        EXPECT_TRUE(w.Page()->isActiving);
        // Closing it goes on to level 7's entry dialog, unless the video dialog is open.
        MyUIManager::GetInstance()->panelActive[21] = moreDlgOpen;
        levels->endLevelOperation = EndLevelOperation::ToMap;
        w.hub.world.Tap("View/Multi_FuncPanel/closeBtn");
        w.hub.world.RunFor(0.6);
        EXPECT_EQ(levels->endLevelOperation, moreDlgOpen ? EndLevelOperation::ToMap : EndLevelOperation::None);
        // A later first win of level 6 after the dialog was seen queues nothing.
        w.hub.Tasks()->IsFristInSiwLevel(true);
        EventQueue::Clear();
        EventQueue::EventOnBackMain(2);
        EXPECT_EQ(EventQueue::EventCount(), 0);
    }
}

TEST(SignInPage, DayThreeDrawsItsCardsAndCountdownOverTheDimmedMap) {
    PageWorld w(DT(2025, 3, 3, 10, 0, 0));
    // Days 1 and 2 collected, the window slid to 2 to 6, today's card 3.
    w.hub.Tasks()->FinalDayIndex(7);
    w.hub.Tasks()->completeDayList.Add(1);
    w.hub.Tasks()->completeDayList.Add(2);
    w.hub.Tasks()->SaveDayCompList();
    w.hub.Tasks()->IsCanCollect(true);
    w.hub.Hub()->LeaveGameTimeSave();  // left today: no day work
    DayManager* m = w.Start();
    w.Open();
    ASSERT_EQ(m->days.front()->num, 2);
    w.hub.world.Step();
    const std::string dump = w.hub.world.Render().Dump();
    size_t at = dump.find("MaskPanel");
    ASSERT_NE(at, std::string::npos) << dump;
    // The dim layer first, then the cards in order, the big prize and the countdown above it.
    for (const char* text : {"\"Day 2\"", "\"Day 3\"", "\"Day 4\"", "\"Day 5\"", "\"Day 6\"", "\"Day 7\"",
                             "\"Next reward in: 13:59:5"}) {
        SCOPED_TRACE(text);
        const size_t next = dump.find(text, at);
        ASSERT_NE(next, std::string::npos) << dump;
        at = next;
    }
    EXPECT_TRUE(m->days[1]->highLightImage->GetGameObject()->ActiveInHierarchy());
}
