// What the player record's setters show: the coin text of the map hub, the
// booster buttons of the in-level HUD, the +5 dialog, and the pass values
// held back while a level is played.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/UseAdd5Panel.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using hubtest::HubWorld;

// The panel is published as the UI manager's mainPanel as well as returned, so a test can read
// moneyText after the player record has changed it.
eng::Ref<game::MainPanel> MapHub() {
    auto panel = eng::GameObject::Create("MainPanel")->AddComponent<game::MainPanel>();
    game::MyUIManager::GetInstance()->mainPanel = panel;
    return panel;
}

// Dropping the separators turns "1,234" into 1234. A text without digits makes std::stoi throw,
// which fails the test.
int Shown(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return std::stoi(digits);
}

TEST(PlayerInfoHud, CoinBalanceShowsOnTheMapWithThousandsSeparators) {
    HubWorld w;
    w.Start();
    auto panel = MapHub();
    w.Player()->Money(1234567);
    EXPECT_EQ(panel->moneyText, "1,234,567");
    w.Player()->ChangeMoneyInUI(2000);
    EXPECT_EQ(panel->moneyText, "2,000");
    EXPECT_EQ(w.Get<int>("money"), 1234567);  // shown, not saved
}

TEST(PlayerInfoHud, BoosterButtonShowsItsCountOrItsPrice) {
    HubWorld w;
    w.Start();
    auto* hud = game::PlayPanel::GetInstance();
    hud->wildCardCountImage = eng::GameObject::Create("badge");
    hud->wildCardMoneyImage = eng::GameObject::Create("price");
    w.Player()->WildCardCount(3);
    EXPECT_EQ(hud->wildCardCountText, "3");
    EXPECT_TRUE(hud->wildCardCountImage->ActiveSelf());
    EXPECT_FALSE(hud->wildCardMoneyImage->ActiveSelf());
    // A count of zero swaps the two images: the badge goes off and the price comes on.
    w.Player()->WildCardCount(0);
    EXPECT_FALSE(hud->wildCardCountImage->ActiveSelf());
    EXPECT_TRUE(hud->wildCardMoneyImage->ActiveSelf());
    w.Player()->RevokeCount(5);
    EXPECT_EQ(hud->revokeCountText, "5");
}

TEST(PlayerInfoHud, PlusFiveStockReachesTheDialogOnlyWhenItExists) {
    HubWorld w;
    w.Start();
    auto ui = game::MyUIManager::GetInstance();
    // Setting the stock must not bring the dialog into being; it exists from the useAdd5Panel call
    // on, and the next setter then reaches both the dialog and the HUD.
    w.Player()->Add5Count(4);
    EXPECT_FALSE(ui->IsExist<game::UseAdd5Panel>());
    auto dialog = ui->useAdd5Panel();
    w.Player()->Add5Count(6);
    EXPECT_EQ(dialog->add5CountText, "6");
    EXPECT_EQ(game::PlayPanel::GetInstance()->add5CountText, "6");
}

TEST(PlayerInfoHud, PassPointsAndGradeWaitForTheEndOfTheLevel) {
    HubWorld w;
    w.Start();
    // With this flag set the two setters keep their values in memory. SaveDate writes them even
    // though the flag is still true.
    game::PlayPanel::GetInstance()->isActiving = true;
    w.Player()->PtsCount(20);
    w.Player()->PassGrade(3);
    EXPECT_FALSE(w.Has("ptsCount"));
    EXPECT_FALSE(w.Has("passGrade"));
    w.Hub()->SaveDate();
    EXPECT_EQ(w.Get<int>("ptsCount"), 20);
    EXPECT_EQ(w.Get<int>("passGrade"), 3);
}

TEST(PlayerInfoHud, CoinCountUpRunsFromTheCallersBalanceAndEndsOnTheRealOne) {
    HubWorld w;
    w.Start();
    auto panel = MapHub();
    auto* p = w.Player();
    p->Money(1000);
    // The record holds 1500 at once, while the text starts from the passed 1000 after the 0.5 s
    // delay. One second in, it is therefore between the two.
    p->StartRoutine(p->GetMoney(500, 1000, true, false, true, 0.5f, false));
    w.world.RunFor(0.5);
    EXPECT_EQ(panel->moneyText, "1,000");  // still in the delay
    w.world.RunFor(0.5);
    const int midway = Shown(panel->moneyText);
    EXPECT_GT(midway, 1000);
    EXPECT_LT(midway, 1500);
    // The record is now 1000 + 500 + 200 = 1700. The count-up has to end on that, not on the 1500
    // it was heading for when it started.
    p->AddMoney(200);
    w.world.RunFor(0.6);
    EXPECT_EQ(panel->moneyText, "1,700");
}

}  // namespace
