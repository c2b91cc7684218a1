// The basket panel on the real main scene: the replay button's rule and its
// level, the grade-up of an upgrade opening (lid, sound, grade, picks, close
// and hand-back), the complete page with its label, tips and offer, the
// bigger basket bought from here, and the sparkles and the pick label.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/events/MissionManager.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/farm/StarLog.h"
#include "game/services/ANAManager.h"
#include "game/ui/MainPanel.h"
#include "tests/game/farm/BasketScene.h"

namespace {

using game::BasketPanel;
using game::BasketType;
using State = game::BasketPanel::BasketState;

// Adds to the shared basket scene what the grade-up tests need: the last sound played and an
// upgrade opening from a chosen grade.
class BasketPanelScene : public baskettest::BasketScene {
protected:
    int LastSound() {
        const auto& plays = game::ANAManager::GetInstance()->cropMasterPlays;
        // Without any play the answer is -1, which cannot be mistaken for sound 0, a real entry in
        // the grade-up table.
        return plays.Count() ? plays[plays.Count() - 1] : -1;
    }
    // Opens in upgrade with the basket still at grade `from` (its stars already counted).
    void OpenUpgrade(int from) {
        // The grade is forced down before the panel opens, so the stars already earn more than the
        // basket shows. Call Crop1 first, since it initialises the basket again.
        Basket()->ChangeBasketType(from);
        BasketPanel::BASKET_PANEL_ACTIVE(true, State::upgrade);
    }
};

TEST_F(BasketPanelScene, ReplayShowsOnlyForAnUnfinishedCompleteBasketBelowTheTopGrade) {
    struct Case {
        BasketType grade;
        bool bigger, belowMax;
        State mode;
        bool shown;
    };
    using T = BasketType;
    // Ruby is the last grade without the bigger basket and mega the last with it, so ruby replays
    // only in the row that owns it. The final two rows change one thing each: all stars earned,
    // and upgrade mode.
    const Case cases[] = {
        {T::none, false, true, State::complete, true},    {T::wooden, false, true, State::complete, true},
        {T::golden, false, true, State::complete, true},  {T::ruby, false, true, State::complete, false},
        {T::ruby, true, true, State::complete, true},     {T::mega, true, true, State::complete, false},
        {T::golden, false, false, State::complete, false}, {T::golden, false, true, State::upgrade, false},
    };
    Crop1(20);
    for (const Case& c : cases) {
        player->isCollectUpgrade = c.bigger;
        // The range has nine levels with three stars each, so 27 is the maximum and 26 leaves one
        // star to win.
        Basket()->starCount = c.belowMax ? 26 : 27;
        Basket()->ChangeBasketType(static_cast<int>(c.grade));
        BasketPanel::BASKET_PANEL_ACTIVE(true, c.mode);
        EXPECT_EQ(Panel()->replayText->ActiveSelf(), c.shown)
            << static_cast<int>(c.grade) << " " << c.bigger << " " << c.belowMax << " " << static_cast<int>(c.mode);
        // Drops the calls this opening has scheduled, so a delayed step of one row cannot fire
        // during the next.
        Panel()->CancelInvoke();
        BasketPanel::BASKET_PANEL_ACTIVE(false, State::none);
        world.RunFor(0.5);
    }
}

TEST_F(BasketPanelScene, TheReplayScanFindsTheFirstLevelBelowThreeStars) {
    Crop1(27);
    // Marks are zero-based, so index 14 is level 15, which is open with no stars. The result -1
    // shows that the end index is not scanned.
    EXPECT_EQ(BasketPanel::GetNoThreeStarLevelInThisCrop(5, 14), -1) << "every level at three stars";
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    // Index 8 is level 9 and index 11 is level 12; the scan returns level numbers, not indexes.
    marks[8] = 2;
    marks[11] = 1;
    EXPECT_EQ(BasketPanel::GetNoThreeStarLevelInThisCrop(5, 14), 9);
    // The start is an index too: 9 begins at level 10, so level 9 with its two stars is passed
    // over.
    EXPECT_EQ(BasketPanel::GetNoThreeStarLevelInThisCrop(9, 14), 12);
    EXPECT_EQ(BasketPanel::GetNoThreeStarLevelInThisCrop(9, 3), -1) << "end below start scans nothing";
}

TEST_F(BasketPanelScene, ReplayEntersTheRangesFirstLevelBelowThreeStars) {
    Crop1(20);  // golden: levels 6-10 at three stars, 11 at two, 12-14 at one
    game::ObjAnimCtrl::GetInstance()->PlayerHeadStaticAnim();  // the map's buttons take the new stars
    game::EventQueue::Clear();  // the day's launch popups stay out of the taps
    BasketPanel::BASKET_PANEL_ACTIVE(true, State::complete);
    world.RunFor(0.5);
    // An empty step is left waiting so that the count of 0 after the tap proves the replay cleared
    // the queue.
    game::EventQueue::AddLast([] {});
    world.Tap(Panel()->replayText->Path());
    EXPECT_EQ(game::EventQueue::EventCount(), 0);
    EXPECT_FALSE(BasketPanel::isShowing);
    // Levels 6 to 10 take ten of the eleven spare stars and level 11 the last one, so 11 is the
    // first with fewer than three.
    EXPECT_EQ(levels->currentLevel, 11);
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, game::GameState::Loading);
}

TEST_F(BasketPanelScene, AReplayWhoseLevelIsNotOnTheShownMapEntersNothing) {
    Crop1(20);
    // The basket's range lies on map 2 while map 1 is shown: no button to enter.
    Basket()->startLevelIndex = 190;
    // The range is moved after Crop1 has initialised the basket, as initialising it later would
    // set the range again.
    Basket()->endLevelIndex = 210;
    levels->currentLevel = 3;
    BasketPanel::BASKET_PANEL_ACTIVE(true, State::complete);
    world.RunFor(0.5);
    world.Tap(Panel()->replayText->Path());
    // The tap still closes the panel; what stays put is the game state and the current level.
    EXPECT_FALSE(BasketPanel::isShowing);
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, game::GameState::Selecting);
    EXPECT_EQ(levels->currentLevel, 3);
}

TEST_F(BasketPanelScene, AnUngradedBasketThrowsItsLidAGradedOneKeepsIt) {
    // Nine stars put one on each level, past the first threshold of 4 and short of the second at
    // 14.
    Crop1(9);  // wooden by its stars, opened while still without a grade
    OpenUpgrade(0);
    world.RunFor(0.5);
    auto* lid = Panel()->basketHead.Get();
    EXPECT_TRUE(lid->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(lid->GetTransform()->LocalScale().x, 1.2f, 1e-4);
    EXPECT_EQ(Panel()->upgradeTextBg->Key(), "箱子升级页面本文3");
    // With the 0.5 s above this makes 2.9 s, just after the flight ends at 2.75 s.
    world.RunFor(2.4);  // the lid flies from 2.15 s for 0.6 s
    EXPECT_NEAR(lid->color.a, 0, 1e-3);
    EXPECT_NEAR(lid->GetTransform()->LocalPosition().x, 300, 0.5);
    EXPECT_NEAR(lid->GetTransform()->LocalPosition().y, 200, 0.5);
    EXPECT_EQ(Basket()->basketType, static_cast<int>(BasketType::wooden));
    // Lets the first opening run past its own close before the basket is set up again.
    world.RunFor(3);

    Crop1(20);  // golden: the lid stays hidden and untouched
    // Hidden by hand so that a panel which wrongly brings the lid back for a graded basket is
    // noticed.
    lid->GetGameObject()->SetActive(false);
    OpenUpgrade(static_cast<int>(BasketType::steel));
    world.RunFor(3);
    EXPECT_FALSE(lid->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Panel()->upgradeTextBg->Key(), "箱子升级页面本文2");
}

TEST_F(BasketPanelScene, TheGradeUpRaisesTheGradeByTheSoundTableThenClosesAndHandsBack) {
    struct Case {
        int stars;
        BasketType from;
        bool bigger;
        int sound, picks, missions;
    };
    using T = BasketType;
    // Stars reach a grade at 4, 14, 18 and 22. So 18 stars lift steel to golden with 5 picks, and
    // with the bigger basket golden to ruby with 10. The two 22-star rows alone play sound 0 and
    // report the mission, whether the result is ruby or mega.
    const Case cases[] = {
        // With the bigger basket every grade sits one higher.
        {14, T::wooden, false, 1, 3, 0}, {18, T::steel, false, 1, 5, 0},  {22, T::golden, false, 0, 10, 1},
        {12, T::wooden, true, 1, 3, 0},  {18, T::golden, true, 1, 10, 0}, {22, T::ruby, true, 0, 15, 1},
    };
    int reported = 0;
    auto* missions = game::MissionManager::GetInstance();
    // The listener holds a reference to a local counter, so it must be removed before the test
    // returns. Its handle is kept for that.
    const int listener = missions->missionValueChangeDelegare.Add([&](game::MissionsType t) {
        if (t == game::MissionsType::completeRubyBasketTwice) ++reported;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Ownership is set before Crop1, because initialising the basket there should already see
        // it.
        player->isCollectUpgrade = c.bigger;
        Crop1(c.stars);
        // Reset after the setup, so that only a report made by the opening itself counts.
        reported = 0;
        auto* flow = game::MyGameManager::GetInstance();
        // Puts the game into the state the upgrade has to release, otherwise the hand-back at the
        // end would have nothing to change.
        flow->gameState = game::GameState::AccountMapStar;
        OpenUpgrade(static_cast<int>(c.from));
        world.RunFor(2.1);
        EXPECT_EQ(Basket()->basketType, static_cast<int>(c.from)) << "not before the basket's scale ends";
        world.RunFor(0.1);
        EXPECT_EQ(LastSound(), c.sound);
        EXPECT_EQ(Basket()->basketType, static_cast<int>(c.from) + 1);
        // The grade is held in three places, the basket, the panel's static and the star log, and
        // all of them must move together.
        EXPECT_EQ(BasketPanel::basketType, static_cast<int>(c.from) + 1);
        EXPECT_EQ(game::CropMasterCtrl::starLog->basketType, static_cast<int>(c.from) + 1);
        EXPECT_EQ(Basket()->pickCount, c.picks);
        EXPECT_EQ(reported, c.missions);
        // Samples at 4.1 and 4.2 s enclose the close; those at 5.1 and 5.25 s enclose the
        // hand-back one second after it.
        world.RunFor(1.9);  // 4.1 s
        EXPECT_TRUE(BasketPanel::isShowing);
        world.RunFor(0.1);
        EXPECT_FALSE(BasketPanel::isShowing);
        world.RunFor(0.9);
        EXPECT_EQ(flow->gameState, game::GameState::AccountMapStar);
        world.RunFor(0.15);
        EXPECT_EQ(flow->gameState, game::GameState::Selecting) << "the map-star flow goes on 1 s after the close";
    }
    missions->missionValueChangeDelegare.Remove(listener);
}

TEST_F(BasketPanelScene, TheCompletePageShowsPicksBadgeAndTipsAndAddsTheBonusAtThePick) {
    struct Case {
        int stars;
        int pass;
        const char* label;
        bool badge, tip;
        const char* p0;
        const char* p1;
    };
    // The tip gives the stars to the next grade and the picks it adds. At 9 stars that is 14 - 9 =
    // 5 and 3 - 1 = 2; at 18 stars 22 - 18 = 4 and 10 - 5 = 5. At 22 stars no threshold is left,
    // so there is no tip.
    const Case cases[] = {
        {9, 0, "1", false, true, "5", "2"},   {14, 1, "3", true, true, "4", "2"},
        {18, 0, "5", false, true, "4", "5"},  {22, 1, "10", true, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        player->pickUpAddition = c.pass;
        Crop1(c.stars);
        BasketPanel::BASKET_PANEL_ACTIVE(true, State::complete);
        world.RunFor(0.5);
        EXPECT_EQ(Panel()->pickCountImage->count, c.label);
        ASSERT_TRUE(Panel()->pickCountImage->text->sprite);
        EXPECT_EQ(Panel()->pickCountImage->text->sprite->Name(), std::string("Pick Prizes") + c.label + "-English");
        EXPECT_EQ(Panel()->pickAdditionImage->ActiveSelf(), c.badge);
        EXPECT_EQ(Panel()->tNextPickTips->GetGameObject()->ActiveSelf(), c.tip);
        if (c.tip) {
            EXPECT_EQ(Panel()->tNextPickTips->parameter[0], c.p0);
            EXPECT_EQ(Panel()->tNextPickTips->parameter[1], c.p1);
        }
        EXPECT_FALSE(Panel()->saleBtn->GetGameObject()->ActiveSelf());
        world.Tap(Panel()->pickBtn->GetGameObject()->Path());
        EXPECT_TRUE(Basket()->isPicking);
        // The label shows the plain count and the pass adds 2 at the tap: a label of 3 becomes 5
        // picks, while without the pass 1 stays 1.
        EXPECT_EQ(Basket()->pickCount, std::stoi(c.label) + (c.pass ? 2 : 0));
        EXPECT_EQ(Pick()->pickCount, Basket()->pickCount);
        // The pick game is closed and given time to leave before the next row rebuilds the basket.
        Pick()->COLLECT_PANEL_ACTIVE(false);
        world.RunFor(1.5);
    }
}

TEST_F(BasketPanelScene, ACohortPlayerGetsTheOfferAtTheFirstPickThenTheGame) {
    Progress(30);  // 31 open levels, crop 2's basket
    Open();
    player->_IOSCA22300 = true;
    auto ui = game::MyUIManager::GetInstance();
    BasketPanel::BASKET_PANEL_ACTIVE(true, State::complete);
    world.RunFor(0.5);
    world.Tap(Panel()->pickBtn->GetGameObject()->Path());
    auto offer = ui->GetPanel<game::CollectUpgradePanel>();
    EXPECT_TRUE(offer->isActiving);
    // 0 marks the offer that a pick brought up; the sale button opens the same panel with 4.
    EXPECT_EQ(offer->from, 0);
    // The offer is recorded in the save when it is shown, which is what lets the second pick
    // further down go straight to the game.
    EXPECT_TRUE(game::DataFile::Load<bool>("showCollectUpgrade"));
    EXPECT_TRUE(!ui->mainPanel->collectUpgradeSaleBtn || ui->mainPanel->collectUpgradeSaleBtn->ActiveSelf());
    // IsExist is asked first, so the pick panel is looked up only once it has been made.
    EXPECT_FALSE(ui->IsExist<game::CollectPanel>() && Pick()->isActiving);
    world.RunFor(0.5);
    offer->CloseClick();
    EXPECT_TRUE(Pick()->isActiving) << "closing the offer starts the pick game";
    EXPECT_TRUE(Basket()->isPicking);
    Pick()->COLLECT_PANEL_ACTIVE(false);
    world.RunFor(1.5);

    // The sale button shows from now on, and the next pick goes straight to the game.
    game::MyGameManager::GetInstance()->gameState = game::GameState::Selecting;
    // Opened anew because the sale button was hidden at the first opening and is checked again on
    // this one.
    BasketPanel::BASKET_PANEL_ACTIVE(true, State::complete);
    world.RunFor(0.5);
    EXPECT_TRUE(Panel()->saleBtn->GetGameObject()->ActiveSelf());
    world.Tap(Panel()->pickBtn->GetGameObject()->Path());
    EXPECT_FALSE(offer->isActiving);
    EXPECT_TRUE(Pick()->isActiving);
}

TEST_F(BasketPanelScene, TheBiggerBasketBoughtHereGrowsTheBasketInPlace) {
    Crop1(20);  // golden
    BasketPanel::BASKET_PANEL_ACTIVE(true, State::complete);
    world.RunFor(0.5);
    EXPECT_FALSE(Panel()->saleBtn->GetGameObject()->ActiveSelf()) << "not a cohort player";
    Panel()->SaleBtnClick();
    EXPECT_EQ(game::MyUIManager::GetInstance()->GetPanel<game::CollectUpgradePanel>()->from, 4);

    // Ownership must be in place before the animation starts, since the grade and picks it ends on
    // depend on it: golden with 5 picks becomes ruby with 10.
    player->IsCollectUpgrade(true);
    Panel()->UpgradeAni();
    auto* group = Panel()->GetComponent<eng::CanvasGroup>().Get();
    // Buttons stay locked while the basket grows, so a pick cannot be started halfway through the
    // change.
    EXPECT_FALSE(group->interactable);
    world.RunFor(1.2);
    EXPECT_EQ(Basket()->basketType, static_cast<int>(BasketType::ruby));
    EXPECT_EQ(Basket()->pickCount, 10);
    EXPECT_EQ(Panel()->pickCountImage->count, "10");
    EXPECT_EQ(LastSound(), 1);
    EXPECT_TRUE(Panel()->replayText->ActiveSelf()) << "a ruby basket replays once the bigger basket is owned";
    EXPECT_TRUE(group->interactable);
}

TEST_F(BasketPanelScene, TheDrawnCompletePageShowsBasketLabelAndButtons) {
    Crop1(20);
    player->pickUpAddition = 1;
    BasketPanel::BASKET_PANEL_ACTIVE(true, State::complete);
    world.RunFor(1);
    const std::string dump = world.Render().Dump();
    for (const char* part : {"basketImage", "pickCountImage", "pickAdditionImage", "pickBtn", "replayText", "starCountText"})
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    // The upgrade page shares this panel, so its parts must not be drawn in complete mode.
    EXPECT_EQ(dump.find("upGradeObj"), std::string::npos);
    testshot::Save(world, "basket-panel-complete");
}

// ---- the sparkles and the pick label, on their own objects

TEST(ShiZiLight1, TwoBurstsInARowEndWhereTheyStarted) {
    eng::test::World world;
    auto go = eng::GameObject::Create("shiZiLight");
    auto light = go->AddComponent<game::ShiZiLight1>();
    for (size_t k = 0; k < light->childs.size(); ++k) {
        auto child = eng::GameObject::Create("spark", go);
        // Each child gets its own x, so a child returning to a neighbour's place would fail the
        // last check.
        child->GetTransform()->SetLocalPosition({10.f * static_cast<float>(k), 5, 0});
        child->GetTransform()->SetLocalScale({0, 0, 0});
        light->childs[k] = child->AddComponent<eng::Image>();
    }
    light->Shine();
    // The second burst starts before any time has passed, so its moves overlap the first and the
    // end position has to survive both.
    light->Shine();
    world.RunFor(1.2);
    // Child 0 starts at x = 0, so 720 is the sum of the two jumps.
    EXPECT_NEAR(light->childs[0]->GetTransform()->LocalPosition().x, 720, 1e-3) << "both pulses have jumped";
    world.RunFor(1.8);
    for (size_t k = 0; k < light->childs.size(); ++k) {
        EXPECT_NEAR(light->childs[k]->GetTransform()->LocalPosition().x, 10.f * static_cast<float>(k), 1e-3) << k;
    }
}

// Shows the label with generated pictures of known size in place of the shipped ones, so the
// fitted sizes can be worked out by hand.
class PickLabel : public ::testing::Test {
protected:
    eng::test::World world;
    // Owns the sprites. The manager gets mere references to them, so TearDown empties its list
    // before this vector is destroyed.
    std::vector<std::unique_ptr<eng::Sprite>> pictures;
    // Declared after the world, because members are built in order and the manager is fetched with
    // the world already there.
    game::LocalizationManager* manager = game::LocalizationManager::GetInstance();
    eng::Ref<game::PickpricesText> label;

    void SetUp() override {
        world.Step();  // the manager opens the shipped pictures first; the test's replace them
        manager->objects.clear();
        for (auto [name, w] : {std::pair{"Pick Prizes3-English", 600}, {"Pick Prizes5-English", 300},
                               std::pair{"Pick Prizes3-French", 840}}) {
            auto tex = std::make_shared<eng::Texture2D>(w, 90);
            pictures.push_back(eng::Sprite::Create(tex, {0, 0, static_cast<float>(w), 90}));
            pictures.back()->SetName(name);
            manager->objects.push_back(eng::Ref<eng::Object>(pictures.back().get()));
        }
        // Created with a RectTransform, as Size casts the transform to that type and uses the
        // result unchecked.
        auto go = eng::GameObject::Create<eng::RectTransform>("label");
        label = go->AddComponent<game::PickpricesText>();
        label->text = go->AddComponent<eng::Image>();
        label->count = "3";
        label->englishImageSizeX = 420;
    }
    void TearDown() override { manager->objects.clear(); }
    eng::Vector2 Size() { return dynamic_cast<eng::RectTransform*>(label->GetTransform())->SizeDelta(); }
};

TEST_F(PickLabel, FitsThePictureToTheLimitKeepingItsShape) {
    world.Step();  // Start: the language, then the picture
    EXPECT_EQ(label->text->sprite->Name(), "Pick Prizes3-English");
    EXPECT_NEAR(Size().x, 420, 1e-3);
    // The width goes from 600 to 420, a factor of 0.7, and the height follows: 90 x 0.7 = 63.
    EXPECT_NEAR(Size().y, 63, 1e-3);
    label->count = "5";
    label->GetSprite1();
    EXPECT_NEAR(Size().x, 300, 1e-3) << "narrower than the limit: native size";
    label->count = "3";
    // A limit of 0 means none, not a width of zero, so the picture returns to its native 600.
    label->englishImageSizeX = 0;
    label->GetSprite1();
    EXPECT_NEAR(Size().x, 600, 1e-3) << "no limit";
    // No picture was made for 7; the old sprite must not stay on screen under a new count.
    label->count = "7";
    label->GetSprite1();
    EXPECT_FALSE(label->text->sprite) << "a missing picture leaves none";
}

TEST_F(PickLabel, ALanguageChangeShowsAtTheNextLoad) {
    world.Step();
    manager->language = "French";
    manager->delegateLanguage.Invoke();
    EXPECT_EQ(label->language, "French");
    // The language has changed but the picture has not: the listener stores the language, and the
    // next GetSprite1 uses it.
    EXPECT_EQ(label->text->sprite->Name(), "Pick Prizes3-English");
    label->count = "3";
    label->GetSprite1();
    EXPECT_EQ(label->text->sprite->Name(), "Pick Prizes3-French");
    eng::Destroy(label->GetGameObject());
    // Destroy takes effect with the step, so the listener is gone only after it. A listener left
    // behind would be called on a dead label.
    world.Step();
    manager->delegateLanguage.Invoke();  // the label's listener went with it
    manager->language = "English";
}

}  // namespace
