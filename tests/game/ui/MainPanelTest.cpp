// The map hub on the real main scene: which feature buttons and locks show
// over different saves, the lock taps, the download fallbacks, the
// once-a-second refresh, the offer flips and the harvest upgrade.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/content/DownLoadPanel.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankPanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/MapArt.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/LoadTimeTest.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/core/Timer.h"
#include "game/ui/FunctionLockedPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/WelcomePanel.h"

namespace {

using game::MainPanel;

// A missing object counts as off, so a button the scene lacks fails a check that it shows but
// passes a check that it is hidden.
bool On(const eng::Ref<eng::GameObject>& go) { return go && go->ActiveSelf(); }

// The cast result is used unchecked, so the object must exist and carry a RectTransform.
eng::Vector2 Anchored(const eng::Ref<eng::GameObject>& go) {
    return dynamic_cast<eng::RectTransform*>(go->GetTransform())->AnchoredPosition();
}

// Each test gets a fresh world with the main scene loaded and the welcome panel closed. Much of
// the state the tests change sits in statics and singletons rather than in the world, so a test
// that changes something SetUp and TearDown do not cover has to put it back itself.
class MapHub : public ::testing::Test {
protected:
    eng::test::World world;
    MainPanel* hub = nullptr;
    // Copied while the fixture is built, before SetUp runs, so TearDown can restore the value from
    // before the test.
    const game::FilesConfig files = game::configs::filesConfig;

    void SetUp() override {
        // The three paths are static, so values left by an earlier test are emptied before the
        // scene loads.
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        // The pointer is raw and belongs to the scene just loaded. Calling SetUp again loads
        // another scene and fetches it anew, so nothing taken from the old hub may be kept across
        // that call.
        hub = game::MyUIManager::GetInstance()->mainPanel.Get();
        world.RunFor(1.1);
        // The welcome panel is closed here, and the second that follows lets its hide finish
        // before a test looks at the hub.
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(1);
    }
    void TearDown() override {
        game::configs::filesConfig = files;
        // These are statics too; a running event or timer left in them would reach the next test's
        // refresh.
        game::PiggyBank::active = false;
        game::PiggyBank::amount = game::PiggyBank::target1 = game::PiggyBank::target2 = 0;
        game::FirstPurPanel::timer = 0;
        game::Timer::fiftyEightySaleTimer = 0;
    }

    // Levels 1 .. open - 1 won, `open` playable, the rest locked.
    static void OpenLevels(int open) {
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        // With open = 26, indices 0 to 24 get 3 stars, index 25 gets 0 and the rest get -1. The
        // list keeps its length, so an `open` beyond it leaves no playable level.
        for (int i = 0; i < marks.Count(); ++i) marks[i] = i < open - 1 ? 3 : i == open - 1 ? 0 : -1;
    }
    // Grows the list with false up to index i, so setting index 2 on an empty list yields false,
    // false, v.
    static void SetFlag(eng::List<bool>& list, int i, bool v) {
        while (list.Count() <= i) list.Add(false);
        list[i] = v;
    }
    // The scene start's feature steps again over the save set up since, and one frame.
    void Restart() {
        // Runs the start steps on the hub already loaded, so a test can change the save after
        // SetUp without loading the scene again.
        hub->SceneStartFeatures();
        world.Step();
    }
    std::string LockedText() {
        auto locked = game::MyUIManager::GetInstance()->functionLockedPanel();
        // Any missing link in the chain gives an empty string, so a tap that showed nothing fails
        // as a text mismatch instead of a crash.
        return locked && locked->message && locked->message->text ? locked->message->text->text : "";
    }
};

TEST_F(MapHub, FeatureButtonsAndLocksFollowTheSave) {
    struct Case {
        const char* what;
        std::function<void()> save;
        // harvest, pass, fertile fields, album, jigsaw, barn, login
        std::vector<bool> buttons;
    };
    // Each open count is one past the level a feature needs: 26 open means 25 levels won, which
    // brings the jigsaw, 41 brings the album and 76 the pass. Harvest stays false in the rows that
    // leave its own flag unset, even at 86 open, because it follows that flag and not the level.
    const std::vector<Case> cases = {
        {"new player", [] { OpenLevels(1); }, {false, false, false, false, false, false, true}},
        {"26 open", [] { OpenLevels(26); }, {false, false, false, false, true, false, true}},
        {"41 open", [] { OpenLevels(41); }, {false, false, false, true, true, false, true}},
        // The fertile fields follow the third basket's flag at the start, whatever the level.
        {"51 open, third basket unused", [] { OpenLevels(51); }, {false, false, false, true, true, false, true}},
        {"76 open, harvest opened",
         [] {
             // 75 levels won bring the pass; the two flags below bring harvest and the fertile
             // fields, which the level alone does not show at a scene start.
             OpenLevels(76);
             game::TaskDate::GetInstance()->isShowHarvestBtn = true;
             SetFlag(game::PlayerInfo::GetInstance()->isUseBasketList, 2, true);
         },
         {true, true, true, true, true, false, true}},
        {"86 open, barn test 1",
         [] {
             OpenLevels(86);
             // The barn needs this test group in the save. The 76-open row leaves it at 0 and
             // expects no barn.
             game::PlayerInfo::GetInstance()->barnTest = 1;
         },
         {false, true, false, true, true, true, true}},
        {"logged in",
         [] {
             OpenLevels(1);
             // The login button is the one entry that starts out shown, and this value takes it
             // away while the level stays at 1.
             game::Date::GetInstance()->login = 1;
         },
         {false, false, false, false, false, false, false}},
    };
    bool first = true;
    for (const Case& c : cases) {
        if (!first) {
            // Each case starts a scene over a new player's save, then loads its own.
            OpenLevels(1);
            game::TaskDate::GetInstance()->isShowHarvestBtn = false;
            SetFlag(game::PlayerInfo::GetInstance()->isUseBasketList, 2, false);
            game::PlayerInfo::GetInstance()->barnTest = 0;
            game::Date::GetInstance()->login = 0;
            // The save is put back to a new player's first, because the scene start reads it. The
            // call also replaces `hub`, so the button and lock lists below are built inside the
            // loop.
            SetUp();
        }
        first = false;
        c.save();
        Restart();
        // The order must match the bool list in Case, as both are read with the same index. For
        // login it is the parent of fbBtn that is switched, so the parent is what gets checked.
        const std::vector<eng::Ref<eng::GameObject>> buttons = {hub->harvestBtn,     hub->passBtn, hub->fertileFieldBtn,
                                                                 hub->albumBtn,       hub->jigsawRecallBtn,
                                                                 hub->barnBtn,        hub->fbBtn->GetTransform()->Parent()->GetGameObject()};
        // Locks pair with the first five buttons by index. Barn and login have none, hence the
        // size check in the loop.
        const std::vector<eng::Ref<eng::GameObject>> locks = {hub->harvestLock, hub->passLock, hub->fertileFieldLock,
                                                               hub->albumLock, hub->jigsawRecallLock};
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(On(buttons[i]), c.buttons[i]) << c.what << ": " << buttons[i]->Name();
            // A lock shows exactly while its feature does not.
            if (i < locks.size()) {
                EXPECT_EQ(On(locks[i]), !c.buttons[i]) << c.what << ": " << locks[i]->Name();
            }
        }
        // The right-hand row makes room for the pass; the fertile fields sit under it.
        EXPECT_EQ(hub->UI_btns->AnchoredPosition(), (c.buttons[1] ? eng::Vector2{-550, -96} : eng::Vector2{-100, -96}))
            << c.what;
        if (c.buttons[1]) {
            EXPECT_EQ(Anchored(hub->fertileFieldBtn), (eng::Vector2{-200, -263})) << c.what;
        }
    }
}

TEST_F(MapHub, FertileFieldsShowAfterTheNextWinOnceLevel51IsReachedAndTheirLockStaysHidden) {
    // The level is reached but the third basket's flag is still unset, so the start steps keep the
    // button hidden and the lock shown. That leaves the change to the check made when the hub is
    // shown again.
    OpenLevels(51);
    Restart();
    ASSERT_FALSE(On(hub->fertileFieldBtn));
    ASSERT_TRUE(On(hub->fertileFieldLock));
    // Leaving the level shows the hub again, which checks the opened features.
    hub->ShowMainPanelAlpha();
    world.Step();
    EXPECT_TRUE(On(hub->fertileFieldBtn));
    EXPECT_FALSE(On(hub->fertileFieldLock));
    // Hidden again (as at a scene start with the flag unset), the lock does not come back by itself.
    hub->fertileFieldBtn->SetActive(false);
    // Three frames pass with the button off, and nothing turns the lock on again. The rule that a
    // lock mirrors its button therefore holds right after the start steps, not continuously.
    world.StepFrames(3);
    EXPECT_FALSE(On(hub->fertileFieldLock));
}

TEST_F(MapHub, GoldPassIconFlashesOnlyWhileTheHubTakesInput) {
    OpenLevels(76);
    game::PlayerInfo::GetInstance()->isBuyPass = true;
    Restart();
    // Without this check the comparison below could pass with both sides null, if the atlas had no
    // such sprite.
    ASSERT_TRUE(hub->passIcon->sprite);
    EXPECT_EQ(hub->passIcon->sprite.Get(), game::MapArt::MainPanelAtlas()->GetSprite("GOLD").Get());
    hub->MainPanelInteractable(true);
    EXPECT_EQ(hub->passIcon->material, "Flash");
    hub->MainPanelInteractable(false);
    // The empty name means the icon has no special material, so the flash stops in the same call
    // that closes the hub.
    EXPECT_EQ(hub->passIcon->material, "");
    // A level ending to the next level or a retry keeps the hub closed.
    for (auto op : {game::EndLevelOperation::Next, game::EndLevelOperation::Retry}) {
        game::LevelManager::getinstance()->endLevelOperation = op;
        // Asking for input is refused while either operation is set, so the argument alone does
        // not decide whether the hub opens.
        hub->MainPanelInteractable(true);
        EXPECT_FALSE(hub->IsInteractable());
    }
    // Set back to None, since the value sits in the level manager and would go on refusing input.
    game::LevelManager::getinstance()->endLevelOperation = game::EndLevelOperation::None;
    game::PlayerInfo::GetInstance()->isBuyPass = false;
    // The flag is cleared first and the icon is then drawn again by this call; changing the flag
    // alone is not what the test relies on.
    hub->GoldPassUI(false);
    EXPECT_EQ(hub->passIcon->sprite.Get(), game::MapArt::MainPanelAtlas()->GetSprite("FREE").Get());
}

TEST_F(MapHub, LockTapsShowTheLevelTheFeatureOpensAt) {
    // A new player has all five locks showing, so each tap is one a player could make.
    OpenLevels(1);
    Restart();
    const std::vector<std::pair<eng::Ref<eng::GameObject>, const char*>> locks = {
        {hub->passLock, "Unlocks at level 75."},         {hub->fertileFieldLock, "Unlocks at level 50."},
        {hub->albumLock, "Unlocks at level 40."},        {hub->jigsawRecallLock, "Unlocks at level 25."},
        {hub->harvestLock, "Unlocks at level 5."}};
    for (const auto& [lock, text] : locks) {
        // The click is invoked directly, with no pointer or hit test, so this checks what the tap
        // does and not whether the lock can be reached on screen.
        lock->GetComponent<eng::Button>()->onClick.Invoke();
        world.Step();
        EXPECT_EQ(LockedText(), text) << lock->Name();
    }
}

TEST_F(MapHub, AFeatureWithoutItsBundleOpensTheDownloadPanel) {
    struct Case {
        const char* what;
        std::function<void()> tap;
        int type;
        std::function<void(bool)> downloading;
    };
    auto* loader = game::LoadAssetBundle::GetInstance();
    const std::vector<Case> cases = {
        {"fertile fields", [this] { hub->FertileFieldBtnClick(); }, 1, [loader](bool b) { loader->isUpdateFF = b; }},
        {"album", [this] { hub->AlbumButtonClick(); }, 2, {}},
        {"jigsaw", [this] { hub->JigsawRecallButtonClick(); }, 4, {}},
    };
    for (const Case& c : cases) {
        // Each feature is tapped online and then offline. The download panel opens both times with
        // the feature's type, and the no-network notice comes on top only when offline.
        for (bool offline : {false, true}) {
            world.Sdk().SetReachable(!offline);
            c.tap();
            world.Step();
            auto progress = game::MyUIManager::GetInstance()->downLoadPanel();
            ASSERT_TRUE(progress) << c.what;
            EXPECT_EQ(progress->type, c.type) << c.what;
            EXPECT_TRUE(progress->isActiving) << c.what;
            auto notice = game::MyUIManager::GetInstance()->noAdsPanel();
            // The whole condition is compared with `offline`, so an online tap passes with no
            // notice at all, with a hidden one, or with one of another type.
            EXPECT_EQ(notice && notice->isShowing && notice->tipsType == game::TipsType::NoNetToDown, offline)
                << c.what << (offline ? " offline" : " online");
            progress->DOWNLOAD_PANEL_ACTIVE(false);
            if (notice) notice->NOADS_PANEL_ACTIVE(false);
            // Both panels get a second to finish hiding, so the next tap has to open them itself.
            world.RunFor(1);
        }
    }
    world.Sdk().SetReachable(true);
    // With the fertile-field files already on the way, a tap starts no second check.
    loader->isUpdateFF = true;
    // The log already holds lines from the taps above, so only those added from here on are
    // counted.
    const size_t before = world.Logs().size();
    hub->FertileFieldBtnClick();
    world.RunFor(0.5);
    size_t checks = 0;
    const auto logs = world.Logs();
    // Each comparison adds 0 or 1, which makes the sum the number of new lines naming the check.
    for (size_t i = before; i < logs.size(); ++i) checks += logs[i].text.find("DownLoadFileConfig") != std::string::npos;
    EXPECT_EQ(checks, 0u);
    // The loader is a singleton, so the flag is cleared for whatever runs next.
    loader->isUpdateFF = false;
}

TEST_F(MapHub, FirstPurchaseButtonFollowsItsWindowWithinASecond) {
    struct Case {
        int timer;
        bool sale;
        bool shown;
    };
    // The window is open from second 1 through second 3600: 0 and 3601 lie just outside it. The
    // last row repeats second 1 with the sale running, which hides the button inside the window.
    const Case cases[] = {{0, false, false}, {1, false, true}, {3600, false, true}, {3601, false, false}, {1, true, false}};
    // With the clock no longer following frames, RunFor plays frames and timers while Now stands
    // still. Otherwise the 2.1 s wait would carry the 3600 row past its edge.
    world.Clock().SetFollowFrames(false);
    for (const Case& c : cases) {
        game::TaskDate::GetInstance()->FirstPurStartTime(world.Clock().Now() - eng::TimeSpan::FromSeconds(c.timer));
        game::TaskDate::GetInstance()->isFiftyEightySaleStart = c.sale;
        game::MyUIManager::GetInstance()->isFiftyEightySaleEffective = c.sale;
        // Set in all rows, so the two flags above are what sets the sale row apart.
        game::TaskDate::GetInstance()->FiftyEightySaleTime(world.Clock().Now() - eng::TimeSpan::FromSeconds(100));
        // The window's countdown is read once a second, and the hub follows within the next.
        world.RunFor(2.1);
        EXPECT_EQ(hub->FirstPurBtnActive(), c.shown) << c.timer << (c.sale ? " during the sale" : "");
        EXPECT_EQ(On(hub->firstPurBtn), c.shown) << c.timer;
    }
    // Both flags outlive the loop, and the last row leaves them on.
    game::TaskDate::GetInstance()->isFiftyEightySaleStart = false;
    game::MyUIManager::GetInstance()->isFiftyEightySaleEffective = false;
}

TEST_F(MapHub, OfferFlipsTurnOverAndPauseWhileTheButtonGroupIsOut) {
    // A first-purchase window 100 s in, on a clock that stands still.
    world.Clock().SetFollowFrames(false);
    game::TaskDate::GetInstance()->FirstPurStartTime(world.Clock().Now() - eng::TimeSpan::FromSeconds(100));
    world.RunFor(2.1);
    ASSERT_TRUE(hub->FirstPurBtnActive());
    // Off and on again restarts the flip from its first look, so the timings below count from here
    // and not from some moment in the 2.1 s wait.
    hub->ChangedFirstPurBtnStatus(false);
    hub->ChangedFirstPurBtnStatus(true);
    eng::Transform* picture = hub->firstPurImg->GetTransform();
    const auto sp1 = hub->firstPurSp1, sp2 = hub->firstPurSp2;
    // If both looks were the same sprite, the checks below could not tell a flip from none.
    ASSERT_NE(sp1, sp2);
    EXPECT_EQ(hub->firstPurImg->sprite, sp1);
    EXPECT_EQ(hub->firstPurTimeRt->AnchoredPosition(), (eng::Vector2{0, -20}));
    // 5 s still, then a quarter turn in 0.4 s: the second look and its label place at the edge.
    world.RunFor(4.9);
    EXPECT_EQ(hub->firstPurImg->sprite, sp1);
    // This brings the time to 5.45 s, just past the quarter turn's end at 5.4 s, where the picture
    // is edge-on and the sprite can change unseen.
    world.RunFor(0.55);
    EXPECT_EQ(hub->firstPurImg->sprite, sp2);
    EXPECT_EQ(hub->firstPurTimeRt->AnchoredPosition(), (eng::Vector2{0, -88}));
    world.RunFor(0.6);
    // At 6.05 s the second half of the turn is over and the picture faces front again.
    EXPECT_NEAR(picture->LocalEulerAngles().y, 0, 0.5);
    // The group goes out: the flip holds; back in, it starts again from the first look.
    hub->UIBtnActive(false);
    world.RunFor(0.6);
    EXPECT_FALSE(hub->UIbtn->GetGameObject()->ActiveSelf());
    // With the 0.6 s before it, this is longer than another 5 s wait and 0.4 s turn, so a flip
    // still running would have changed the sprite.
    world.RunFor(6);
    EXPECT_EQ(hub->firstPurImg->sprite, sp2);
    hub->UIBtnActive(true);
    world.Step();
    EXPECT_EQ(hub->firstPurImg->sprite, sp1);
    EXPECT_EQ(hub->firstPurTimeRt->AnchoredPosition(), (eng::Vector2{0, -20}));
    world.RunFor(0.6);
    // The restart shows after one frame, but the group's own fade needs longer, so its final state
    // is read after 0.6 s.
    EXPECT_TRUE(hub->UIbtn->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(hub->UIbtn->alpha, 1);
    EXPECT_TRUE(hub->UIbtn->interactable);
    // While the fertile-field map is open the group stays out.
    hub->UIBtnActive(false);
    world.RunFor(0.6);
    auto fields = game::MyUIManager::GetInstance()->GetPanel<game::FertileFieldPanel>();
    // The last part runs only if the panel could be made.
    if (fields) {
        fields->GetGameObject()->SetActive(true);
        // The request to come back is refused because the map object is active, so the group is
        // still out after a full fade time.
        hub->UIBtnActive(true);
        world.RunFor(0.6);
        EXPECT_FALSE(hub->UIbtn->GetGameObject()->ActiveSelf());
    }
    // Turned off, the flip is gone.
    game::TaskDate::GetInstance()->FirstPurStartTime(world.Clock().Now() - eng::TimeSpan::FromSeconds(4000));
    hub->ChangedFirstPurBtnStatus(false);
    EXPECT_FALSE(hub->firstPurSeq.IsActive());
}

TEST_F(MapHub, PiggyEventEndingWithAnEmptyBankClosesItAndHidesAnOpenPanel) {
    game::PiggyBank::active = true;
    game::PiggyBank::target1 = 1000;
    // 10 of 1000 is far from full, which matters twice: the button does not flip, and the event's
    // end closes the bank.
    game::PiggyBank::amount = 10;
    game::PiggyBank::endTime = world.Clock().Now() + eng::TimeSpan::FromSeconds(2);
    hub->ShowPiggyBankBtn(true);
    // No flip while the bank is not full.
    EXPECT_FALSE(eng::Tweens::IsTweening(eng::TweenId(hub->piggyBankBtn)));
    auto panel = game::MyUIManager::GetInstance()->GetPanel<game::PiggyBankPanel>();
    ASSERT_TRUE(panel);
    panel->PANEL_ACTIVE_Show();
    world.Step();
    ASSERT_TRUE(panel->isShowing);
    // The jump puts the clock 1 s past the end time without playing frames. The 1.05 s after it
    // lets one once-a-second refresh run, and that refresh does the closing.
    world.Clock().Advance(eng::TimeSpan::FromSeconds(3));
    world.RunFor(1.05);
    EXPECT_FALSE(game::PiggyBank::active);
    EXPECT_FALSE(On(hub->piggyBankBtn));
    EXPECT_FALSE(panel->isShowing);
}

TEST_F(MapHub, HarvestTurningDueRunsItsTransitionOnce) {
    game::CropManager* crops = game::CropManager::GetInstance();
    // Both flags are cleared first; already set, they would give the refresh no change to react
    // to.
    crops->timeToHarvest = false;
    crops->isCanHarvest = false;
    // The timer starts an hour back, so the next refresh finds the harvest due.
    game::TaskDate::GetInstance()->HarvestTimer(world.Clock().Now() - eng::TimeSpan::FromSeconds(3600));
    world.RunFor(1.05);
    EXPECT_TRUE(crops->timeToHarvest);
    EXPECT_FALSE(crops->isContinueSpeedUp);
    // What comes before holds with no crop layer. The remaining checks depend on one, so they are
    // skipped rather than failed.
    if (!crops->MapCropMgr) GTEST_SKIP() << "no crop layer on this map";
    EXPECT_TRUE(crops->isCanHarvest);
    EXPECT_TRUE(hub->isCollectText);
    size_t nudges = 0;
    for (int s = 0; s < 3; ++s) {
        // Three samples are taken a second apart. A transition repeated by each refresh would show
        // its nudge more than once; none seen is accepted too, as the tween may be over before a
        // sample.
        for (const auto& t : world.Tweens().Snapshot()) nudges += t.id == "HarvestBtnAnim";
        world.RunFor(1.0);
    }
    EXPECT_LE(nudges, 1u);
}

TEST_F(MapHub, AnimatedHarvestUpgradeEndsInTheUpgradedLayoutAndReleasesInput) {
    // 30 open is past the jigsaw's level, so its button is showing when the layout moves it.
    OpenLevels(30);
    Restart();
    // Taken before the animation, because the final place is checked relative to it: x ends 45 to
    // the left, while the jigsaw's y must not change.
    const eng::Vector3 harvestAt = hub->harvestBtn->GetTransform()->LocalPosition();
    const float jigsawY = Anchored(hub->jigsawRecallBtn).y;
    hub->UpgradeHarvestBtnAni();
    // Input is blocked within the call itself, before any frame runs, so no tap can slip in ahead
    // of the animation.
    EXPECT_TRUE(game::TopCanvas::Instance->m_MaskImage->raycastTarget);
    world.RunFor(3.2);
    EXPECT_FALSE(game::TopCanvas::Instance->m_MaskImage->raycastTarget);
    EXPECT_NEAR(hub->harvestBtn->GetTransform()->LocalPosition().x, harvestAt.x - 45, 1e-3);
    EXPECT_EQ(hub->harvestBtn->GetTransform()->LocalScale(), (eng::Vector3{1, 1, 1}));
    // The animated copy ends at scale zero, which hides it without switching the object off.
    EXPECT_EQ(hub->harvestUpgradeAniRt->GetTransform()->LocalScale(), (eng::Vector3{0, 0, 0}));
    EXPECT_EQ(Anchored(hub->jigsawRecallBtn), (eng::Vector2{-530, jigsawY}));
    // The lock moves with its button, so the row looks the same whichever of the two is showing.
    EXPECT_EQ(Anchored(hub->jigsawRecallLock), (eng::Vector2{-530, jigsawY}));
    // The text key is compared, not the shown words, so the check does not depend on the language.
    EXPECT_EQ(hub->marketText->Key(), "DOWNTOWN");
    EXPECT_EQ(hub->openText->Key(), "GROCERY");
    EXPECT_FALSE(On(hub->harvest_ShelterGo));
    EXPECT_EQ(hub->harvestBg->sprite, hub->harvestUpgradeBtnSp);
}

}  // namespace
