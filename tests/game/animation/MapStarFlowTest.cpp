// The hand-off from a won level back to the real map: the state AccountMapStar
// the win screen leaves in, the stars on the level's button, the basket and the
// star log, the end handling and the jump the win screen's choice asks for.
#include <string>
#include <vector>

#include "game/animation/ObjAnimCtrl.h"
#include "game/farm/Harvest1Panel.h"
#include "game/farm/StarLog.h"
#include "game/ui/MainPanel.h"
#include "game/ui/WaitPanel.h"
#include "game/ui/WinPanel.h"
#include "tests/game/farm/BasketScene.h"

namespace {

using game::EndLevelOperation;
using game::EventQueue;
using game::GameState;
using game::Level;
using game::LevelManager;

// Puts the game in the state a won level leaves behind. A test sets up progress, may queue a
// popup, calls Win and then runs the clock; the checks read the button, the basket, the log, the
// queue and the pending invokes, since the hand-off shows its results there.
class MapStarFlow : public baskettest::BasketScene {
protected:
    game::MyGameManager* flow = nullptr;
    game::StarLog* log = nullptr;
    std::vector<GameState> popupSeen;  // the state each queued popup opened in

    void SetUp() override {
        BasketScene::SetUp();
        flow = game::MyGameManager::GetInstance();
        log = game::CropMasterCtrl::starLog.Get();
        // A growing crop would end the hand-off in the harvest popup, so it is off unless a test
        // asks for it.
        game::CropManager::GetInstance()->isCropGrow = false;
        // This flag is static and would otherwise carry over from an earlier test, where it steers
        // the jump to the wait panel.
        game::WaitPanel::FirstAllStar = false;
        flow->isNoThreeStar = false;
    }
    void TearDown() override {
        // Queued popups capture this fixture, so they have to go before it does.
        EventQueue::Clear();
        BasketScene::TearDown();
    }

    // The win screen's hand-off: the level's saved mark raised to `stars`, its
    // button chosen, the choice stored and AccountMapStar entered.
    Level* Win(int level, int stars, EndLevelOperation op, int shown = -1) {
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        const int before = marks[level - 1];
        // A weaker replay doesn't lower the saved mark: 2 stars on a mark of 3 leave it at 3,
        // while the button's starCount still gets the 2.
        marks[level - 1] = std::max(before, stars);
        levels->currentLevel = level;
        Level* button = levels->GetLevelByIDInCurrentLevels(level, true);
        EXPECT_NE(button, nullptr);
        button->starCount = stars;
        button->currentStarCount = shown >= 0 ? shown : std::max(before, 0);
        levels->chooseLevel = eng::Ref<Level>(button);
        levels->currentLevelObj = eng::Ref<Level>(button);
        levels->endLevelOperation = op;
        // Comes last, because the hand-off starts here and needs the level, the stars and the
        // choice already stored.
        flow->TurnGameState(GameState::AccountMapStar);
        return button;
    }
    // A popup waiting in the queue; it stays open until Close.
    void QueuePopup() {
        EventQueue::AddLast([this] { popupSeen.push_back(flow->gameState); });
    }
    // Dequeuing the open popup lets the entry behind it run, which is how a waiting jump gets its
    // turn.
    void Close() { EventQueue::Dequeue(); }
    void CheckFlight(int before, int stars, bool logDue);
    // The log's level reference is set once the log has played, so it serves as the sign that it
    // ran.
    bool LogRan() const { return log && log->level; }
    // The jump to the next level is a delayed invoke on the win panel. Seeing it pending shows the
    // choice was made before any level loads.
    static bool NextEntryPending() { return game::WinPanel::GetInstance()->IsInvoking("LoadNextLevel"); }
};

// A star has landed: in place, opaque, at its size.
bool Landed(const Level& button, int i) {
    const eng::Image* star = button.stars[static_cast<size_t>(i)].Get();
    return star->color.a == 1.f && star->GetTransform()->LocalScale().x == 1.f &&
           (star->GetTransform()->LocalPosition() - button.starPos[static_cast<size_t>(i)]).Magnitude() < 0.01f;
}

// With 1 + 2 of 4 stars the basket isn't full and the log isn't due, so nothing comes between the
// stars and the end handling. The checks at 0.9 s and 1.05 s bracket the 1 s wait.
TEST_F(MapStarFlow, AQuietWinFeedsTheBasketThenThePopupThenTheNextEntry) {
    Progress(6, 1);  // crop 1's basket holds level 6's star of 4
    Open();
    log->needShowStarLogAnim = false;  // the log ran once since the start
    QueuePopup();
    Level* button = Win(7, 2, EndLevelOperation::Next);
    world.RunFor(0.9);
    EXPECT_EQ(Basket()->starCount, 1) << "the stars come 1 s after AccountMapStar";
    world.RunFor(0.15);
    EXPECT_EQ(Basket()->starCount, 3);
    EXPECT_EQ(button->currentStarCount, 2);
    EXPECT_TRUE(Landed(*button, 0) && Landed(*button, 1));
    EXPECT_FALSE(LogRan());
    // The end handling releases the queue before it turns to Selecting.
    ASSERT_EQ(popupSeen.size(), 1u);
    EXPECT_EQ(popupSeen[0], GameState::AccountMapStar);
    EXPECT_EQ(flow->gameState, GameState::Selecting);
    EXPECT_FALSE(NextEntryPending()) << "the jump waits behind the popup";
    Close();
    EXPECT_TRUE(NextEntryPending());
    world.RunFor(0.6);
    EXPECT_FALSE(NextEntryPending()) << "the next level's entry ran 0.5 s after the close";
}

// The stars of a win on level 7 (crop 1's basket holding level 6's one star):
// the held ones show at once, each new one lands 0.5 s after the one before,
// and the star log follows.
void MapStarFlow::CheckFlight(int before, int stars, bool logDue) {
    Progress(6, 1);
    // Index 6 is level 7. The mark must be set before Win, which takes the stars already shown
    // from it.
    game::LevelDate::GetInstance()->levelStarMark[6] = before;
    Open();
    log->needShowStarLogAnim = logDue;
    Level* button = Win(7, stars, EndLevelOperation::ToMap);
    // Stops just after the 1 s wait, so the flight times below count from about here.
    world.RunFor(1.02);
    for (int i = 0; i < before; ++i) EXPECT_TRUE(Landed(*button, i)) << "a star held before shows at once";
    double now = 0;
    for (int i = before; i < stars; ++i) {
        // For a replay from 1 to 3, star 1 is due at 0.5 s and star 2 at 1.0 s. Each is checked
        // 0.05 s before and after its time, and now keeps the time already run: 0.55 after the
        // first, so the next run is 0.4 s.
        const double land = 0.5 * (i - before + 1);
        world.RunFor(land - 0.05 - now);
        EXPECT_FALSE(Landed(*button, i)) << i;
        world.RunFor(0.1);
        now = land + 0.05;
        EXPECT_TRUE(Landed(*button, i)) << i;
    }
    EXPECT_TRUE(LogRan()) << "the star log follows the flight";
    EXPECT_EQ(log->starIncrement, stars - before);
}

// 1 + 2 of 4 stars leave the basket short, so only the due flag can bring the log here.
TEST_F(MapStarFlow, TheFirstStarsAfterAStartPlayTheLogWithoutACompletingBasket) { CheckFlight(0, 2, true); }
// The flag is off, so the log has to come from the full basket: one star of level 6 and three of
// level 7 make 4.
TEST_F(MapStarFlow, AReplayFromOneToThreeShowsTheHeldStarAndFliesTwo) { CheckFlight(1, 3, false); }
TEST_F(MapStarFlow, ThreeNewStarsLandHalfASecondApart) { CheckFlight(0, 3, false); }

// The same win as the quiet one with one star more. That star fills the basket, and the panel
// opens without a popup or a tap.
TEST_F(MapStarFlow, ACompletingBasketOpensTheBasketPanelInUpgrade) {
    Progress(6, 1);
    Open();
    log->needShowStarLogAnim = false;
    Win(7, 3, EndLevelOperation::Next);  // 1 + 3 of 4 stars
    ASSERT_TRUE(world.RunUntil([] { return game::BasketPanel::isShowing; }, 6));
    EXPECT_EQ(game::BasketPanel::state, game::BasketPanel::BasketState::upgrade);
    EXPECT_EQ(Basket()->starCount, 4);
}

TEST_F(MapStarFlow, TheLastStarOfTheGameIsMarkedWhenItsFlightIsBuilt) {
    // Makes level 7 the last one, so three stars on it complete the game.
    game::LevelDate::LEVEL_COUNT = 7;
    Progress(6, 3);
    Open();
    log->needShowStarLogAnim = true;
    Win(7, 3, EndLevelOperation::Next);
    // The first star lands about 1.5 s after the win, so at 1.05 s the flag can't come from a
    // landing.
    world.RunFor(1.05);
    EXPECT_TRUE(game::WaitPanel::FirstAllStar);
}

TEST_F(MapStarFlow, AnotherCropsLevelFeedsTheCurrentBasketWithoutTheLog) {
    Progress(6, 1);
    Open();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    marks[19] = 0;  // level 20 belongs to a later crop
    ASSERT_NE(game::CropManager::GetCropIndexByLevel(20), Basket()->cropIndex);
    // The log is due on purpose: it must stay away because the level belongs to another crop, not
    // because the flag is off.
    log->needShowStarLogAnim = true;
    Win(20, 2, EndLevelOperation::ToMap);
    world.RunFor(1.05);
    EXPECT_FALSE(LogRan());
    EXPECT_EQ(Basket()->starCount, 3) << "the current basket still counts the increment";
    EXPECT_EQ(flow->gameState, GameState::Selecting);
}

TEST_F(MapStarFlow, ARetryWithoutNewStarsReentersTheLevelAfterThePopups) {
    Progress(8, 3);
    QueuePopup();
    // The button already shows 3 stars and the win brings 2, so there is nothing to add. This is
    // the closed gate the next comment speaks of.
    Level* button = Win(7, 2, EndLevelOperation::Retry, 3);
    world.RunFor(1.05);
    // A closed gate turns to Selecting before it releases the queue.
    ASSERT_EQ(popupSeen.size(), 1u);
    EXPECT_EQ(popupSeen[0], GameState::Selecting);
    EXPECT_FALSE(button->IsInvoking("LoadLevel"));
    // The shown count stays at the better result and doesn't fall to the 2 of this win.
    EXPECT_EQ(button->currentStarCount, 3);
    Close();
    EXPECT_TRUE(button->IsInvoking("LoadLevel"));
    world.RunFor(1.05);
    EXPECT_FALSE(button->IsInvoking("LoadLevel")) << "the entry ran 1 s after the last popup";
}

// The growing crop takes over both with new stars (0 shown, 2 won) and without (3 shown, 2 won).
// The queued popup must stay closed and no jump may be pending, since play goes on from the
// harvest popup.
TEST_F(MapStarFlow, ADevelopingCropEndsInTheHarvestPopupEvenBehindAClosedGate) {
    struct Case {
        const char* name;
        int shown, stars;
    };
    for (const Case& c : {Case{"new stars", 0, 2}, Case{"closed gate", 3, 2}}) {
        SCOPED_TRACE(c.name);
        Progress(8, 3);
        game::LevelDate::GetInstance()->levelStarMark[6] = std::max(c.shown, c.stars);
        game::CropMasterCtrl::isOpen = false;
        QueuePopup();
        auto* harvest = game::Harvest1Panel::GetInstance();
        // Closed before the win, so that an active panel afterwards can only come from it.
        harvest->HARVEST1_PANEL_ACTIVE(false);
        game::CropManager::GetInstance()->isCropGrow = true;
        // The list belongs to the fixture and outlives one pass of the loop; emptied here, it
        // holds only what opens after this win.
        popupSeen.clear();
        Win(7, c.stars, EndLevelOperation::Next, c.shown);
        world.RunFor(1.05);
        EXPECT_EQ(flow->gameState, GameState::Harvest1);
        EXPECT_TRUE(harvest->isActiving);
        EXPECT_TRUE(popupSeen.empty()) << "the harvest popup makes the next move";
        EXPECT_FALSE(NextEntryPending());
        // The panel and the queue are reset so that the second case starts without leftovers from
        // the first.
        harvest->HARVEST1_PANEL_ACTIVE(false);
        EventQueue::Clear();
    }
}

TEST_F(MapStarFlow, TheFiftyEightyCountGrowsOnlyWhileItsButtonShows) {
    auto* hub = game::MyUIManager::GetInstance()->mainPanel.Get();
    auto* task = game::TaskDate::GetInstance();
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        Progress(6, 1);
        // With an argument the call sets the count, without one it reads it.
        task->FiftyEightySaleStarCount(5);
        Win(7, 2, EndLevelOperation::ToMap);
        world.RunFor(0.95);
        // The button is switched after the win but just before the stars are counted at 1 s, so
        // the test pins the check to that moment. Shown, the count goes from 5 to 5 + 2 = 7.
        hub->ChangedFiftyEightySaleBtnStatus(shown);
        world.RunFor(0.1);
        EXPECT_EQ(task->FiftyEightySaleStarCount(), shown ? 7 : 5);
    }
}

// Calls JumpLevel directly for each choice and compares four possible outcomes: the next entry,
// the wait panel, the three-star hunt and the same level again. Each case checks all four, so an
// extra jump fails as well as a missing one.
TEST_F(MapStarFlow, TheJumpFollowsTheChoiceAndTheMapPosition) {
    // The last level of the last map.
    int lastOfAll = 0;
    for (int level = 1; level <= game::LevelDate::GetInstance()->levelStarMark.Count(); ++level)
        if (LevelManager::IsMapLastLevel(level) && LevelManager::GetMapNum(level) == LevelManager::MapCount())
            lastOfAll = level;
    ASSERT_GT(lastOfAll, 0);
    enum class Expect { NextEntry, WaitPanel, NoThreeStar, SameLevel, Nothing };
    struct Case {
        const char* name;
        EndLevelOperation op;
        int level;
        bool allStarred, firstAllStar, noThreeStar;
        Expect expect;
    };
    using Op = EndLevelOperation;
    const Case cases[] = {
        {"next mid-map", Op::Next, 7, false, false, false, Expect::NextEntry},
        {"the last star of the game", Op::Next, 7, true, true, false, Expect::WaitPanel},
        {"the three-star hunt", Op::Next, 7, true, false, true, Expect::NoThreeStar},
        {"end of the last map", Op::Next, lastOfAll, true, false, false, Expect::WaitPanel},
        {"retry", Op::Retry, 7, false, false, false, Expect::SameLevel},
        {"to the map", Op::ToMap, 7, false, false, false, Expect::Nothing},
        {"none", Op::None, 7, false, false, false, Expect::Nothing},
    };
    auto* anim = game::ObjAnimCtrl::GetInstance();
    auto* wait = game::WaitPanel::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        // With allStarred, each level has 3 stars except level 1 with 2, which leaves the
        // three-star hunt a level to find. Otherwise levels 1 to 7 have 3, level 8 is at 0 and the
        // rest are at -1.
        for (int i = 0; i < marks.Count(); ++i) marks[i] = c.allStarred ? (i == 0 ? 2 : 3) : i < 7 ? 3 : i == 7 ? 0 : -1;
        // Counts the whole list, so that level 7 isn't the last one.
        game::LevelDate::LEVEL_COUNT = marks.Count();
        game::WaitPanel::FirstAllStar = c.firstAllStar;
        flow->isNoThreeStar = c.noThreeStar;
        levels->currentLevel = c.level;
        Level* button = levels->GetLevelByIDInCurrentLevels(c.level, true);
        levels->chooseLevel = eng::Ref<Level>(button);
        levels->endLevelOperation = c.op;
        // The state is assigned and not entered through TurnGameState, so that the only thing
        // acting here is the jump.
        flow->gameState = GameState::AccountMapStar;
        anim->JumpLevel(button);
        EXPECT_EQ(flow->gameState, GameState::Selecting);
        EXPECT_EQ(NextEntryPending(), c.expect == Expect::NextEntry);
        EXPECT_EQ(wait->isActiving, c.expect == Expect::WaitPanel);
        EXPECT_EQ(flow->IsInvoking("NextNoThreeStarLevel"), c.expect == Expect::NoThreeStar);
        EXPECT_EQ(button->IsInvoking("LoadLevel"), c.expect == Expect::SameLevel);
        // The jump uses the flag up: it is down afterwards even in the case that raised it.
        EXPECT_FALSE(game::WaitPanel::FirstAllStar);
        // A delayed entry or an open wait panel would spill into the next case's checks, so each
        // of them is undone here.
        game::WinPanel::GetInstance()->CancelInvoke("LoadNextLevel");
        flow->CancelInvoke("NextNoThreeStarLevel");
        button->CancelInvoke("LoadLevel");
        if (wait->isActiving) wait->WAIT_PANEL_ACTIVE(false);
    }
}

TEST_F(MapStarFlow, UnderTheOpenWaitPanelNoLevelEntryStarts) {
    Progress(8, 3);
    auto* wait = game::WaitPanel::GetInstance();
    wait->WAIT_PANEL_ACTIVE(true);
    ASSERT_TRUE(wait->isActiving);
    Level* button = levels->GetLevelByIDInCurrentLevels(7, true);
    // Both kinds of entry are scheduled by hand, so the checks show that MapStarAnim cancels them.
    // It also leaves the button's star count alone while the panel is open.
    game::WinPanel::GetInstance()->Invoke("LoadNextLevel", 0.5f);
    button->Invoke("LoadLevel", 1);
    const int shown = button->currentStarCount;
    game::ObjAnimCtrl::GetInstance()->MapStarAnim(button);
    EXPECT_FALSE(NextEntryPending());
    EXPECT_FALSE(button->IsInvoking("LoadLevel"));
    EXPECT_EQ(button->currentStarCount, shown);
    wait->WAIT_PANEL_ACTIVE(false);
}

}  // namespace
