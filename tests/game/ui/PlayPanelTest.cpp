// The in-level HUD on dealt levels: leaving tears the level down, the
// function list follows the stock, the +5, +3 and wild buttons, the streak bar
// geometry and the wide-screen layout.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/AudioManager.h"
#include "game/shop/ADManager.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/FlowPanels.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Three board cards and a stock of three, one drawn by the deal.
std::string ThreeCards() {
    return LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2},
                      {1, 300, 0, CardType::FixedCard, 9, 1},
                      {2, -300, 0, CardType::FixedCard, 12, 3}},
                     {{3, 4}, {8, 1}, {10, 2}}, 3);
}

// Matching lines are counted, not occurrences: a line that holds the text twice adds one. Callers
// take a count before a step and compare with it afterwards, since the deal may already have
// logged the same text.
size_t CountLog(const PlayWorld& p, const std::string& text) {
    size_t n = 0;
    for (const auto& line : p.world.Logs()) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

// Leaving goes through PLAY_PANEL_ACTIVE(false). The money factor, the music number and the
// dialog's loaded mark are first moved away from their rest values, so the checks after the hide
// can pass only if the hide itself reset them.
TEST(Hud, LeavingTearsTheLevelDownOnceAndFreesTheEntryDialog) {
    PlayWorld p;
    p.Deal(ThreeCards());
    PlayPanel* hud = PlayPanel::GetInstance();
    ASSERT_TRUE(hud->isActiving);
    EXPECT_TRUE(p.flow->isOnPlayPanel);
    TaskDate::GetInstance()->DoubleMoneyTimes(2);
    EntrancePanel::GetInstance()->isLoaded = true;
    AudioManager::bgAudio = 3;
    hud->PLAY_PANEL_ACTIVE(false);
    EXPECT_FALSE(hud->isActiving);
    EXPECT_TRUE(p.model->tableCard.Empty());
    EXPECT_TRUE(p.model->handCardList.Empty());
    EXPECT_EQ(AudioManager::bgAudio, 0);
    EXPECT_EQ(TaskDate::GetInstance()->DoubleMoneyTimes(), 1);
    EXPECT_FALSE(p.flow->isOnPlayPanel);
    EXPECT_FALSE(EntrancePanel::GetInstance()->isLoaded);
    // A second hide (a lose screen's way to the map after a quit) tears nothing down again.
    hud->PLAY_PANEL_ACTIVE(false);
    // Two hides were asked for and one counted: the second call has to stop before the teardown,
    // which would otherwise run on an already emptied table.
    EXPECT_EQ(hud->hideCount, 1);
    EXPECT_EQ(TaskDate::GetInstance()->DoubleMoneyTimes(), 1);
}

// Each row rebuilds the stock, the board and the addition flag, then calls ShowFunctionList and
// expects the flag and the object to agree. An empty stock alone isn't enough for the list: an
// addition in progress or a cleared board keeps it down, while a stock holding just the placed
// wild card counts as used up.
TEST(Hud, TheFunctionListFollowsTheStock) {
    PlayWorld p;
    p.Deal(ThreeCards());
    PlayPanel* hud = PlayPanel::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // No board can hold -7 cards, so the 3 checked after the loop must have been written while the
    // rows ran.
    player->levelFlurry.left_cards_first = -7;
    struct Case {
        const char* name;
        int stock;  // cards kept in the stock
        bool wildTag, adding, boardCleared;
        bool up;
    } cases[] = {
        {"stock empty with cards left", 0, false, false, false, true},
        {"stock empty during an addition", 0, false, true, false, false},
        {"only the placed wild card", 1, true, false, false, true},
        {"one normal card", 1, false, false, false, false},
        {"board cleared", 0, false, false, true, false},
    };
    auto stock = p.model->handCardList;
    auto table = p.model->tableCard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.model->handCardList.Clear();
        for (int i = 0; i < c.stock; ++i) p.model->handCardList.Add(stock[i]);
        // Rows three and four use the same card, stock[0]. The tag is written both ways because a
        // "PropWildCard" left from row three would make the normal card of row four look wild.
        if (c.stock) stock[0]->GetGameObject()->SetTag(c.wildTag ? "PropWildCard" : "Untagged");
        p.model->tableCard = c.boardCleared ? CardList{} : table;
        PropCtrl::GetInstance()->isAddCard = c.adding;
        hud->ShowFunctionList();
        EXPECT_EQ(hud->isShowFunction, c.up);
        EXPECT_EQ(hud->functionList->ActiveSelf(), c.up);
    }
    PropCtrl::GetInstance()->isAddCard = false;
    // The board count of the first showing only.
    EXPECT_EQ(player->levelFlurry.left_cards_first, 3);
    p.model->handCardList = stock;
    p.model->tableCard = table;
}

TEST(Hud, FiveMoreCardsArePaidOrSendThePlayerToTheShop) {
    PlayWorld p;
    p.Deal(ThreeCards());
    PlayPanel* hud = PlayPanel::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    StreakBonus* streak = p.levels->streakBonus.Get();
    player->add5Count = 0;
    player->_IOSCA22300 = player->_Google_CA_GB_22600 = false;
    // With a price of 900 the same click is affordable at 1000 coins and refused at 100. Both
    // cohort flags start off, so the first refusal leads to the shop and not to the pack sale.
    streak->add5Price = 900;
    // Enough coins: five cards are added (the addition pays).
    player->money = 1000;
    // Later checks compare with these starting values, so they don't depend on what the deal has
    // counted or logged.
    const int uses = hud->C, flurry = player->levelFlurry.add5;
    const size_t added = CountLog(p, "PropCtrl::AddCard(5)");
    hud->Add5BtnClick();
    EXPECT_EQ(CountLog(p, "PropCtrl::AddCard(5)"), added + 1);
    EXPECT_EQ(hud->C, uses + 1);
    EXPECT_EQ(player->levelFlurry.add5, flurry + 1);
    EXPECT_LE(p.model->revokeCardStack.Count(), 1);  // the undo history is cut
    // Short of coins: the shop from origin 3, or the pack sale for a cohort.
    player->money = 100;
    // The flag is static and could still be up from earlier, so it is lowered before the click
    // that has to raise it.
    PurchasePanel::isShowing = false;
    hud->Add5BtnClick();
    EXPECT_TRUE(PurchasePanel::isShowing);
    EXPECT_EQ(PurchasePanel::from, 3);
    EXPECT_EQ(hud->C, uses + 1);
    EXPECT_EQ(CountLog(p, "PropCtrl::AddCard(5)"), added + 1);
    player->_IOSCA22300 = true;
    PropSalePanel::Get()->PANEL_ACTIVE_Hide();
    hud->Add5BtnClick();
    EXPECT_TRUE(PropSalePanel::Get()->isShowing);
    EXPECT_EQ(PropSalePanel::Get()->prop, CropAwardType::add5);
    player->_IOSCA22300 = false;
}

TEST(Hud, ALoadedVideoShowsThePlusThreeWhileTheListIsUpAndWildOnWildOnlyHints) {
    PlayWorld p;
    auto ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
    Ctrl::GetInstance()->adManager = ads;
    PlayerInfo::GetInstance()->_IOSCA22300 = PlayerInfo::GetInstance()->_Google_CA_GB_22600 = false;
    PlayerInfo::GetInstance()->Add3Test("");
    p.Deal(ThreeCards());
    PlayPanel* hud = PlayPanel::GetInstance();
    ads->thereIsNoAds = true;
    // An empty stock with cards still on the board is the case that brings the list up, so here
    // the missing video alone keeps the plus-three button hidden.
    p.model->handCardList.Clear();
    hud->ShowFunctionList();
    EXPECT_FALSE(hud->add3BtnShown);
    ads->thereIsNoAds = false;
    // The video arrives while the list is already up: the event alone must show the button,
    // without a second ShowFunctionList.
    ads->CallADBtn.Invoke(true);
    EXPECT_TRUE(hud->add3BtnShown);
    EXPECT_TRUE(hud->add3Btn->ActiveSelf());

    // The open card is wild: hint 2, and nothing is spent.
    p.cards->currentCard->type = CardType::WildCard;
    const int wilds = PlayerInfo::GetInstance()->WildCardCount();
    hud->WildBtnClick();
    EXPECT_TRUE(hud->isWildTipsing);
    EXPECT_EQ(hud->wildTipsKey, "已有wild提示2");
    EXPECT_EQ(p.flow->WildClickTimes, 0);
    EXPECT_EQ(PlayerInfo::GetInstance()->WildCardCount(), wilds);
    // Leaving hides the hint.
    hud->PLAY_PANEL_ACTIVE(false);
    EXPECT_FALSE(hud->isWildTipsing);
}

TEST(Hud, TheStreakBarAndTheWideScreenLayout) {
    PlayWorld p;
    PlayPanel* hud = PlayPanel::GetInstance();
    StreakBonus* streak = p.levels->streakBonus.Get();
    // A wider bar also moves left. From Money to WildCard the background grows by 110 (490 to 600)
    // and its x falls by 55 (-360 to -415), half the growth, which holds the right edge still when
    // the pivot is in the middle.
    struct Row {
        AwardType type;
        float bar, bg, bgX, barX;
    } rows[] = {
        {AwardType::Money, 375, 490, -360, -475},
        {AwardType::HandCard, 430, 548, -387, -503},
        {AwardType::paint, 430, 548, -387, -503},
        {AwardType::WildCard, 480, 600, -415, -535},
    };
    for (const Row& r : rows) {
        streak->curAwardType = r.type;
        hud->SetTaskLength();
        EXPECT_EQ(hud->taskWidth, r.bar);
        EXPECT_EQ(hud->taskBgWidth, r.bg);
        EXPECT_EQ(hud->hitTaskBG->GetTransform()->LocalPosition().x, r.bgX);
        EXPECT_EQ(hud->clickTask->GetTransform()->LocalPosition().x, r.barX);
    }
    eng::Settings::Set("screen.size", "1920x1200");
    // Read before the layout call, because the shift is relative: the button moves left by
    // UIfixLength, and add5Pos must hold the same new x.
    const float add5X = hud->add5Btn->GetTransform()->LocalPosition().x;
    hud->Set10_16Overresolution();
    EXPECT_NEAR(hud->UIfixLength, 46.67f, 0.01f);
    EXPECT_NEAR(hud->add5Btn->GetTransform()->LocalPosition().x, add5X - 46.67f, 0.01f);
    EXPECT_NEAR(hud->add5Pos.x, add5X - 46.67f, 0.01f);
    eng::Settings::Set("screen.size", "1920x1080");
}
