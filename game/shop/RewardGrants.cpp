// The grant of each rewarded-video kind, paid by ADManager::ADFinishCallBack.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Ctrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/events/SignInPanel.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/CollectPanel.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/PropCtrl.h"
#include "game/services/FaceBookPanel.h"
#include "game/shop/ADManager.h"
#include "game/shop/ADPanel.h"
#include "game/ui/GetPropPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/WinPanel.h"
#include "game/ui/PlayPanel.h"

namespace game {
namespace {
// The panel that pays a kind's grant; a missing panel is logged and pays nothing.
template <class P>
void OnPanel(const char* name, void (P::*grant)()) {
    // P is deduced from the member pointer, so the type that is searched for and the type the
    // grant is called on cannot drift apart.
    if (auto panel = eng::GameObject::FindObjectOfType<P>(true)) {
        (panel.Get()->*grant)();
        return;
    }
    eng::Log::Warning(std::string("reward video grant: no ") + name);
}
}  // namespace

// Picks one grant per call. Twelve of the fifteen kinds go through OnPanel, which finds the panel
// at grant time. There is no default case, so a new enum member pays nothing until it gets a case
// here, and a compiler's switch warning can point it out.
void ADManager::GrantReward(RewardVideoType type) {
    using T = RewardVideoType;
    switch (type) {
        case T::free_coins: OnPanel("Multi_FuncPanel", &Multi_FuncPanel::WatchAward); break;
        case T::add3_button: GrantAdd3(); break;
        case T::free_gift: OnPanel("GiftPanel", &GiftPanel::GetGiftAfterAD); break;
        case T::ticket_discount: OnPanel("ADPanel", &ADPanel::OpenDiscount); break;
        case T::multiple_reward: WinPanel::GetInstance()->DoubleMoney(); break;
        case T::harvest_speedup: OnPanel("Harvest2Panel", &Harvest2Panel::HarvestSpeedUp); break;
        case T::mysterious_gift:
            // Spelled out instead of using OnPanel, because a flag has to be set before the call:
            // isWatchAD is already true while CollectBtnClick runs.
            if (auto panel = eng::GameObject::FindObjectOfType<MysteriousGiftPanel>(true)) {
                panel->isWatchAD = true;
                panel->CollectBtnClick();
            } else {
                eng::Log::Warning("reward video grant: no MysteriousGiftPanel");
            }
            break;
        case T::addcard_dlg: OnPanel("GetPropPanel", &GetPropPanel::GetPropAfterAD); break;
        case T::checking_dlg: OnPanel("SignInPanel", &SignInPanel::GetDoubleCollect); break;
        case T::moreDlg: OnPanel("MoreDlgPanel", &MoreDlgPanel::GetDlg); break;
        case T::more_pick_btn: OnPanel("CollectPanel", &CollectPanel::OneMorePick); break;
        case T::download_data: OnPanel("FaceBookPanel", &FaceBookPanel::SureDownLoadData); break;
        case T::powerups: OnPanel("EntrancePanel", &EntrancePanel::RandomRewardByAD); break;
        // Two kinds end in a WatchAward: this one is the shop's own, while free_coins calls the
        // hub's.
        case T::store_page: OnPanel("PurchasePanel", &PurchasePanel::WatchAward); break;
        case T::barn: OnPanel("BarnPanel", &BarnPanel::GetCoin_AD); break;
        case T::none: break;
    }
}

// The level statistic counts grants, not cards: two grants call AddCard(3) twice and raise
// levelFlurry.add3 by 2.
void ADManager::GrantAdd3() {
    PropCtrl::GetInstance()->AddCard(3);
    auto* hud = PlayPanel::GetInstance();
    hud->ShowFunctionList();
    // Cleared after ShowFunctionList, so false is what stands at the end, whatever that call left
    // in the flag.
    hud->isShowFunction = false;
    // The model and, below, the manager may be absent; only their own step is then skipped.
    if (auto model = Ctrl::GetInstance()->model) model->ClearRemoveCard();
    hud->A += 1;
    PlayerInfo::GetInstance()->levelFlurry.add3 += 1;
    if (auto manager = Ctrl::GetInstance()->MyGameManager) manager->add3Used = true;
}

void ADManager::ShowAdd3Btn() {
    auto* hud = PlayPanel::GetInstance();
    auto manager = Ctrl::GetInstance()->MyGameManager;
    // Without a manager the condition is false, so the button is hidden rather than left as it
    // was.
    if (hud->add3Btn) hud->add3Btn->SetActive(manager && manager->ShouldShowAdd3RewardBtn());
}

}  // namespace game
