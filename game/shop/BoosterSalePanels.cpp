// The two real-money pack offers: the in-level booster sale and the
// end-of-level pack offer. Both show their booster's packs from one table.
#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/shop/BoosterPacks.h"
#include "game/shop/EndPropBuyPanel.h"
#include "game/shop/IAPLearn.h"
#include "game/shop/PropSalePanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {

// The mask is one shared panel, also switched by other dialogs. When there is none, the call does
// nothing.
void Mask(bool on) {
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(on);
}

// On screen and not hiding; a panel without its element (a bare test world) by its flag.
bool Visible(const eng::Ref<eng::PanelAnimation>& element, bool shown) {
    // A panel counts as gone as soon as its hide animation starts, although its object may still
    // be active.
    if (element) return shown && element->GetGameObject()->ActiveInHierarchy() && !element->IsHiding();
    return shown;
}

// The packs' texts and store products; the pictures are set by the caller.
void SetPacks(const BoosterPacks& packs, std::array<eng::Ref<eng::Text>, 3>& texts,
              std::array<eng::Ref<eng::sdk::PurchaseButton>, 3>& btns) {
    // Switches an already built row to another booster. For undo, the first slot becomes "x25"
    // with the product at position 24. Slots without a widget are skipped, which a bare panel
    // needs.
    for (size_t i = 0; i < 3; ++i) {
        if (texts[i]) texts[i]->text = packs.texts[i];
        if (btns[i]) btns[i]->productId = IAPLearn::ProductId(packs.positions[i]);
    }
}

// Returns the cached panel, or else asks the registry, or else creates a bare one. The result
// stays in `slot`, so later calls get the same panel until the slot empties.
template <class T>
T* FromRegistry(eng::Ref<T>& slot, const char* name) {
    if (!slot) slot = MyUIManager::GetInstance()->GetPanel<T>();
    // Without a template (a bare test world) the panel is a plain component.
    if (!slot) slot = eng::GameObject::Create(name)->template AddComponent<T>();
    return slot.Get();
}

// Filled only by Get, while endInstance is also set in Awake and cleared in OnDestroy.
eng::Ref<PropSalePanel> saleInstance;
eng::Ref<EndPropBuyPanel> endInstance;

}  // namespace

// ---- the in-level booster sale ----

PropSalePanel* PropSalePanel::Get() { return FromRegistry(saleInstance, "PropSalePanel"); }
// Null until a panel has been made. Unlike Get it creates nothing, so it suits callers that only
// want to ask.
PropSalePanel* PropSalePanel::Existing() { return saleInstance.Get(); }

void PropSalePanel::PANEL_ACTIVE_Show(CropAwardType propType) {
    if (title) title->text = LocalizationManager::GetInstance()->GetValue("add5内购标题");
    isShowing = true;
    setPanelActive(uiElement, true, panelID);
    const BoosterPacks* packs = FindBoosterPacks(propType);
    // A type without a row, or with saleSprite -1 such as wildFall, leaves prop, pictures and
    // products as they were. The panel still opens, with the previous booster's packs.
    if (packs && packs->saleSprite >= 0) {
        prop = propType;
        for (size_t i = 0; i < 3; ++i)
            if (itemIms[i]) {
                itemIms[i]->sprite = propSps[static_cast<size_t>(packs->saleSprite)];
                // The image takes the new sprite's own size; otherwise it would be stretched into
                // the previous booster's size.
                itemIms[i]->SetNativeSize();
            }
        SetPacks(*packs, itemTexts, btns);
    }
    Mask(true);
    if (ps) ps->SetActive(true);
}

void PropSalePanel::PANEL_ACTIVE_Hide() {
    isShowing = false;
    setPanelActive(uiElement, false, panelID);
    Mask(false);
    if (ps) ps->SetActive(false);
}

bool PropSalePanel::IsShow() const { return Visible(uiElement, isShowing); }

// Only the player's own close leads on to the coin shop. BuySucceed hides the panel directly and
// so skips it.
void PropSalePanel::CloseClick() {
    PANEL_ACTIVE_Hide();
    PurchasePanel::ShowPanel();
}

// An index outside 0 to 2, or a missing picture, only skips the animation; the panel is hidden in
// any case. The animation starts first, while the picture it is given is still on screen.
void PropSalePanel::BuySucceed(int index, eng::Vector3 target) {
    if (index >= 0 && index < 3 && itemIms[static_cast<size_t>(index)])
        ObjAnimCtrl::GetInstance()->PropSaleAnim(itemIms[static_cast<size_t>(index)]->GetGameObject(), target);
    PANEL_ACTIVE_Hide();
}

void PropSalePanel::IsNotNet() { NoAdsPanel::GetInstance()->ShowNoNetToPurchase(); }

// ---- the end-of-level pack offer ----

EndPropBuyPanel* EndPropBuyPanel::GetInstance() { return FromRegistry(endInstance, "EndPropBuyPanel"); }
EndPropBuyPanel* EndPropBuyPanel::Existing() { return endInstance.Get(); }

void EndPropBuyPanel::Awake() {
    endInstance = this;
    // Keeps a reference that the template has already set.
    if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
}

void EndPropBuyPanel::Start() {
    // Squarer screens get a smaller, lower background block.
    const float aspect = AspectP();
    // `scaled` makes this a one-time step, because the factors multiply: applying 0.9 twice would
    // shrink the block to 0.81.
    if (aspect <= 0 || !bgRt || scaled) return;
    scaled = true;
    // The factor falls from just under 1 to 0.8 as the aspect value rises to 1, and stays there.
    // An aspect of 0.5 gives 0.9.
    const float f = 1 - 0.2f * std::min(aspect, 1.f);
    if (auto* rt = dynamic_cast<eng::RectTransform*>(bgRt->GetTransform())) rt->SetAnchoredPosition(rt->AnchoredPosition() * f);
    bgRt->GetTransform()->SetLocalScale(bgRt->GetTransform()->LocalScale() * f);
}

void EndPropBuyPanel::OnDestroy() {
    // Another panel may have taken over the slot in its Awake; that one must stay registered.
    if (endInstance == this) endInstance.Reset();
}

void EndPropBuyPanel::PANEL_ACTIVE_Show(int background, CropAwardType propType) {
    isShowing = true;
    bgIndex = background;
    prop = propType;
    setPanelActive(uiElement, true, panelID);
    // A background outside 0 to 2 keeps the current picture, though bgIndex still records the
    // number.
    if (bgIm && background >= 0 && background < 3) bgIm->sprite = bgSps[static_cast<size_t>(background)];
    // There is no test for -1 as in the booster sale, since each row of the table has an
    // endSprite. A new row with -1 would index outside propSps.
    if (const BoosterPacks* packs = FindBoosterPacks(propType)) {
        for (auto& im : itemIms)
            if (im) im->sprite = propSps[static_cast<size_t>(packs->endSprite)];
        SetPacks(*packs, itemTexts, btns);
    }
    Mask(true);
    if (ps) ps->SetActive(true);
}

void EndPropBuyPanel::PANEL_ACTIVE_Hide() {
    isShowing = false;
    setPanelActive(uiElement, false, panelID);
    Mask(false);
    if (ps) ps->SetActive(false);
}

bool EndPropBuyPanel::IsShow() const { return Visible(uiElement, isShowing); }

// Flies the pack's picture to the hub's money image, and does nothing if either is missing. It
// leaves the panel open, unlike the booster sale's version.
void EndPropBuyPanel::BuySucceed(int index) {
    auto hub = MyUIManager::GetInstance()->mainPanel;
    if (index < 0 || index >= 3 || !itemIms[static_cast<size_t>(index)] || !hub || !hub->moneyImage) return;
    ObjAnimCtrl::GetInstance()->PropSaleAnim(itemIms[static_cast<size_t>(index)]->GetGameObject(),
                                            hub->moneyImage->GetTransform()->Position());
}

void EndPropBuyPanel::IsNotNet() { NoAdsPanel::GetInstance()->ShowNoNetToPurchase(); }

}  // namespace game
