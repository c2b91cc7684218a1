/*
 * Runs one showing of the sale, from its opening to its end by button, purchase or timeout.
 * Add5Sale_PANEL_ACTIVE is the single switch: it follows the sale clock on show, lets go of it on
 * hide, and resets bought for each showing. The clock belongs to MyGameManager, and only
 * BuyBtnClick stops it here.
 */
#include "game/shop/Add5SalePanel.h"

#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"

namespace game {

void Add5SalePanel::Add5Sale_PANEL_ACTIVE(bool b) {
    isActivating = b;
    setPanelActive(uiElement, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (b) {
        bought = false;
        // Dropping an old subscription first keeps two shows in a row from leaving a listener
        // whose handle is lost.
        Unsubscribe();
        timerListener =
            MyGameManager::GetInstance()->Add5SaleTimerEvent.Add(eng::Ref<Add5SalePanel>(this), &Add5SalePanel::UpdateTimer);
        UpdateText();
        if (ps) ps->SetActive(true);
    } else {
        if (ps) ps->SetActive(false);
        Unsubscribe();
    }
}

void Add5SalePanel::Unsubscribe() {
    if (timerListener) MyGameManager::GetInstance()->Add5SaleTimerEvent.Remove(timerListener);
    // Zero means no subscription, so a second call, as when a hidden panel is destroyed, removes
    // nothing.
    timerListener = 0;
}

void Add5SalePanel::OnDestroy() { Unsubscribe(); }

void Add5SalePanel::UpdateTimer(std::string timeLeft) {
    if (timeLeft == "0" && !bought && isActivating) Add5Sale_PANEL_ACTIVE(false);
    if (timer) timer->text = timeLeft + "s";
}

void Add5SalePanel::UpdateText() {
    if (title) title->text = LocalizationManager::GetInstance()->GetValue("add5内购标题");
}

void Add5SalePanel::BuyBtnClick(int index) {
    bought = true;
    if (index >= 0 && index < 3) {
        PlayerInfo* player = PlayerInfo::GetInstance();
        // Index 1 adds 20, so 7 cards become 27. The count is raised before the animation, which
        // is skipped when the picture or the HUD button is missing.
        player->Add5Count(player->Add5Count() + kCounts[static_cast<size_t>(index)]);
        PlayPanel* hud = PlayPanel::GetInstance();
        if (rewards[static_cast<size_t>(index)] && hud->add5Btn)
            ObjAnimCtrl::GetInstance()->PropSaleAnim(rewards[static_cast<size_t>(index)]->GetGameObject(),
                                                    hud->add5Btn->GetTransform()->Position());
    }
    MyGameManager* flow = MyGameManager::GetInstance();
    flow->add5SaleStatus = -1;
    flow->StopAdd5SaleTimerCo();
    PlayPanel::GetInstance()->ShowAdd5SaleBtn(false);
    // A panel already hidden is left alone, because hiding it again would also switch the shared
    // dim layer off.
    if (isActivating) Add5Sale_PANEL_ACTIVE(false);
}

void Add5SalePanel::IsNotNet() { NoAdsPanel::GetInstance()->ShowNoNetToPurchase(); }

void Add5SalePanel::OutAnimComplete() {
    if (auto set = MyUIManager::GetInstance()->setPanel()) set->SET_PANEL_ACTIVE(true);
}

}  // namespace game
