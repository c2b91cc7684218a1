#pragma once
// The coin shop (panel ID 13): six bundles and six coin packs for real money,
// and a row that pays coins for a rewarded video. Its grants are called by the
// purchase dispatcher; its coin flight is the shared animation of coins
// arriving after a purchase.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace eng::sdk {
enum class PurchaseFailureReason;
}

namespace game {

// One bundle card: its background and the backgrounds of its four count labels.
struct ShopBundleItem {
    eng::Ref<eng::Image> bg;
    std::array<eng::Ref<eng::Image>, 4> propImages;
};

class PurchasePanel : public MyUIBase {
public:
    PurchasePanel() { panelID = 13; }

    // The shop in the registry (made on first use); null without a template.
    static PurchasePanel* GetInstance();

    bool isActiving = false;
    eng::Ref<eng::PanelAnimation> purchasePanel;
    // Where the shop was last opened from: 1 map add-coins button, 2 level entry,
    // 3 in-level +5, 4 in-level wild, 5 in-level undo. Callers set it before opening.
    static inline int from = 0;
    eng::Ref<eng::Button> closeBtn, moreBtn, moneyADBtn;
    eng::Ref<eng::GameObject> aLLObj;
    std::array<ShopBundleItem, 6> BundleItem;
    // Coin rows: 0..5 the packs, 6 the "MORE" row, 7 the video row.
    std::array<eng::Ref<eng::GameObject>, 8> MoneyItem;
    eng::Ref<eng::GameObject> MoneysItemObj;
    eng::Ref<eng::ScrollRect> sr;
    eng::Ref<eng::RectMask2D> bundleItemMask;
    static constexpr std::array<int, 6> ItemCoinCountBundle{15000, 50000, 85000, 220000, 390000, 900000};
    eng::Ref<eng::GameObject> bg2rt;
    eng::Ref<eng::GameObject> prePurchaseObj;
    eng::Ref<eng::GameObject> purchaseField;
    bool isPurchase = false;
    bool isWatchAD = false;
    // Bundles 1..6 then packs 1..6: where a grant's flight starts.
    std::array<eng::Ref<eng::Image>, 12> purchaseImage2;
    eng::Ref<eng::Image> tipsImageBG;
    eng::Ref<eng::Text> noNetTipsText, purChaseFailedTipsText;
    std::string flash_material = "Flash";  // the highlight material's name
    int flash_materialIndex = 0;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Text> sliderText, adAwardMoneyText;
    eng::Ref<eng::GameObject> wildAward;
    bool isTiping = false;
    // The twelve buy controls: bundles 1..6 then packs 1..6 (store positions 1 to 12).
    std::array<eng::Ref<eng::Button>, 12> buyButtons;

    // The last shop opening's follow-up and the flight's sequence (read by tests).
    eng::Sequence flight;
    // Set while the shop is open; kept for the callers that only mark it.
    static inline bool isShowing = false;

    // Opens the shop (static: its openers set `from` and call it).
    static void ShowPanel();
    static void Show() { ShowPanel(); }
    void PURCHASE_PANEL_ACTIVE(bool b);
    // The highlighted bundle's index for the current ticket.
    int CompareTicket();
    // The same for a ticket price.
    static int CompareTicketFor(float ticket);
    void MainState();
    // The main view with bundle h (0..5) highlighted.
    void MainState(int h);
    void AllState();
    void MoreBtnClick();
    void RefreshSliderText();
    void SetPanelScale();

    void Big1PurchaseBtnClick();
    void Big2PurchaseBtnClick();
    void Big3PurchaseBtnClick();
    void Big4PurchaseBtnClick();
    void Big5PurchaseBtnClick();
    void Big6PurchaseBtnClick();
    void Small1PurchaseBtnClick();
    void Small2PurchaseBtnClick();
    void Small3PurchaseBtnClick();
    void Small4PurchaseBtnClick();
    void Small5PurchaseBtnClick();
    void Small6PurchaseBtnClick();

    // The coin flight from an item's image; no grant.
    void PurchaseButtonClick(const eng::Ref<eng::Image>& image, bool isBigPruchase);

    void CloseBtnClick();
    void ShowFreeCoinsPanel();
    void MoneyADBtnClick();
    void WatchAward();

    // The store buttons' network check, and the two banners.
    void IsNoNet();
    void NoNetTips();
    void PurChaseFailedTips();
    // A store button's failure: the banner its reason calls for (none for a cancel).
    void PurchaseFailed(const std::string& productId, eng::sdk::PurchaseFailureReason reason);
    void OutAnimComplete();

    static void Declare(eng::Methods<PurchasePanel> m) {
        m.Call("CloseBtnClick", &PurchasePanel::CloseBtnClick)
            .Call("MoreBtnClick", &PurchasePanel::MoreBtnClick)
            .Call("MoneyADBtnClick", &PurchasePanel::MoneyADBtnClick)
            .Call("IsNoNet", &PurchasePanel::IsNoNet)
            .Call("OutAnimComplete", &PurchasePanel::OutAnimComplete)
            .Call("ShowFreeCoinsPanel", &PurchasePanel::ShowFreeCoinsPanel);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    // The layer the flights are drawn on, found or made on first use.
    eng::GameObject* Field();
    // One bundle (0..5) or pack (6..11) grant.
    void Grant(int item);
    void Banner(bool failure);
};

}  // namespace game
