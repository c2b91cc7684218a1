#include "game/farm/BarnUpgradePanel.h"
#include "game/shop/IAPLearn.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/containers/List.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/services/AdjustManager.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/farm/HarvestUpgradePanel.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/events/PiggyBankPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallBuyPanel.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/PassPanel.h"
#include "game/farm/Basket.h"
#include "game/farm/CMintroducePanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/Harvest2Panel.h"
#include "game/farm/HarvestUpgradePanel.h"
#include "game/farm/StarLog.h"
#include "game/shop/Add5SalePanel.h"
#include "game/shop/EndPropBuyPanel.h"
#include "game/shop/PropSalePanel.h"

namespace game {

namespace {

// One row of the product list: the event name, whether the event goes before
// the grant, and the grant (false: its offer could not be made, so the
// purchase stays with the store).
struct Row {
    const char* suffix;
    const char* event;
    bool eventFirst;
    bool (*grant)();
};

template <void (PurchasePanel::*G)()>
bool Shop() {
    PurchasePanel* shop = PurchasePanel::GetInstance();
    if (!shop) return false;
    (shop->*G)();
    return true;
}

bool FirstPur() {
    auto offer = MyUIManager::GetInstance()->GetPanel<FirstPurPanel>();
    if (!offer) return false;
    offer->BuyBtnClick();
    return true;
}

bool Sale() {
    auto sale = MyUIManager::GetInstance()->fiftyEightySalePanel();
    if (!sale) return false;
    sale->BuyBtnClick();
    return true;
}

// A bought piggy bank: the offer's grant, on the registry's panel.
bool Piggy() {
    auto offer = MyUIManager::GetInstance()->GetPanel<PiggyBankPanel>();
    if (!offer) return false;
    offer->Buy();
    return true;
}

enum class Booster { Add5, Undo, Wild, Sweeper, WildFall, Slot };

void AddCount(Booster kind, int count) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    switch (kind) {
        case Booster::Add5: p->Add5Count(p->Add5Count() + count); break;
        case Booster::Undo: p->RevokeCount(p->RevokeCount() + count); break;
        case Booster::Wild: p->WildCardCount(p->WildCardCount() + count); break;
        case Booster::Sweeper: p->CardSweeperCount(p->CardSweeperCount() + count); break;
        case Booster::WildFall: p->WildFallCount(p->WildFallCount() + count); break;
        case Booster::Slot: p->CardSlotCount(p->CardSlotCount() + count); break;
    }
}

// The in-level HUD button a bought pack flies to.
eng::Vector3 HudTarget(Booster kind) {
    PlayPanel* hud = PlayPanel::GetInstance();
    eng::Ref<eng::GameObject> button = kind == Booster::Add5 ? hud->add5Btn
                                       : kind == Booster::Undo ? hud->revokeBtn
                                                               : hud->wildCardBtn;
    return button ? button->GetTransform()->Position() : eng::Vector3{};
}

// A booster pack: the count is added at the call whichever panel shows it.
// +5, undo and wild fly from the visible sale (in-level first, then the end
// offer); an unseen +5 pack goes through the +5 sale's grant, an unseen undo or
// wild pack is only counted. The pre-level boosters fly from the end offer.
bool Pack(Booster kind, int index, int count) {
    if (kind == Booster::Sweeper || kind == Booster::WildFall || kind == Booster::Slot) {
        AddCount(kind, count);
        EndPropBuyPanel::GetInstance()->BuySucceed(index);
        return true;
    }
    if (PropSalePanel* sale = PropSalePanel::Existing(); sale && sale->IsShow()) {
        AddCount(kind, count);
        sale->BuySucceed(index, HudTarget(kind));
    } else if (EndPropBuyPanel* end = EndPropBuyPanel::Existing(); end && end->IsShow()) {
        AddCount(kind, count);
        end->BuySucceed(index);
    } else if (kind == Booster::Add5) {
        auto sale5 = MyUIManager::GetInstance()->GetPanel<Add5SalePanel>();
        if (!sale5) {
            AddCount(kind, count);
            return true;
        }
        sale5->BuyBtnClick(index);
    } else {
        AddCount(kind, count);
    }
    return true;
}

// The gold pass: owned from now, and the confirmation through the screen the purchase started from.
bool GoldPass() {
    PlayerInfo::GetInstance()->IsBuyPass(true);
    auto ui = MyUIManager::GetInstance();
    auto pass = ui->passPanel();
    if (pass && pass->purchaseGoldInPassPanel) {
        pass->BuyBtnClick();
    } else if (auto guide = ui->goldGuidePanel()) {
        guide->BtnClick();
    }
    return true;
}

// The harvest upgrade: owned from now; a new purchase hides its offer and
// plays the hub button's upgrade, a restore restyles the button at once.
bool HarvestUpgrade() {
    HarvestUpgradePanel::GrantUpgrade(IAPLearn::isRepeatedDelivery);
    return true;
}

// A barn capacity offer: the capacity grows and the compensation follows.
bool BarnCapacity(int plus) {
    BarnUpgradePanel* offer = BarnUpgradePanel::GetInstance();
    if (!offer) return false;
    if (plus == 3) offer->Buy3BtnClick(true);
    else offer->Buy6BtnClick(true);
    return true;
}

// The bigger basket: owned from now and the hub's offer goes. A new purchase
// plays the offer's upgrade. A restore updates the crop master's screens, and
// raises the current basket only when the upgrade was not owned yet (a
// restore onto a fresh install), so repeated restores do not keep raising it.
bool CollectUpgrade() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const bool owned = player->IsCollectUpgrade();
    player->IsCollectUpgrade(true);
    auto ui = MyUIManager::GetInstance();
    if (ui->mainPanel) ui->mainPanel->ShowCollectUpgradeSaleBtn(false);
    if (!IAPLearn::isRepeatedDelivery) {
        if (auto offer = ui->GetPanel<CollectUpgradePanel>()) offer->BuySucceed();
        return true;
    }
    if (ui->IsExist<CMintroducePanel>())
        if (auto intro = ui->GetPanel<CMintroducePanel>()) intro->Upgrade();
    if (Basket* basket = CropMasterCtrl::currentBasket.Get()) {
        if (basket->basketType > 0 && !owned) basket->ChangeBasketType(basket->basketType + 1);
        basket->InitBasketInfo(CropManager::HarvestLevel(player->GetLastestBasketIndex() + 1));
        if (StarLog* log = CropMasterCtrl::starLog.Get()) log->ChangeBasketType(basket->basketType);
    }
    return true;
}

// A jigsaw pack: the offer grants it on the saved jigsaw state, so it needs
// no panel (the panel lives in a bundle that may not be loaded), and plays the
// flights only when the offer is shown.
bool JigsawPack(int index) { return JigsawRecallBuyPanel::Buy(index); }

const Row kRows[IAPLearn::kProductCount] = {
    {"pack2", "iap_pack2", false, Shop<&PurchasePanel::Big1PurchaseBtnClick>},
    {"pack7", "iap_pack7", false, Shop<&PurchasePanel::Big2PurchaseBtnClick>},
    {"pack16", "iap_pack16", false, Shop<&PurchasePanel::Big3PurchaseBtnClick>},
    {"pack36", "iap_pack36", false, Shop<&PurchasePanel::Big4PurchaseBtnClick>},
    {"pack60", "iap_pack60", false, Shop<&PurchasePanel::Big5PurchaseBtnClick>},
    {"pack100", "iap_pack100", false, Shop<&PurchasePanel::Big6PurchaseBtnClick>},
    {"coin2", "iap_coin2", false, Shop<&PurchasePanel::Small1PurchaseBtnClick>},
    {"coin6", "iap_coin6", true, Shop<&PurchasePanel::Small2PurchaseBtnClick>},
    {"coin10", "iap_coin10", true, Shop<&PurchasePanel::Small3PurchaseBtnClick>},
    {"coin23", "iap_coin23", false, Shop<&PurchasePanel::Small4PurchaseBtnClick>},
    {"coin40", "iap_coin40", false, Shop<&PurchasePanel::Small5PurchaseBtnClick>},
    {"coin80", "iap_coin80", false, Shop<&PurchasePanel::Small6PurchaseBtnClick>},
    {"firstpurchase3", "iap_firstpurchasenew", false, FirstPur},
    {"goldpass", "iap_goldpass", true, GoldPass},
    {"fiftyfiftysale", "iap_fiftyfiftysale", true, Sale},
    {"barn3more", "iap_barn3more", false, [] { return BarnCapacity(3); }},
    {"barn6more", "iap_barn6more", false, [] { return BarnCapacity(6); }},
    {"goldpassnew3", "iap_goldpass", true, GoldPass},
    {"goldpassnew5", "iap_goldpass", true, GoldPass},
    {"add5card1", "iap_firstpurchasenew", false, [] { return Pack(Booster::Add5, 0, 5); }},
    {"add5card4", "iap_goldpass", false, [] { return Pack(Booster::Add5, 1, 20); }},
    {"add5card5", "iap_barn3more", false, [] { return Pack(Booster::Add5, 2, 30); }},
    {"downtown_grocery", "iap_coin10", false, HarvestUpgrade},
    {"undo_pack1", "iap_firstpurchasenew", false, [] { return Pack(Booster::Undo, 0, 25); }},
    {"undo_pack4", "iap_goldpass", false, [] { return Pack(Booster::Undo, 1, 100); }},
    {"undo_pack5", "iap_barn3more", false, [] { return Pack(Booster::Undo, 2, 150); }},
    {"wild_pack1", "iap_firstpurchasenew", false, [] { return Pack(Booster::Wild, 0, 3); }},
    {"wild_pack4", "iap_goldpass", false, [] { return Pack(Booster::Wild, 1, 12); }},
    {"wild_pack5", "iap_barn3more", false, [] { return Pack(Booster::Wild, 2, 18); }},
    {"cardsweeper_pack1", "iap_firstpurchasenew", false, [] { return Pack(Booster::Sweeper, 0, 2); }},
    {"cardsweeper_pack4", "iap_goldpass", false, [] { return Pack(Booster::Sweeper, 1, 8); }},
    {"cardsweeper_pack5", "iap_barn3more", false, [] { return Pack(Booster::Sweeper, 2, 14); }},
    {"wildfall_pack1", "iap_firstpurchasenew", false, [] { return Pack(Booster::WildFall, 0, 2); }},
    {"wildfall_pack4", "iap_goldpass", false, [] { return Pack(Booster::WildFall, 1, 8); }},
    {"wildfall_pack5", "iap_barn3more", false, [] { return Pack(Booster::WildFall, 2, 14); }},
    {"cardslot_pack1", "iap_firstpurchasenew", false, [] { return Pack(Booster::Slot, 0, 1); }},
    {"cardslot_pack4", "iap_goldpass", false, [] { return Pack(Booster::Slot, 1, 4); }},
    {"cardslot_pack5", "iap_barn3more", false, [] { return Pack(Booster::Slot, 2, 8); }},
    {"mega_basket", "iap_coin10", false, CollectUpgrade},
    {"piggybank3", "2.99", false, Piggy},
    {"piggybank5", "iap_barn3more", false, Piggy},
    {"piggybank10", "iap_coin10", false, Piggy},
    {"piggybank14", "13.99", false, Piggy},
    {"piggybank17", "16.99", false, Piggy},
    {"piggybank20", "19.99", false, Piggy},
    {"piggybank25", "24.99", false, Piggy},
    {"jigsawrecall2", "iap_coin2", false, [] { return JigsawPack(0); }},
    {"jigsawrecall5", "iap_barn3more", false, [] { return JigsawPack(1); }},
    {"jigsawrecall10", "iap_coin10", false, [] { return JigsawPack(2); }},
};

constexpr int kGoldPass = 14;

eng::List<std::string> Ledger() { return DataFile::Load<eng::List<std::string>>(IAPLearn::kLedgerKey, {}); }

}  // namespace

const std::vector<std::string>& IAPLearn::kProductIDConsumableArray() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const Row& r : kRows) out.push_back(std::string(kPrefix) + r.suffix);
        return out;
    }();
    return ids;
}

std::string IAPLearn::ProductId(int position) {
    return position >= 1 && position <= kProductCount ? kProductIDConsumableArray()[static_cast<size_t>(position - 1)]
                                                      : std::string();
}

bool IAPLearn::IsGranted(const std::string& transactionID) {
    if (transactionID.empty()) return false;
    auto ledger = Ledger();
    return std::find(ledger.begin(), ledger.end(), transactionID) != ledger.end();
}

bool IAPLearn::ProcessPurchase(const std::string& id, const std::string& transactionID, const std::string& receipt) {
    if (IsGranted(transactionID)) {
        eng::Log::Info("ProcessPurchase: transaction already granted, skipped");
        return true;
    }
    const auto& ids = kProductIDConsumableArray();
    int position = 0;
    for (int i = 0; i < kProductCount && position == 0; ++i)
        if (ids[static_cast<size_t>(i)] == id) position = i + 1;
    // The three gold-pass products share one row.
    const int row = position == 18 || position == 19 ? kGoldPass : position;

    // The grant, its flags and the ledger entry are one commit.
    eng::SaveFile::Batch batch(DataFile::Path());
    if (row == 0) {
        eng::Log::Error("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    } else {
        const Row& r = kRows[row - 1];
        if (row <= 17) {
            eng::Log::Info("ProcessPurchase: PASS. Product: '" + id + "'");
            eng::Log::Info("购买消耗品：" + ids[static_cast<size_t>(row - 1)] + " 成功！");
        }
        AdjustManager* adjust = AdjustManager::Instance();
        if (r.eventFirst) adjust->PurchaseEvent(r.event, transactionID, nullptr, receipt);
        if (!r.grant()) {
            batch.Rollback();
            eng::Log::Error("ProcessPurchase: the offer of '" + id + "' could not be made; left pending");
            return false;
        }
        // A restore's replay of an owned upgrade reports no purchase.
        const bool replay = isRepeatedDelivery && (row == 23 || row == 39);
        if (!r.eventFirst && !replay) adjust->PurchaseEvent(r.event, transactionID, nullptr, receipt);
    }
    if (row != 13) PlayerInfo::GetInstance()->IsHaveBuySth(true);
    if (!transactionID.empty()) {
        auto ledger = Ledger();
        ledger.Add(transactionID);
        while (ledger.Count() > kLedgerSize) ledger.RemoveAt(0);
        DataFile::Save(kLedgerKey, ledger);
    }
    batch.Commit();
    return true;
}

void IAPLearn::Deliver(const eng::sdk::PurchaseEvent& e) {
    isRepeatedDelivery = e.repeatedDelivery;
    const bool done = ProcessPurchase(e.productId, e.transactionId, e.receipt);
    isRepeatedDelivery = false;
    if (done && !e.repeatedDelivery) eng::sdk::Store::Get().ConfirmPendingPurchase(e.transactionId);
}

void IAPLearn::InitStore() {
    eng::sdk::StoreListener listener;
    listener.processPurchase = [](const eng::sdk::PurchaseEvent& e) {
        Deliver(e);
        return eng::sdk::PurchaseProcessingResult::Pending;  // Deliver acknowledged it when it was granted
    };
    // A fresh install (nothing granted yet) gets its owned upgrades back.
    listener.onInitialized = [] {
        if (Ledger().Count() == 0) eng::sdk::Store::Get().RestorePurchases();
    };
    listener.onInitializeFailed = [](eng::sdk::InitializationFailureReason) {
        eng::Log::Warning("IAPLearn: the store is not available");
    };
    eng::sdk::Store::Get().Initialize(std::move(listener));
}

void IAPLearn::WireButton(const eng::Ref<eng::Button>& button, const eng::Ref<eng::sdk::PurchaseButton>& store,
                          std::function<void()> offline,
                          std::function<void(eng::sdk::PurchaseFailureReason)> failed) {
    if (!button || !store) return;
    // The grant acknowledges once it is saved.
    store->consumePurchase = false;
    eng::Ref<eng::sdk::PurchaseButton> s = store;
    button->onClick.Add([s, offline] {
        if (!s) return;
        if (eng::Application::InternetReachability() == eng::NetworkReachability::NotReachable) {
            if (offline) offline();
            return;
        }
        isRepeatedDelivery = false;
        s->PurchaseProduct();
    });
    store->onPurchaseComplete.Add([](const eng::sdk::PurchaseEvent& e) { Deliver(e); });
    store->onPurchaseFailed.Add([failed](const std::string&, eng::sdk::PurchaseFailureReason reason) {
        if (failed) failed(reason);
    });
}

}  // namespace game
