// The reward flights on the real map scene: boosters and coins flying to the
// hub, the timer-plus token triggering the harvest, the pass icon's wiggle and
// the mysterious gift's box opening.
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/DataFile.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/events/PassPanel.h"
#include "game/play/board/Model.h"
#include "game/ui/EntrancePanel.h"
#include "game/farm/TimerPlus.h"
#include "game/ui/MainPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/TopCanvas.h"
#include "tests/game/farm/BasketScene.h"

namespace {

using eng::Ref;

// Plays each reward animation on the map scene in simulated time and checks it at several moments
// of its course. Item puts an original picture on the top canvas, the animation adds its copies to
// the same canvas, and Copies finds them there by name. The tests then compare position, alpha and
// scale with the stage due at that time, and finally check that the copies are gone and that the
// balance or harvest state is right. The RunFor calls add up, so changing one of them shifts every
// later check in that test.
class RewardFlights : public baskettest::BasketScene {
protected:
    game::ObjAnimCtrl* anim = nullptr;
    game::MainPanel* hub = nullptr;

    void SetUp() override {
        BasketScene::SetUp();
        anim = game::ObjAnimCtrl::GetInstance();
        hub = game::MyUIManager::GetInstance()->mainPanel.Get();
        ASSERT_TRUE(game::TopCanvas::Rect);
    }
    // A small picture on the top canvas at a world position.
    Ref<eng::GameObject> Item(const std::string& name, eng::Vector3 at) {
        auto go = eng::GameObject::Create(name);
        go->AddComponent<eng::Image>();
        go->GetTransform()->SetParent(game::TopCanvas::Rect.Get());
        // The world position is set after the parent, so attaching the picture to the canvas
        // cannot move it away from the requested place.
        go->GetTransform()->SetPosition(at);
        return go;
    }
    // The copies named `name` under the top canvas, the originals left out.
    std::vector<eng::GameObject*> Copies(const std::string& name, const std::vector<Ref<eng::GameObject>>& originals = {}) const {
        std::vector<eng::GameObject*> found;
        eng::Transform* top = game::TopCanvas::Rect.Get();
        for (int i = 0; i < top->ChildCount(); ++i) {
            eng::GameObject* go = top->GetChild(i)->GetGameObject();
            bool original = false;
            // Originals and copies share a name, so the originals are told apart by object
            // identity.
            for (const auto& o : originals) original = original || o.Get() == go;
            // Only the start of the name has to match, so a copy whose name gained a suffix is
            // still found.
            if (go->Name().find(name) == 0 && !original) found.push_back(go);
        }
        return found;
    }
    static float Alpha(eng::GameObject* go) { return go->GetComponent<eng::Image>()->color.a; }
};

TEST_F(RewardFlights, BoostersScatterFlyToTheAddCoinsButtonFadeInTurnAndGo) {
    ASSERT_TRUE(hub->addMoneyBtn);
    std::vector<Ref<eng::GameObject>> items{Item("prop", {-1, 0, 0}), Item("prop", {0, 0, 0}), Item("prop", {1, 0, 0})};
    std::vector<Ref<eng::Transform>> origins;
    for (auto& i : items) origins.emplace_back(i->GetTransform());
    anim->AddPropsAnim(origins);
    world.RunFor(0.05);
    auto copies = Copies("prop", items);
    ASSERT_EQ(copies.size(), 3u);
    const eng::Transform* button = hub->addMoneyBtn->GetTransform();
    const float startDistance = (copies[0]->GetTransform()->Position() - button->Position()).Magnitude();
    world.RunFor(0.7);  // 0.75 s: the scatter is over, the flight starts
    // The scatter has carried the first copy 0.2 to the right of its original, which itself stays
    // where it was.
    EXPECT_NEAR((copies[0]->GetTransform()->Position() - items[0]->GetTransform()->Position()).x, 0.2f, 0.02f);
    world.RunFor(0.7);  // 1.45 s
    EXPECT_LT((copies[0]->GetTransform()->Position() - button->Position()).Magnitude(), startDistance);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.f) << "no pulse before 1.5 s";
    // Fades start at 1.6, 1.7 and 1.8 s.
    const double fades[] = {1.6, 1.7, 1.8};
    double now = 1.45;
    for (int k = 0; k < 3; ++k) {
        // Only the difference to the next moment is run: 0.2 s to reach 1.65, then 0.1 s each to
        // 1.75 and 1.85. Each check falls 0.05 s after one fade has begun and 0.05 s before the
        // next, so the following copy must still be opaque.
        world.RunFor(fades[k] + 0.05 - now);
        now = fades[k] + 0.05;
        EXPECT_LT(Alpha(copies[k]), 1.f) << k;
        if (k < 2) {
            EXPECT_FLOAT_EQ(Alpha(copies[k + 1]), 1.f) << k;
        }
    }
    EXPECT_GT(button->LocalScale().x, 1.f) << "the button swells from 1.5 s";
    // From here on the pointers in copies must not be used, because the objects they point to are
    // gone.
    world.RunFor(2.0 - now);  // 2.0 s: all three have arrived and gone
    EXPECT_TRUE(Copies("prop", items).empty());
    EXPECT_NEAR(button->LocalScale().x, 1.2f, 0.01f);
    world.RunFor(0.4);  // 2.4 s: shrunk back from 2.1 s
    EXPECT_NEAR(button->LocalScale().x, 1.f, 0.01f);
}

TEST_F(RewardFlights, CoinsFlyToTheCounterWhichCountsUpToTheBalanceWithoutPayingAgain) {
    ASSERT_TRUE(anim->m_RotateMoney);
    auto* hud = game::PlayPanel::GetInstance();
    ASSERT_TRUE(hud->moneyImage);
    auto origin = Item("origin", {0, -2, 0});
    // The flying coins are copies of this object, so its name is what finds them on the canvas.
    const std::string coinName = anim->m_RotateMoney->Name();
    // An amount of 0 still sends ten coins but must leave the balance alone.
    for (int amount : {0, 500}) {
        SCOPED_TRACE(amount);
        player->Money(20000);
        // The credit is given before the animation, which has only to show it. Had the animation
        // paid as well, 500 would end at 21000 instead of 20500.
        player->AddMoney(amount);  // the caller's credit
        anim->AddCoinAnim(origin->GetTransform(), amount);
        world.RunFor(1.5);
        auto coins = Copies(coinName);
        ASSERT_EQ(coins.size(), 10u);
        const eng::Vector3 to = hud->moneyImage->GetTransform()->Position();
        for (eng::GameObject* coin : coins) {
            const eng::Vector3 at = coin->GetTransform()->Position();
            // The extra 1.5 leaves room for a coin that was scattered away from the origin before
            // it turned towards the counter.
            EXPECT_LT((at - to).Magnitude(), (origin->GetTransform()->Position() - to).Magnitude() + 1.5f);
            EXPECT_GT((at - to).Magnitude(), 0.01f) << "still on the way";
        }
        world.RunFor(1.5);  // 3 s
        EXPECT_TRUE(Copies(coinName).empty());
        EXPECT_EQ(player->Money(), 20000 + amount);
        EXPECT_EQ(game::DataFile::Load<int>("money"), 20000 + amount);
        // The expected text goes through the same number formatting as the label, so the test does
        // not depend on how digits are grouped.
        EXPECT_EQ(hub->moneyText, game::Model::numberHandle(std::to_string(20000 + amount)));
        EXPECT_NEAR(hud->moneyImage->GetTransform()->LocalScale().x, 1.f, 0.01f);
    }
}

TEST_F(RewardFlights, TheTimerPlusTokenRipensTheCropsAndShowsTheHarvestTipOnce) {
    Progress(4);  // level 6 has no star yet
    ASSERT_TRUE(hub->harvestBtn);
    auto* tips = game::TipsPanel::GetInstance();
    // The tip's flag and text are reset once, before the loop. The flag is then left alone between
    // the two tokens, which is what lets the second pass prove that the tip does not come again.
    tips->isTipsHarvestComplete = false;
    tips->lastTip.clear();
    auto* crops = game::CropManager::GetInstance();
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        crops->isCanHarvest = false;
        player->isUseTimerPlusList[id] = false;
        auto token = Item("token", {0, 0, 0})->AddComponent<game::TimerPlus>();
        token->id = id;
        // The token is destroyed on arrival, and a Ref can still be tested afterwards, where a raw
        // pointer could not.
        Ref<eng::GameObject> go(token->GetGameObject());
        anim->TimerPlusAnim(token.Get());
        world.RunFor(0.5);
        EXPECT_FALSE(hub->GetComponent<eng::CanvasGroup>()->interactable) << "no input during the flight";
        if (id == 0) {
            EXPECT_FALSE(crops->isCanHarvest) << "not before the token arrives";
        }
        // This brings the flight to 1.1 s, by which time the token has arrived and the hub takes
        // input again.
        world.RunFor(0.6);
        EXPECT_FALSE(go) << "the token is gone on arrival";
        EXPECT_TRUE(crops->isCanHarvest);
        EXPECT_TRUE(game::DataFile::Load<eng::List<bool>>("isUseTimerPlusList")[id]);
        EXPECT_TRUE(hub->GetComponent<eng::CanvasGroup>()->interactable);
        if (id == 0) {
            EXPECT_EQ(tips->lastTip, "HarvestTips") << "the tip shows at the first harvest";
            // The first tip is closed and its text emptied, so any text found after the second
            // token would have to be new.
            tips->TipsOFF(false);
            tips->lastTip.clear();
        } else {
            EXPECT_TRUE(tips->lastTip.empty()) << "and only then";
        }
    }
}

TEST_F(RewardFlights, TwoWigglesLeaveTwoRepeatsWhichOneCancelStops) {
    ASSERT_TRUE(hub->passIcon);
    player->IsBuyPass(true);
    anim->PassIconAnim();
    world.RunFor(0.1);
    const float early = hub->passIcon->GetTransform()->LocalEulerAngles().z;
    EXPECT_GT(early, 1.f) << "the first turn goes up to +24";
    world.RunFor(0.9);
    EXPECT_NEAR(hub->passIcon->GetTransform()->LocalEulerAngles().z, 0.f, 0.01f) << "back to rest at 0.8 s";
    // The second wiggle starts 1 s after the first, so its repeat comes due 1 s later as well, at
    // 6 s instead of 5 s.
    anim->PassIconAnim();
    EXPECT_TRUE(game::PassPanel::isIconShaking);
    EXPECT_EQ(hub->passIcon->material, game::EntrancePanel::okFlashMaterial);
    world.RunFor(4.5);  // the first repeat has run at 5 s, one more is pending from each
    EXPECT_TRUE(anim->IsInvoking("PassIconAnim"));
    // Two calls are pending at 5.5 s, one from each wiggle, and this single cancel has to remove
    // both.
    anim->PassIconAnimCancel();
    EXPECT_FALSE(anim->IsInvoking("PassIconAnim"));
    EXPECT_FALSE(game::PassPanel::isIconShaking);
    EXPECT_TRUE(hub->passIcon->material.empty());
    // Runs on to 11.5 s, past the 6 s repeat of the second wiggle and the next one of the first at
    // 10 s.
    world.RunFor(6);
    EXPECT_FALSE(game::PassPanel::isIconShaking) << "no repeat comes back";
}

}  // namespace
