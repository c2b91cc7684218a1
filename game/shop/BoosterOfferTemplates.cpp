/*
 * Builds the object trees of five shop dialogs in code and hands their builders to the template
 * registry under "UI/" paths. Each builder makes a root, adds the panel component to it and stores
 * the widgets the panel must change later in that component's public references. The three pack
 * offers share one row builder, which takes its texts and products from the booster pack table and
 * wires the presses to the purchase code. Other buttons are bound by method name, so a renamed
 * panel method must be renamed here too.
 */
#include "game/shop/BoosterOfferTemplates.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/sdk/Store.h"
#include "game/core/localization/LocalizationText.h"
#include "game/shop/Add5SalePanel.h"
#include "game/shop/BoosterPacks.h"
#include "game/shop/BuyDaoJuPanel.h"
#include "game/events/SignInSprites.h"
#include "game/shop/EndPropBuyPanel.h"
#include "game/shop/IAPLearn.h"
#include "game/shop/PropSalePanel.h"
#include "game/shop/ShopSprites.h"
#include "game/ui/EntranceSprites.h"
#include "game/ui/GetPropPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::BoosterOfferTemplates {

namespace {
using namespace templateparts;
using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

const Color kGold{1.0f, 0.82f, 0.20f, 1};
const Color kOrange{0.95f, 0.60f, 0.10f, 1};

// A store control for the product at `position`: the price, and the store
// button on a child, so that the press runs the network check first.
struct StoreControl {
    Ref<eng::Button> button;
    // Sits on a child object. Its productId is not fixed for good: SetPacks overwrites it when a
    // pack panel switches to another booster.
    Ref<eng::sdk::PurchaseButton> store;
};
StoreControl BuyControl(eng::ParentArg parent, Vector2 at, int position) {
    auto image = Box("buy", parent, at, {220, 90}, kGreen);
    auto button = ButtonOf(image);
    const std::string id = IAPLearn::ProductId(position);
    // The store may not know the product. The button is still built then, with an empty price
    // label.
    const eng::sdk::Product* product = eng::sdk::Store::FindProduct(id);
    Plain("price", image->GetGameObject(), {}, {220, 90}, product ? product->LocalizedPriceString() : "", 38,
          Color::White());
    auto store = GameObject::Create("store", image->GetGameObject())->AddComponent<eng::sdk::PurchaseButton>();
    store->productId = id;
    return {button, store};
}

// A row of three packs; each press checks the network, then buys its product.
template <class P>
std::array<Ref<eng::Button>, 3> Packs(P& panel, const Ref<GameObject>& parent, float y, const BoosterPacks& packs, const eng::SpritePtr& picture,
           std::array<Ref<eng::Image>, 3>& ims, std::array<Ref<eng::Text>, 3>& texts,
           std::array<Ref<eng::sdk::PurchaseButton>, 3>& btns) {
    // P must offer IsNotNet(). The callbacks below run long after this function has returned, so
    // they hold a Ref and test it before use instead of keeping the plain reference.
    Ref<P> self(&panel);
    std::array<Ref<eng::Button>, 3> buttons;
    for (size_t i = 0; i < 3; ++i) {
        // Gives -330, 0 and 330. With slots 300 wide, that leaves a gap of 30 between neighbours.
        const float x = -330.f + 330.f * static_cast<float>(i);
        auto slot = Box("pack" + std::to_string(i), parent, {x, y}, {300, 380}, {0.93f, 0.86f, 0.68f, 1});
        // Slot and picture are decoration. Taking them out of raycasts keeps them from catching
        // presses.
        slot->raycastTarget = false;
        auto im = Box("itemIm", slot->GetGameObject(), {0, 70}, {140, 140}, Color::White());
        im->sprite = picture;
        im->raycastTarget = false;
        // Index i means the same pack in the pictures, texts, store buttons and returned buttons.
        // SetPacks and BuySucceed rely on that shared order.
        ims[i] = im;
        texts[i] = Plain("itemText", slot->GetGameObject(), {0, -40}, {260, 70}, packs.texts[i], 52, kInk);
        auto control = BuyControl(slot->GetGameObject(), {0, -130}, packs.positions[i]);
        btns[i] = control.store;
        buttons[i] = control.button;
        // Both callbacks end in IsNotNet, so a failed purchase shows the same notice as a missing
        // network, whatever the failure reason was.
        IAPLearn::WireButton(control.button, control.store, [self] { if (self) self->IsNotNet(); },
                             [self](eng::sdk::PurchaseFailureReason) { if (self) self->IsNotNet(); });
    }
    return buttons;
}

// Spreads six squares evenly, from 80 inside the left edge to 80 inside the right. For a width of
// 1100 the step is (1100 - 160) / 5 = 188, so they run from -470 to 470.
Ref<GameObject> Sparkles(const Ref<GameObject>& parent, float width, float y) {
    auto sparkle = Rect("ps", parent, {}, {width, 100});
    for (int k = 0; k < 6; ++k)
        Box("spark" + std::to_string(k), sparkle, {-width / 2 + 80.f + (width - 160.f) / 5.f * static_cast<float>(k), y},
            {24, 24}, kGold)
            ->raycastTarget = false;
    // Starts hidden; the pack panels switch it on when they show and off when they hide.
    sparkle->SetActive(false);
    return sparkle;
}

// This offer's packs are set once, here, for add5.
Ref<GameObject> BuildAdd5Sale(eng::BuildContext& ctx) {
    auto root = Root(ctx, "Add5SalePanel");
    auto panel = root->AddComponent<Add5SalePanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1100, 760});
    panel->title = Plain("title", card, {0, 290}, {900, 90}, "", 54, kRed);
    panel->timer = Plain("timer", card, {0, 205}, {300, 70}, "30s", 48, kInk);
    // Dereferenced without a check, which holds only while the table has a row for add5. The other
    // two pack builders depend on their rows in the same way.
    const BoosterPacks& packs = *FindBoosterPacks(CropAwardType::add5);
    // Packs needs somewhere to put these, but the builder does not hand them to the panel. The
    // widgets themselves stay in the object tree after the arrays are gone.
    std::array<Ref<eng::Text>, 3> texts;
    std::array<Ref<eng::sdk::PurchaseButton>, 3> btns;
    panel->buyBtns = Packs(*panel, card, -90, packs, SignInSprite("商店-道具-加5new"), panel->rewards, texts, btns);
    panel->ps = Sparkles(card, 1100, 340);
    panel->closeBtn = CloseButton(card, {520, 350}, "OnCloseBtnClick");
    return root;
}

Ref<GameObject> BuildGetProp(eng::BuildContext& ctx) {
    auto root = Root(ctx, "GetPropPanel");
    auto panel = root->AddComponent<GetPropPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 560});
    Label("title", card, {0, 190}, {820, 80}, "Three more cards?", 54, kInk);
    Label("content", card, {0, 90}, {820, 90}, "Watch a video to get 3 more cards!", 38, kInk);
    auto go = Box("continueBtn", card, {0, -120}, {380, 110}, kGreen);
    ButtonOf(go);
    // The press is bound by name, so this string has to match the panel's method exactly.
    Bind(go->GetGameObject(), "ContinueBtnClick");
    panel->continueBtn = go->GetGameObject();
    Label("caption", go->GetGameObject(), {30, 0}, {280, 100}, "CONTINUE", 40, Color::White());
    auto ad = Box("adIcon", go->GetGameObject(), {-140, 0}, {70, 50}, kOrange);
    ad->raycastTarget = false;
    panel->adIcon = ad->GetGameObject();
    // Shares its place with adIcon, so only one of the two should be active. This one starts
    // hidden.
    auto adNew = Box("adIcon_new", go->GetGameObject(), {-140, 0}, {70, 50}, kGold);
    adNew->raycastTarget = false;
    panel->adIcon_new = adNew->GetGameObject();
    adNew->GetGameObject()->SetActive(false);
    CloseButton(card, {410, 240}, "CloseBtnClick");
    return root;
}

Ref<GameObject> BuildPropSale(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PropSalePanel");
    auto panel = root->AddComponent<PropSalePanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1100, 700});
    panel->title = Plain("title", card, {0, 260}, {900, 90}, "", 54, kRed);
    // The order is fixed by saleSprite in the pack table: add5 is 0, undo 1 and wild 2. Reordering
    // here without changing the table would put the wrong picture on a booster.
    panel->propSps = {SignInSprite("商店-道具-加5new"), SignInSprite("商店-道具-撤回"), SignInSprite("商店-道具-wild-new")};
    const BoosterPacks& packs = *FindBoosterPacks(CropAwardType::add5);
    Packs(*panel, card, -70, packs, panel->propSps[0], panel->itemIms, panel->itemTexts, panel->btns);
    // Matches the packs just built, so that prop and the store buttons agree even before the first
    // show.
    panel->prop = CropAwardType::add5;
    panel->ps = Sparkles(card, 1100, 320);
    panel->closeBtn = CloseButton(card, {520, 320}, "CloseClick");
    return root;
}

Ref<GameObject> BuildEndPropBuy(eng::BuildContext& ctx) {
    auto root = Root(ctx, "EndPropBuyPanel");
    auto panel = root->AddComponent<EndPropBuyPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    // All visible parts hang from this block and not from the root, because the panel's Start
    // moves and scales the block as one piece.
    auto block = Rect("bgRt", root, {}, {1140, 720});
    panel->bgRt = block;
    // Indexed by the background number given to PANEL_ACTIVE_Show, 0 to 2.
    panel->bgSps = {ShopSprite("endprop_bg1"), ShopSprite("endprop_bg2"), ShopSprite("endprop_bg3")};
    auto bg = Box("bgIm", block, {}, {1140, 720}, Color::White());
    bg->sprite = panel->bgSps[0];
    panel->bgIm = bg;
    Label("title", block, {0, 270}, {900, 90}, "add5内购标题", 52, kRed);
    // The order follows endSprite in the pack table: wildFall 0, cardSweeper 1, cardSlot 2, wild
    // 3, add5 4, undo 5.
    panel->propSps = {EntranceSprite("桌⾯面Wild牌道具"), EntranceSprite("风车牌道具"), EntranceSprite("手牌框道具"),
                      SignInSprite("商店-道具-wild-new"),         SignInSprite("商店-道具-加5new"),   SignInSprite("商店-道具-撤回")};
    const BoosterPacks& packs = *FindBoosterPacks(CropAwardType::wildFall);
    Packs(*panel, block, -70, packs, panel->propSps[0], panel->itemIms, panel->itemTexts, panel->btns);
    panel->ps = Sparkles(block, 1140, 330);
    // Bound straight to the hide, so closing this offer opens nothing else, whereas the booster
    // sale's CloseClick goes on to the coin shop.
    CloseButton(block, {540, 330}, "PANEL_ACTIVE_Hide");
    return root;
}

// The card sweeper texts are only a starting state. Showing the panel sets picture, texts and
// price from its type, which is why the picture has no sprite here and the price label is empty.
Ref<GameObject> BuildBuyDaoJu(eng::BuildContext& ctx) {
    auto root = Root(ctx, "BuyDaoJuPanel");
    auto panel = root->AddComponent<BuyDaoJuPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 620});
    panel->title = Label("title", card, {0, 230}, {800, 80}, "Card Sweeper", 54, kInk);
    auto picture = Box("daoJu", card, {0, 90}, {140, 140}, Color::White());
    picture->raycastTarget = false;
    panel->daoJu = picture;
    panel->content = Label("content", card, {0, -40}, {820, 100}, "Card Sweeper简介", 34, kInk);
    auto buy = Box("buyBtn", card, {0, -200}, {360, 110}, kGreen);
    panel->buyBtn = ButtonOf(buy);
    Bind(buy->GetGameObject(), "BuyBtnClick");
    Box("coin", buy->GetGameObject(), {-120, 0}, {60, 60}, kGold)->raycastTarget = false;
    panel->priceText = Plain("priceText", buy->GetGameObject(), {30, 0}, {240, 90}, "", 44, Color::White());
    panel->closeBtn = CloseButton(card, {410, 270}, "CloseBtnClick");
    return root;
}

}  // namespace

void Register() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"Add5SalePanel", BuildAdd5Sale}, {"GetPropPanel", BuildGetProp},     {"PropSalePanel", BuildPropSale},
        {"EndPropBuyPanel", BuildEndPropBuy}, {"BuyDaoJuPanel", BuildBuyDaoJu},
    };
    for (const auto& [name, build] : builders) {
        const std::string path = std::string("UI/") + name;
        // A template registered earlier under the same path wins, and calling Register again
        // changes nothing.
        if (!eng::Templates::Has(path)) eng::Templates::Register(path, build);
    }
}

}  // namespace game::BoosterOfferTemplates
