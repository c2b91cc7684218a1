// The wild fall booster: the pick of up cards, where each wild card lands in
// the drawing order and on the board, when its covers appear, and a level
// left while the cards fly.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Tests the booster in stages: the choice of up cards by GetWildUpCard, the sideways offset from
// WildFallOffset, and then the whole fall in a running level. The fall is requested by setting the
// second flag of isUseDaoJu before Enter. The wild cards are then in the table list from the start
// at zero size, fly in, land, get their covers and only after that does play begin. Since the
// table list is in drawing order, the tests find a wild card's under card and up card as its
// neighbours there. The last two tests play wild cards by hand and try the wild card button.
constexpr double kDt = 0.01;
// Four equal entries, to agree with the stock count of 4 that is passed along with them.
const std::vector<std::pair<int, int>> kStock(4, {7, 4});

int WildCount(const Model& m) {
    int n = 0;
    for (const auto& c : m.tableCard)
        if (c && c->type == CardType::WildCard) ++n;
    return n;
}

std::vector<Card*> Wilds(const Model& m) {
    std::vector<Card*> out;
    // A wild card has to be in both the field list and the table list to be returned, so the size
    // checks in the tests also show that the two lists agree.
    for (const auto& c : m.fieldCard)
        if (c && c->type == CardType::WildCard && m.tableCard.Contains(c)) out.push_back(c.Get());
    return out;
}

// Three pairs, each an up card lying on a card of its own rotation.
std::string ThreePairs() {
    return LevelJson({{0, -400, 0, CardType::FixedCard, 2, 1, {1}},
                      {1, -350, 40, CardType::FixedCard, 3, 1},
                      {2, 0, 0, CardType::FixedCard, 4, 1, {3}},
                      {3, 50, 40, CardType::FixedCard, 5, 1},
                      {4, 400, 0, CardType::FixedCard, 6, 1, {5}},
                      {5, 450, 40, CardType::FixedCard, 8, 1}},
                     kStock, 4);
}

}  // namespace

TEST(WildFallPick, KindsComeInOrderWithTheirValuesAndNeverRepeatOrHoldAWild) {
    struct Case {
        const char* name;
        std::vector<C> cards;
        // The sign carries the kind, and the number says more: a positive value is a table index
        // plus one, a negative one is minus the number of cards covered. In the first case card 1
        // lies on card 0 and gives 0 + 1 = 1, card 3 lies on the turned card 2 and gives -1, and
        // card 4 gives 0. Without the plus one, index 0 would look like a free card.
        std::vector<int> signs;  // per pick: 1 first kind, -1 second kind, 0 free
    } cases[] = {
        {"one of each kind",
         {{0, -400, 0, CardType::FixedCard, 2, 1, {1}},
          {1, -350, 40, CardType::FixedCard, 3, 1},
          {2, 0, 0, CardType::FixedCard, 4, 1, {3}, 30},
          {3, 50, 40, CardType::FixedCard, 5, 1},
          {4, 400, 0, CardType::FixedCard, 6, 1}},
         {1, -1, 0}},
        {"other rotations only",
         {{0, -400, 0, CardType::FixedCard, 2, 1, {1}, 20},
          {1, -350, 40, CardType::FixedCard, 3, 1},
          {2, 0, 0, CardType::FixedCard, 4, 1, {3, 4}, 20},
          {3, 50, 40, CardType::FixedCard, 5, 1},
          {4, -30, 40, CardType::FixedCard, 5, 2},
          {5, 400, 0, CardType::FixedCard, 6, 1, {6}, 20},
          {6, 450, 40, CardType::FixedCard, 8, 1}},
         {-1, -1, -1}},
        {"free cards only",
         {{0, -400, 0, CardType::FixedCard, 2, 1},
          {1, 0, 0, CardType::FixedCard, 3, 1},
          {2, 400, 0, CardType::FixedCard, 4, 1},
          {3, 600, 0, CardType::WildCard}},
         {0, 0, 0}},
        {"two non-wild cards", {{0, -400, 0, CardType::FixedCard, 2, 1}, {1, 0, 0, CardType::WildCard}, {2, 400, 0, CardType::FixedCard, 4, 1}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld p;
        p.Deal(LevelJson(c.cards, kStock, 4));
        // One deal serves all twenty picks, so a pick must leave the table as it found it. The
        // seeds vary the random choice, and the order of kinds has to hold for each of them.
        for (int seed = 0; seed < 20; ++seed) {
            p.world.Random().Seed(static_cast<uint64_t>(seed));
            const CardAnimCtrl::WildPick pick = CardAnimCtrl::GetWildUpCard();
            // This has to be fatal, because the loop below uses the pick's index on the expected
            // signs. Wild cards are not picked, so the last case yields two picks instead of
            // three.
            ASSERT_EQ(pick.cards.Count(), static_cast<int>(c.signs.size()));
            // A set drops repeats, so its size falls short of the number of picks if a card was
            // chosen twice.
            std::set<int> ids;
            for (int i = 0; i < pick.cards.Count(); ++i) {
                Card* up = pick.cards[i].Get();
                const int v = pick.values[i];
                EXPECT_NE(up->type, CardType::WildCard);
                ids.insert(up->ID);
                EXPECT_EQ(v > 0 ? 1 : v < 0 ? -1 : 0, c.signs[static_cast<size_t>(i)]) << "pick " << i;
                if (v > 0) {
                    // The covered card of the same rotation, by its table index + 1.
                    Card* under = p.model->tableCard[v - 1].Get();
                    EXPECT_TRUE(up->downCardList.Contains(eng::Ref<Card>(under)));
                    EXPECT_EQ(under->rotate, up->rotate);
                } else if (v < 0) {
                    EXPECT_EQ(-v, up->downCardList.Count());
                    // A card that lies on another comes after it in the drawing order, so it
                    // cannot be the first on the table.
                    EXPECT_NE(up, p.model->tableCard[0].Get());
                }
            }
            EXPECT_EQ(ids.size(), c.signs.size());
        }
    }
}

TEST(WildFallPick, ACardCoveringNothingLiesBesideItsUpCardByItsAngle) {
    struct Case {
        float angle, x, y;
    } cases[] = {{0, 46.2f, 0}, {90, 0, 71.94f}, {180, -46.2f, 0}};
    // At 0 degrees the offset is all along x, at 90 all along y and longer, and at 180 it points
    // the other way along x.
    for (const Case& c : cases) {
        const eng::Vector2 off = CardAnimCtrl::WildFallOffset(c.angle);
        EXPECT_NEAR(off.x, c.x, 1e-3f) << c.angle;
        EXPECT_NEAR(off.y, c.y, 1e-3f) << c.angle;
    }
}

TEST(WildFall, CardsLandUnderTheirUpCardsAndTakePartInCoversOnlyFrom5Point3Seconds) {
    PlayWorld p;
    // The flag must be set before the level is entered, as the wild cards are placed during entry.
    p.levels->isUseDaoJu = {false, true, false};
    ANAManager::GetInstance()->daoJuPlays.Clear();
    ASSERT_TRUE(p.Enter(ThreePairs()));
    // Each wild card lies just above its under card in the drawing order: 0 W 1 2 W 3 4 W 5.
    std::vector<int> order;
    // -1 stands for a wild card, whose own ID does not matter here. Six dealt cards and three wild
    // ones make nine entries.
    for (const auto& c : p.model->tableCard) order.push_back(c->type == CardType::WildCard ? -1 : c->ID);
    EXPECT_EQ(order, (std::vector<int>{0, -1, 1, 2, -1, 3, 4, -1, 5}));
    const std::vector<Card*> wilds = Wilds(*p.model);
    ASSERT_EQ(wilds.size(), 3u);
    for (Card* w : wilds) {
        // Index at - 1 is the card below and at + 1 the card above; the order checked before
        // guarantees that both exist.
        const int at = p.model->tableCard.IndexOf(eng::Ref<Card>(w));
        Card* under = p.model->tableCard[at - 1].Get();
        Card* up = p.model->tableCard[at + 1].Get();
        // The landing point is the midpoint of the two cards, cut towards zero to a whole number.
        // For cards 0 and 1 it is (-400 - 350) / 2 = -375 and (0 + 40) / 2 = 20.
        EXPECT_EQ(w->x, static_cast<int>(std::trunc((up->x + under->x) * 0.5f)));
        EXPECT_EQ(w->y, static_cast<int>(std::trunc((up->y + under->y) * 0.5f)));
        // The state is Covered from the start, although the cover lists stay empty until after the
        // landing.
        EXPECT_EQ(w->tokenFactor, TokenFactor::Covered);
        EXPECT_EQ(w->GetTransform()->LocalScale().x, 0);
    }

    // 2.6 s in all three are in flight, grown large, beside the board centre.
    p.world.RunFor(2.6, kDt);
    // The scale goes from 0 to above 1.5 in flight and is back at 1 on landing, so three readings
    // are enough to follow it.
    for (Card* w : wilds) EXPECT_GT(w->GetTransform()->LocalScale().x, 1.5f);
    p.world.RunFor(2.6, kDt);  // 5.2 s: landed, no covers yet
    for (Card* w : wilds) {
        EXPECT_TRUE(w->upCardList.Empty());
        EXPECT_TRUE(w->downCardList.Empty());
        EXPECT_NEAR(w->GetTransform()->LocalPosition().x, static_cast<float>(w->x), 0.01f);
        EXPECT_NEAR(w->GetTransform()->LocalScale().x, 1, 1e-4f);
    }
    // The booster still counts as in use after landing; the flag falls only once the covers are in
    // place.
    EXPECT_TRUE(p.levels->isUseDaoJu[1]);
    // Now at 5.35 s, just past the moment at which the covers are set.
    p.world.RunFor(0.15, kDt);
    for (Card* w : wilds) {
        const int at = p.model->tableCard.IndexOf(eng::Ref<Card>(w));
        EXPECT_TRUE(w->upCardList.Contains(p.model->tableCard[at + 1]));
        EXPECT_TRUE(w->downCardList.Contains(p.model->tableCard[at - 1]));
    }
    EXPECT_FALSE(p.levels->isUseDaoJu[1]);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming; }, 2, kDt));
    // Each card came in with the prop-in sound and landed with the insert sound.
    const auto& sounds = ANAManager::GetInstance()->daoJuPlays;
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0), 3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2), 3);
}

TEST(WildFall, ARopedUpCardHandsTheWildCardToItsPartnerInOneListAndThePairStaysTogether) {
    // Two lists; the rope ties card 0 (list 0) to card 1 (list 1). Both cards
    // cover nothing, so both are picked and the wild card of 1 goes before 0.
    const std::string c0 = flowtest::CardJson({0, -300, 0, CardType::FixedCard, 2, 1});
    const std::string c1 = flowtest::CardJson({1, 300, 0, CardType::FixedCard, 4, 1});
    // Written out by hand because the case needs a rope entry in Pairs and two separate card lists
    // on the board.
    const std::string json =
        "{\"PanelSetting\":{\"PanelWidth\":0.0},\"GameSetting\":{\"gameModel\":0,\"handCardCount\":4,"
        "\"ballCardCount\":0},\"GameDocuments\":{\"Pairs\":[{\"A\":0,\"B\":1}],\"HandCardList\":[{\"rank\":7,"
        "\"suit\":4},{\"rank\":7,\"suit\":4}],\"BallCardList\":[],\"task\":[],\"Board\":[{\"CardList\":[" +
        c0 + "]},{\"CardList\":[" + c1 + "]}]}}";
    // Several seeds, so that the result does not hang on the order in which the two cards happen
    // to be picked.
    for (int seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        PlayWorld p;
        p.world.Random().Seed(static_cast<uint64_t>(seed));
        p.levels->isUseDaoJu = {false, true, false};
        ASSERT_TRUE(p.Enter(json));
        const std::vector<Card*> wilds = Wilds(*p.model);
        ASSERT_EQ(wilds.size(), 2u);  // only two cards can take one
        for (Card* w : wilds) {
            // Counted over all board lists: a wild card moved to the partner's list must also have
            // left its old one, or it would be found twice.
            int lists = 0;
            for (CardList* list : p.model->board)
                if (list->Contains(eng::Ref<Card>(w))) ++lists;
            EXPECT_EQ(lists, 1);
            ASSERT_LT(w->listID, p.model->board.Count());
            EXPECT_TRUE(p.model->board[w->listID]->Contains(eng::Ref<Card>(w)));
        }
        const int a = p.model->tableCard.IndexOf(eng::Ref<Card>(p.Card(0)));
        const int b = p.model->tableCard.IndexOf(eng::Ref<Card>(p.Card(1)));
        // The two roped cards must stay neighbours in the drawing order, with no wild card between
        // them.
        EXPECT_EQ(std::abs(a - b), 1);
        ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming; }, 10, kDt));
        // Once play has begun, each wild card carries the list number of the card that follows it
        // in the drawing order.
        for (Card* w : wilds) EXPECT_EQ(w->listID, p.model->tableCard[p.model->tableCard.IndexOf(eng::Ref<Card>(w)) + 1]->listID);
    }
}

TEST(WildFall, LeavingMidFallEndsItQuietlyAndTheNextLevelDeals) {
    PlayWorld p;
    p.levels->isUseDaoJu = {false, true, false};
    ASSERT_TRUE(p.Enter(ThreePairs()));
    // After 3 s the cards are still between take-off and landing, so the level is left with the
    // fall unfinished.
    p.world.RunFor(3, kDt);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    StreakBonus* streak = p.levels->streakBonus.Get();
    const int coins = PlayerInfo::GetInstance()->Money();
    const size_t marks = streak ? streak->mark.size() : 0;
    eng::Log::ClearCaptured();
    // This carries the clock to 7 s, beyond the 5.3 s at which covers would have been set and play
    // would have followed.
    p.world.RunFor(4, kDt);
    for (const auto& line : eng::Log::Captured()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    EXPECT_EQ(PlayerInfo::GetInstance()->Money(), coins);
    if (streak) {
        EXPECT_EQ(streak->mark.size(), marks);
    }
    // The abandoned entry must not switch the game to Gaming after the player has left.
    EXPECT_NE(p.flow->gameState, GameState::Gaming);
    // A fall that was cut short cannot be relied on to clear its flag, so it is cleared here; the
    // next deal then has to be free of wild cards.
    p.levels->isUseDaoJu = {false, false, false};
    p.Deal(ThreePairs());
    EXPECT_EQ(WildCount(*p.model), 0);
    EXPECT_EQ(p.model->removeCard.Count(), 1);
}

namespace {

// Two free wild cards and a 7 to open on.
std::string TwoWilds() {
    return LevelJson({{0, -300, 0, CardType::WildCard}, {1, 300, 0, CardType::WildCard}, {2, 0, 0, CardType::FixedCard, 12, 3}},
                     kStock, 4);
}

}  // namespace

TEST(WildCards, AWildPlayedOnAWildTopIsBankedOneSecondLater) {
    PlayWorld p;
    p.Deal(TwoWilds());
    p.TapAndSettle(p.Card(0));
    ASSERT_EQ(p.Open(), p.Card(0));
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Read after the first wild card has been played, so only the second one can change it.
    const int stored = player->WildCardCount();
    p.Tap(p.Card(1));
    EXPECT_TRUE(p.anim->isDoubleWildCarding);
    // The panel takes no input until the card has been banked.
    EXPECT_FALSE(PlayPanel::GetInstance()->interactable);
    p.world.RunFor(0.9, kDt);
    EXPECT_EQ(player->WildCardCount(), stored);
    // 1.1 s after the tap; together with the check at 0.9 s this places the banking around one
    // second.
    p.world.RunFor(0.2, kDt);
    EXPECT_EQ(player->WildCardCount(), stored + 1);
    EXPECT_FALSE(p.anim->isDoubleWildCarding);
    EXPECT_TRUE(PlayPanel::GetInstance()->interactable);
    // The second wild card never becomes the open card: it goes to the store and its object is
    // switched off.
    EXPECT_EQ(p.Open(), p.Card(0));
    EXPECT_FALSE(p.Card(1)->GetGameObject()->ActiveSelf());
}

TEST(WildCards, TheButtonRefusesOnAWildTopWithOnePulseAndTheHintHopsOnlyInPlay) {
    PlayWorld p;
    p.Deal(TwoWilds());
    PlayPanel* hud = PlayPanel::GetInstance();
    eng::Transform* btn = hud->wildCardBtn->GetTransform();
    const float y = btn->LocalPosition().y;
    ANAManager* sounds = ANAManager::GetInstance();

    // A non-wild top in Gaming: the hop rises and comes back.
    int plays = sounds->ctrlPlays;
    p.anim->WildCardTipsAnim();
    EXPECT_EQ(sounds->ctrlPlays, plays + 1);
    // The top of the hop is 120 above the resting place at 0.5 s, and by 1.1 s the button is back.
    p.world.RunFor(0.5, kDt);
    EXPECT_NEAR(btn->LocalPosition().y, y + 120, 1);
    p.world.RunFor(0.6, kDt);
    EXPECT_NEAR(btn->LocalPosition().y, y, 0.01f);
    // Outside Tips and Gaming nothing moves.
    p.flow->gameState = GameState::Pausing;
    plays = sounds->ctrlPlays;
    p.anim->WildCardTipsAnim();
    p.world.RunFor(0.3, kDt);
    EXPECT_EQ(sounds->ctrlPlays, plays);
    EXPECT_NEAR(btn->LocalPosition().y, y, 0.01f);
    p.flow->gameState = GameState::Gaming;

    p.TapAndSettle(p.Card(0));
    ASSERT_EQ(p.Open(), p.Card(0));
    plays = sounds->ctrlPlays;
    p.anim->WildCardTipsAnim();  // on a wild top
    // The hop comes with a sound, so an unchanged count shows that the hint was refused on a wild
    // top.
    EXPECT_EQ(sounds->ctrlPlays, plays);

    hud->WildBtnClick();
    EXPECT_TRUE(p.anim->isWildPropTweening);
    EXPECT_TRUE(hud->isWildTipsing);
    EXPECT_EQ(hud->wildTipsIndex, 2);
    p.world.RunFor(0.1, kDt);
    // The hint is hidden first, so seeing it again proves that the second click brought it back.
    hud->HideWildTips();
    hud->WildBtnClick();  // during the pulse: the hint again, no second pulse
    EXPECT_TRUE(hud->isWildTipsing);
    // The first click's pulse is now 0.32 s old and must be over. A pulse restarted by the second
    // click would be only 0.22 s old.
    p.world.RunFor(0.22, kDt);
    EXPECT_FALSE(p.anim->isWildPropTweening);
    EXPECT_NEAR(btn->LocalScale().x, 1, 1e-3f);
}
