// A gold-pass purchase from the pass panel and from the upsell: the gold look,
// the recount, and the pass back on screen with the registry agreeing.
#include "PassWorld.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/play/map/MapArt.h"

using namespace game;
using passtest::PassWorld;
using DT = eng::DateTime;

TEST(GoldPass, APurchaseShowsTheGoldLookAndLeavesThePassOnScreen) {
    for (bool fromPass : {true, false}) {
        SCOPED_TRACE(fromPass ? "from the pass" : "from the upsell");
        PassWorld w(DT(2025, 3, 20, 10, 0, 0));
        w.Make();
        PlayerInfo* p = w.Player();
        p->PtsCount(15);
        p->PassGrade(3);
        p->IsMissionAwardGot[0] = true;  // 2 free and 3 gold rewards wait
        auto badge = eng::GameObject::Create<eng::RectTransform>("badge", w.ui.hub->GetGameObject());
        w.ui.hub->MissionAwardCountText = badge->AddComponent<eng::Text>();
        auto ui = w.ui.ui;

        PassPanel* pass = PassPanel::Get();
        ASSERT_NE(pass, nullptr);
        pass->PASS_PANEL_ACTIVE(true, false);
        w.world.RunFor(0.5);
        ASSERT_TRUE(pass->IsVisible());
        EXPECT_EQ(pass->IsCanGetMissionAward(), 2);
        if (!fromPass) {
            // The collect-all without the gold pass: the pass's look goes, the upsell comes.
            pass->passPanel->Hide();
            auto upsell = ui->GetPanel<GoldGuidePanel>();
            upsell->goldGuidePanelForm = GoldGuidePanelForm::passPanel;
            upsell->GoldGuidePanelActive(true);
            w.world.RunFor(0.5);
            ASSERT_FALSE(pass->IsVisible());
        } else {
            pass->PurChaseInPassPanel();
        }

        // The store's grant: the flag, then the entry point the flag selects.
        p->IsBuyPass(true);
        if (pass->purchaseGoldInPassPanel)
            pass->BuyBtnClick();
        else
            ui->GetPanel<GoldGuidePanel>()->BtnClick();
        w.world.RunFor(0.5);

        EXPECT_FALSE(pass->buyBtn->ActiveSelf());
        EXPECT_FALSE(pass->NoBuyGoldText->ActiveSelf());
        EXPECT_TRUE(pass->goldBanner->ActiveSelf());
        EXPECT_TRUE(w.ui.hub->goldBanner->ActiveSelf());
        EXPECT_EQ(w.ui.hub->passIcon->sprite.Get(), MapArt::MainPanelAtlas()->GetSprite("GOLD").Get());
        EXPECT_EQ(w.ui.hub->MissionAwardCountText->text, "5");
        EXPECT_FALSE(ui->panelActive[32]);

        auto confirm = ui->GetPanel<PurchaseGoldSucceedPanel>();
        ASSERT_TRUE(confirm->isActiving);
        w.world.Tap(confirm->okBtn->GetGameObject()->Path());
        w.world.RunFor(1);
        EXPECT_TRUE(pass->IsVisible());
        EXPECT_TRUE(ui->panelActive[29]);
        EXPECT_FALSE(ui->panelActive[33]);
        EXPECT_FALSE(ui->IsExist<PurchaseGoldSucceedPanel>());  // gone at its hide end
    }
}
