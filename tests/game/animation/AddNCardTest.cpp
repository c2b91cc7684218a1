// Cards entering the stock: an add-N card's deal on its timeline, the tap that
// hurries it, the booster cards rising from below, and the stock layout.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

constexpr double kDt = 0.01;

// A free add-N card of the given rank beside a card nothing fits, on a stock of `stock` cards.
std::string AddNLevel(int rank, int stock = 3) {
    std::vector<std::pair<int, int>> listed(static_cast<size_t>(stock), {7, 4});
    return LevelJson({{0, 0, 0, CardType::AddNCard, rank, 0}, {1, 400, 0, CardType::FixedCard, 12, 3}}, listed,
                     stock);
}

std::string BadgeName(const Card* card) {
    if (!card->addNNumsImage || !card->addNNumsImage->GetGameObject()->ActiveSelf()) return "hidden";
    return card->addNNumsImage->sprite ? card->addNNumsImage->sprite->Name() : "none";
}

// Steps the world until t seconds after `start`, calling f(t) every frame.
template <class F>
void RunTo(PlayWorld& p, double& t, double until, F f, double dt = kDt) {
    while (t < until - 1e-9) {
        p.world.Step(dt);
        t += dt;
        f(t);
    }
}

}  // namespace

TEST(AddNCard, DealsOnItsTimelineOnePulsePerCardAndTheBadgeCountsDown) {
    for (int rank : {1, 4}) {
        SCOPED_TRACE(rank);
        PlayWorld p;
        p.Deal(AddNLevel(rank));
        Card* addN = p.Card(0);
        const int stock0 = p.model->handCardList.Count();
        ASSERT_TRUE(p.cards->RemoveCard(addN, true));
        EXPECT_TRUE(p.anim->isAddCardTweening);
        EXPECT_FALSE(p.anim->isAddCarding);

        std::vector<double> landings;
        std::vector<std::string> badges;
        int pulses = 0, started = 0;
        bool high = false;
        double cleanUp = -1;
        double t = 0;
        int lastCount = stock0;
        RunTo(p, t, 3.5, [&](double now) {
            const float s = addN->GetTransform()->LocalScale().x;
            if (!high && s > 1.55f) ++pulses;
            high = s > 1.55f;
            if (p.anim->isAddHandCardCount > started) {
                started = p.anim->isAddHandCardCount;
                badges.push_back(BadgeName(addN));
            }
            if (p.model->handCardList.Count() > lastCount) {
                lastCount = p.model->handCardList.Count();
                landings.push_back(now);
            }
            if (cleanUp < 0 && !p.anim->isAddCardTweening) cleanUp = now;
        });
        ASSERT_EQ(static_cast<int>(landings.size()), rank);
        for (int k = 0; k < rank; ++k) EXPECT_NEAR(landings[static_cast<size_t>(k)], 0.6 + 0.26 * k + 0.9, 0.03) << k;
        EXPECT_EQ(pulses, rank);
        // The badge shows the cards still to come after the one starting.
        ASSERT_EQ(static_cast<int>(badges.size()), rank);
        EXPECT_EQ(badges.back(), "hidden");
        if (rank == 4) {
            EXPECT_EQ(badges.front(), "特殊玩法-加牌+3");
        }
        EXPECT_NEAR(cleanUp, 0.6 + 0.26 * rank + 0.5, 0.03);
        EXPECT_FALSE(p.anim->isAddCarding);
        // The new cards lie at their stock slots, index 0 on top, the add-N card out of sight.
        for (int i = 0; i < p.model->handCardList.Count(); ++i)
            EXPECT_NEAR(p.model->handCardList[i]->GetTransform()->LocalPosition().x, -15.f * static_cast<float>(i), 0.5f);
        EXPECT_EQ(addN->GetTransform()->Parent(), PlayPanel::GetInstance()->propRemoveField->GetTransform());
        EXPECT_FLOAT_EQ(addN->GetTransform()->LocalScale().x, 1.f);
    }
}

TEST(AddNCard, TheWinWaitsForTheLastLandingAndAFreeWildCardPlaysAfterTheCleanUp) {
    PlayWorld p;
    p.Deal(AddNLevel(4));
    // The other card turns into a free wild card the open card keeps from playing.
    Card* wild = p.Card(1);
    wild->type = CardType::WildCard;
    Card* addN = p.Card(0);
    ASSERT_TRUE(p.cards->RemoveCard(addN, true));
    double t = 0, wildGone = -1, win = -1, lastLanding = -1;
    int count = p.model->handCardList.Count();
    RunTo(p, t, 5, [&](double now) {
        if (p.model->handCardList.Count() > count) {
            count = p.model->handCardList.Count();
            lastLanding = now;
        }
        if (wildGone < 0 && !p.model->tableCard.Contains(eng::Ref<Card>(wild))) wildGone = now;
        if (win < 0 && p.flow->gameState == GameState::Account) win = now;
    });
    EXPECT_NEAR(lastLanding, 0.6 + 0.26 * 3 + 0.9, 0.03);
    EXPECT_GE(wildGone, 0.6 + 0.26 * 4 + 0.5 - 0.03);
    ASSERT_GT(win, 0);
    EXPECT_GT(win, lastLanding);
}

TEST(AddNCard, ATapDuringThePulsesHurriesTheRestAndEveryCardComesAtAnyFrameRate) {
    struct Case {
        double dt;
    } cases[] = {{kDt}, {0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        PlayWorld p;
        p.Deal(AddNLevel(13));
        const int stock0 = p.model->handCardList.Count();
        Card* addN = p.Card(0);
        ASSERT_TRUE(p.cards->RemoveCard(addN, true));
        p.world.RunFor(0.3, kDt);
        ASSERT_EQ(p.anim->addNTimes, 13);
        // A tap off the cards.
        p.world.PointerDown({5, 5});
        p.world.PointerUp({5, 5});
        EXPECT_TRUE(p.anim->isAddCardSpeedUp);
        std::vector<double> starts;
        double t = 0;
        int started = p.anim->isAddHandCardCount;
        RunTo(
            p, t, 4,
            [&](double now) {
                while (p.anim->isAddHandCardCount > started) {
                    ++started;
                    starts.push_back(now);
                }
            },
            c.dt);
        EXPECT_EQ(p.model->handCardList.Count(), stock0 + 13);
        EXPECT_FALSE(p.anim->isAddCarding);
        EXPECT_FALSE(p.anim->isAddCardTweening);
        ASSERT_EQ(starts.size(), 13u);
        if (c.dt == kDt) {
            // T = 0.805 s: the first 0.15 s in, then every 0.05 s while the move runs
            // (t counts from after the tap's two frames).
            EXPECT_NEAR(starts.front() + 2.0 / 60, 0.15, 0.02);
            for (size_t k = 1; k < starts.size(); ++k) EXPECT_NEAR(starts[k] - starts[k - 1], 0.05, 0.015) << k;
            EXPECT_LT(starts.back(), 0.805 + 0.02);
        }
    }
}

TEST(AddNCard, ATapDuringTheVanishChangesNothing) {
    PlayWorld p;
    p.Deal(AddNLevel(2));
    ASSERT_TRUE(p.cards->RemoveCard(p.Card(0), true));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.anim->isAddCardTweenEnding; }, 3, kDt));
    const int count = p.anim->isAddCardCount;
    p.world.PointerDown({5, 5});
    p.world.PointerUp({5, 5});
    EXPECT_FALSE(p.anim->isAddCardSpeedUp);
    EXPECT_EQ(p.anim->isAddCardCount, count);
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isAddCardTweening && !p.anim->isAddCarding; }, 3, kDt));
}

TEST(StockLayout, SlotsUpToTheTwentiethThenOneSpotAndItsExceptions) {
    PlayWorld p;
    p.Deal(AddNLevel(1, 26));
    ASSERT_EQ(p.model->handCardList.Count(), 25);
    auto& stock = p.model->handCardList;
    auto x = [&](int i) { return stock[i]->GetTransform()->LocalPosition().x; };
    for (int i = 0; i < 25; ++i) stock[i]->GetTransform()->SetLocalPosition({100, 0, 0});
    stock[3]->GetGameObject()->SetTag("DontFixHandCard");
    p.anim->HandCardAnim(0.6f);
    p.world.RunFor(0.4, kDt);
    for (int i = 0; i < 25; ++i) {
        if (i == 3) continue;
        EXPECT_FLOAT_EQ(x(i), i < 19 ? -15.f * static_cast<float>(i) : -285.f) << i;
    }
    EXPECT_FLOAT_EQ(x(3), 100.f);
    // Index 0 draws on top: the last stock card is the first sibling.
    EXPECT_LT(stock[24]->GetTransform()->SiblingIndex(), stock[0]->GetTransform()->SiblingIndex());

    // During the win sweep the stock stays as it is.
    stock[5]->GetTransform()->SetLocalPosition({100, 0, 0});
    p.flow->gameState = GameState::Account;
    p.anim->HandCardAnim(0.6f);
    p.world.RunFor(0.4, kDt);
    EXPECT_FLOAT_EQ(x(5), 100.f);
}

TEST(StockAdditions, BoosterCardsRiseInTurnLandTaggedAndDrawsWaitForTheLast) {
    PlayWorld p;
    p.Deal(AddNLevel(1, 1));
    ASSERT_TRUE(p.model->handCardList.Empty());
    PropCtrl::GetInstance()->AddCard(5);
    ASSERT_EQ(p.model->handCardList.Count(), 5);
    EXPECT_TRUE(p.anim->IsAdd5proping);
    // Draws are refused while they rise.
    EXPECT_FALSE(p.cards->RemoveCard(p.model->handCardList[0].Get(), false));
    std::vector<double> risen(5, -1);
    double t = 0;
    RunTo(p, t, 1.2, [&](double now) {
        for (int i = 0; i < 5; ++i)
            if (risen[static_cast<size_t>(i)] < 0 && p.model->handCardList[i]->GetTransform()->LocalPosition().y > -0.01f)
                risen[static_cast<size_t>(i)] = now;
    });
    for (const auto& c : p.model->handCardList) EXPECT_EQ(c->GetGameObject()->Tag(), "Card");
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(risen[static_cast<size_t>(i)], 0.9 - 0.15 * i, 0.03) << i;
    EXPECT_FALSE(p.anim->IsAdd5proping);
    for (const auto& c : p.model->handCardList) EXPECT_NEAR(c->GetTransform()->LocalPosition().y, 0.f, 0.01f);
    EXPECT_TRUE(p.cards->RemoveCard(p.model->handCardList[0].Get(), false));
}

TEST(AddNCardDraw, WhileTheFirstNewCardFliesTheAddNCardPulsesAtTheCentreOverTheBoard) {
    PlayWorld p;
    p.Deal(AddNLevel(3));
    ASSERT_TRUE(p.cards->RemoveCard(p.Card(0), true));
    // The first card flies from 0.6 s, the second from 0.86 s.
    p.world.RunFor(0.8, kDt);
    const std::string dump = p.world.Render().Dump();
    if (const char* show = std::getenv("QB_SHOW_DUMP"); show && *show) std::cout << dump;
    // The add-N card draws above the board at the centre with "+2" (two still to come).
    const size_t badge = dump.find("addNNumsImage SpriteRenderer sprite=特殊玩法-加牌+2");
    ASSERT_NE(badge, std::string::npos) << dump;
    // Drawn after every board card.
    EXPECT_GT(badge, dump.rfind("PlayScreen/board/"));
    // The first new card flies between the centre and the stock, drawn after the board.
    int flying = 0;
    for (const auto& c : p.model->fieldCard) {
        if (!c || c->tokenFactor != TokenFactor::Stock || p.model->handCardList.Contains(c)) continue;
        ++flying;
        const eng::Vector3 at = c->GetTransform()->Position();
        const eng::Vector3 stock = PlayPanel::GetInstance()->handCardField->GetTransform()->Position();
        EXPECT_LT(at.x, 0.f);
        EXPECT_GT(at.x, stock.x);
        EXPECT_EQ(c->cardBg->sortingOrder, 3);
    }
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(p.Card(0)->cardBg->sortingOrder, 3);
    const eng::Vector3 centre = p.Card(0)->GetTransform()->Position();
    EXPECT_NEAR(centre.x, 0.f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.f, 1e-3f);
}
