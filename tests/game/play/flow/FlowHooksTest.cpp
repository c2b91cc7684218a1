// The reactions of the game states, the level-end
// offers, the stamp-pack card, the per-level set-up, resume and the
// three-star hunt.
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/input/RayDemo.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/ADManager.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PanelState.h"
#include "game/ui/SetPanel.h"
#include "game/ui/WinPanel.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// The first stock entry, a 3, becomes the open card, so card 0, a 4, can be played at once. The
// cards do not cover each other.
std::string TwoCards() {
    return LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2}, {1, 300, 0, CardType::FixedCard, 9, 1}}, {{3, 4}, {8, 1}}, 2);
}

// Registers the map by hand with MyUIManager, through which the tests let the game states reach
// it. It is called once PlayWorld exists.
MainPanel* AddMap() {
    auto map = eng::GameObject::Create("MainPanel")->AddComponent<MainPanel>();
    MyUIManager::GetInstance()->mainPanel = map;
    return map.Get();
}

}  // namespace

// One world is led through the states in turn, so later steps build on what earlier ones left.
// Some reactions are immediate; the delayed ones show only after RunFor has moved the time on.
TEST(GameStates, EachStateRunsItsReaction) {
    PlayWorld p;
    MainPanel* map = AddMap();
    auto maskImage = eng::GameObject::Create("maskImage(assist)");
    ASSERT_TRUE(MyUIManager::GetInstance()->maskPanel());  // finds the image while it is active
    // Hidden again, so that the check after Loading proves that this state switches the image on.
    maskImage->SetActive(false);
    p.flow->TurnGameState(GameState::Loading);
    EXPECT_FALSE(map->IsInteractable());
    EXPECT_TRUE(maskImage->ActiveSelf());

    // Waiting opens the entry dialog 0.2 s later.
    p.flow->TurnGameState(GameState::Waiting);
    EXPECT_FALSE(EntrancePanel::GetInstance()->isActiving);
    p.world.RunFor(0.3);
    EXPECT_TRUE(EntrancePanel::GetInstance()->isActiving);

    p.flow->TurnGameState(GameState::Gaming);
    EXPECT_FLOAT_EQ(PlayPanel::GetInstance()->wildCardBtn->GetTransform()->LocalPosition().y, 150);
    // The stars fly, then the win screen opens.
    p.flow->TurnGameState(GameState::AccountStar);
    EXPECT_EQ(p.flow->gameState, GameState::AccountStar);
    // No second TurnGameState call is made: AccountStar moves on to Win by itself within this
    // time.
    p.world.RunFor(1.1);
    EXPECT_EQ(p.flow->gameState, GameState::Win);
    EXPECT_TRUE(eng::Tweens::IsTweeningTarget(PlayPanel::GetInstance()->wildCardBtn->GetTransform()));
    EXPECT_TRUE(WinPanel::GetInstance()->isShowing);

    // In the challenge mode the next challenge level is drawn a second later.
    p.flow->isChallenge = true;
    // With -1 stored beforehand, a value of 60 or more can only come from the draw that this state
    // starts.
    p.flow->randomlevel = -1;
    p.flow->TurnGameState(GameState::AccountMapStar);
    p.world.RunFor(1.1);
    EXPECT_GE(p.flow->randomlevel, 60);

    p.flow->TurnGameState(GameState::Harvest1);
    EXPECT_TRUE(Harvest1Panel::GetInstance()->isShowing);
    p.flow->TurnGameState(GameState::Selecting);
    EXPECT_TRUE(map->isSelecting);
}

// The count belongs to the level lost last, not to each level separately. Losses on 12, 12, 12
// reach the decision at the third; a loss on 13 then sets the count to 1, and going back to 12
// sets it to 1 again.
TEST(LevelEnd, ThreeLossesOfOneLevelDecideTheGiftAndAnotherLevelRestartsTheCount) {
    PlayWorld p;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->_IOSCA22300 = player->_Google_CA_GB_22600 = false;
    // A rewarded video is ready.
    auto ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
    Ctrl::GetInstance()->adManager = ads;
    ads->thereIsNoAds = false;
    // The flag is static, so a value set earlier would otherwise carry over into this test.
    GiftPanel::isSendGift = false;
    auto lose = [&](int level) {
        p.levels->currentLevel = level;
        p.levels->SameLevelLostGift();
    };
    lose(12);
    lose(12);
    EXPECT_EQ(p.levels->sameLevelLoseTime, 2);
    EXPECT_FALSE(GiftPanel::isSendGift);
    lose(12);
    // Whether the gift is sent depends on isCanWatchAd as well, so the result is compared with its
    // answer instead of a fixed true.
    EXPECT_EQ(GiftPanel::isSendGift, Date::GetInstance()->isCanWatchAd());
    lose(13);
    EXPECT_EQ(p.levels->sameLevelLoseTime, 1);
    lose(12);
    EXPECT_EQ(p.levels->sameLevelLoseTime, 1);
    // A level that already gave its gift keeps restarting the count.
    TaskDate::GetInstance()->GiftLevelIndexList.Add(12);
    // The loss before this one was also on level 12, so the count would rise to 2 if the level
    // were not in the list.
    lose(12);
    EXPECT_EQ(p.levels->sameLevelLoseTime, 1);
    TaskDate::GetInstance()->GiftLevelIndexList.Clear();
}

TEST(LevelEnd, ThePackOfferTakesTheUsedBoosterWithTheSmallestStockNotOfferedLastTime) {
    PlayWorld p;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->revokeCount = 4;
    player->wildCardCount = 4;
    player->levelFlurry = {};
    player->levelFlurry.Undo = 1;
    player->levelFlurry.wild = 1;
    // Undo and wild were both used once and both have a stock of 4. With no earlier offer the tie
    // goes to undo; GetIAPProp remembers its pick, so the second call passes undo over and returns
    // wild.
    p.levels->lastIAProp = CropAwardType::none;
    EXPECT_EQ(p.levels->GetIAPProp(), CropAwardType::undo);
    EXPECT_EQ(p.levels->GetIAPProp(), CropAwardType::wild);
    // With no booster used, the choice still goes by stock: undo has 1 but was offered last, so
    // wild with 1 wins over add5 with 3.
    player->levelFlurry = {};
    player->add5Count = 3;
    player->revokeCount = 1;
    player->wildCardCount = 1;
    p.levels->lastIAProp = CropAwardType::undo;
    EXPECT_EQ(p.levels->GetIAPProp(), CropAwardType::wild);

    // Only cohort players past 13 open levels see it.
    EndPropBuyPanel* offer = EndPropBuyPanel::GetInstance();
    player->_IOSCA22300 = player->_Google_CA_GB_22600 = false;
    p.levels->TryShowGameEndIAP(2);
    EXPECT_FALSE(offer->isShowing);
    // The flag alone is not enough, because the number of open levels must also be past 13.
    player->_IOSCA22300 = true;
    p.levels->TryShowGameEndIAP(2);  // 5 open levels
    EXPECT_FALSE(offer->isShowing);
    player->_IOSCA22300 = false;
}

TEST(LevelLoad, AStampPackLevelMarksOnePlainCardAndABoardWithoutOneCarriesNoPack) {
    {
        PlayWorld p;
        // The 2 is the pack level that the marked card then carries in stampPackLevel.
        PlayerInfo::GetInstance()->AlbumData().AddMapStampPack(5, 2);
        p.Deal(TwoCards());
        // Both cards are plain and could take the pack, so a sum of 1 shows that it went to one of
        // them and not to both. Which one is left open.
        int marked = 0;
        for (const auto& c : p.model->tableCard) marked += c->stampPackLevel == 2;
        EXPECT_EQ(marked, 1);
    }
    {
        PlayWorld p;
        PlayerInfo::GetInstance()->AlbumData().AddMapStampPack(5, 2);
        // Both cards are wild cards, so the pack finds no plain card to sit on and every card must
        // keep 0.
        p.Deal(LevelJson({{0, 0, 0, CardType::WildCard}, {1, 300, 0, CardType::WildCard}}, {{3, 4}, {8, 1}}, 2));
        for (const auto& c : p.model->fieldCard) EXPECT_EQ(c->stampPackLevel, 0);
    }
}

TEST(LevelLoad, ChosenBoostersPlayAfterTheDealAndTheFirstDrawFollows) {
    // Each pass picks a single booster in a fresh world. The three use counters are added up, so
    // the check holds whichever booster belongs to slot k, and a total of 1 also rules out a
    // second one playing.
    for (int k = 0; k < 3; ++k) {
        PlayWorld p;
        auto props = eng::GameObject::Create("Props")->AddComponent<PropCtrl>();
        p.levels->isUseDaoJu = {};
        p.levels->isUseDaoJu[static_cast<size_t>(k)] = true;
        p.Deal(TwoCards());
        EXPECT_EQ(props->cardSweeperUses + props->wildFallUses + props->cardSlotUses, 1) << k;
        // An open card exists only if the first draw still came after the booster had played.
        EXPECT_NE(p.Open(), nullptr) << k;
    }
}

TEST(LevelLoad, TheFirstLevelShowsItsTipUntilLevelTwoOpens) {
    PlayWorld p;
    // The marks are indexed from 0, so entry 1 is level 2, and -1 keeps it closed.
    LevelDate::GetInstance()->levelStarMark[1] = -1;
    // Cleared so that the text checked below must come from this deal.
    TipsPanel::GetInstance()->lastTip.clear();
    p.Deal(TwoCards(), 1);
    EXPECT_EQ(TipsPanel::GetInstance()->lastTip, "TipsON");
    // Before level 2 opens the stock buttons stay hidden.
    EXPECT_FALSE(PlayPanel::GetInstance()->functionListShown);
}

TEST(GameFlow, TheThreeStarHuntEntersTheFirstLevelBelowThreeStars) {
    PlayWorld p;
    AddMap();
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < marks.Count(); ++i) marks[i] = 3;
    // Index 6 stands for level 7, which is the number the hunt has to report and enter.
    marks[6] = 1;
    p.flow->NextNoThreeStarLevel();
    EXPECT_TRUE(p.flow->isNoThreeStar);
    EXPECT_EQ(p.flow->noThreeStarLevelIndex, 7);
    EXPECT_EQ(p.levels->currentLevel, 7);
    p.world.RunFor(0.3);
    EXPECT_TRUE(EntrancePanel::GetInstance()->isActiving);
    // Every level with three stars: nothing.
    marks[6] = 3;
    // With nothing left to find, the 7 stored by the first hunt is replaced by -1.
    p.flow->NextNoThreeStarLevel();
    EXPECT_EQ(p.flow->noThreeStarLevelIndex, -1);
}

TEST(TouchInput, APointerDownOnACardsOwnColliderChoosesIt) {
    PlayWorld p;
    p.Deal(TwoCards());
    game::Card* four = p.Card(0);
    // The handler is attached and called directly, so this covers the path through the card's own
    // collider without a screen position. The play takes time, hence the wait until the board has
    // settled.
    auto click = four->GetGameObject()->AddComponent<Click>();
    click->card = four;
    eng::PointerEventData e;
    click->OnPointerDown(e);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled(); }, 5));
    EXPECT_EQ(p.Open()->ID, 0);
}

TEST(BackKey, ATipClosesFirstAndTheEntryDialogClosesUnlessItsBoosterRollRuns) {
    PlayWorld p;
    TipsPanel* tips = TipsPanel::GetInstance();
    tips->isActiving = true;
    PlayPanel::GetInstance()->isActiving = true;  // the tip shows over a level
    p.flow->gameState = GameState::Tips;
    // The back key closes the tip and, because the play panel is active beneath it, returns to
    // Gaming.
    p.flow->BackBtn();
    EXPECT_FALSE(tips->isActiving);
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);

    EntrancePanel* entry = EntrancePanel::GetInstance();
    entry->ENTRANCE_PANEL_ACTIVE(true);
    // While the roll runs, the back key must leave the dialog open; the same key closes it once
    // the flag is off.
    p.flow->isRandomDaoJuing = true;
    p.flow->BackBtn();
    EXPECT_TRUE(entry->isActiving);
    p.flow->isRandomDaoJuing = false;
    // Closing the dialog also drops the chosen boosters, so none is carried into the next entry,
    // and the state goes back to Selecting.
    p.levels->isUseDaoJu = {true, false, false};
    p.flow->BackBtn();
    EXPECT_FALSE(entry->isActiving);
    EXPECT_FALSE(p.levels->isUseDaoJu[0]);
    EXPECT_EQ(p.flow->gameState, GameState::Selecting);
}
