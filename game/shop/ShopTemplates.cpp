// The built-in templates of the coin offers: "UI/PurchasePanel",
// "UI/FirstPurPanel", "UI/FiftyEightySalePanel" and the free-coins hub's
// "UI/Multi_FuncPanel" (its reward page, share page and flying pictures; the
// daily page and the tabs come from the sign-in templates).
#include "game/shop/ShopTemplates.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/IAPLearn.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/services/SharePanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/events/SignInTemplates.h"
#include "game/shop/ShopSprites.h"
#include "game/ui/MyUIBase.h"
#include "game/ui/TemplateParts.h"

namespace game::ShopTemplates {

namespace {
using templateparts::Label;
using templateparts::Plain;
using templateparts::Root;
using templateparts::kPopupOrder;
using templateparts::kPaper;
using templateparts::kFrame;
using templateparts::kInk;
using templateparts::kGreen;
using templateparts::kRed;
using templateparts::RectOf;
using templateparts::Rect;
using templateparts::Stretch;
using templateparts::Box;
using templateparts::Bind;
using templateparts::ButtonOf;
using templateparts::CloseButton;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::RectTransform;
using eng::Vector2;

// Shared by the coin faces, the sale's star bar and its sparks.
const Color kGold{1.0f, 0.82f, 0.20f, 1};


// A buy control: a green button with the product's store price; the store
// button sits on a child, so that the press runs the network check first.
Ref<eng::Button> BuyButton(eng::ParentArg parent, Vector2 at, Vector2 size, int position) {
    auto image = Box("buy", parent, at, size, kGreen);
    auto button = ButtonOf(image);
    // The position is the store position: 1 to 6 for the bundles, 7 to 12 for the packs, 13 for
    // the starter pack and 15 for the sale. The id made from it serves both the price label and
    // the store button, so the two cannot name different products.
    const std::string id = IAPLearn::ProductId(position);
    const eng::sdk::Product* product = eng::sdk::Store::FindProduct(id);
    // The price is read once, while the control is built. A product that is not found leaves the
    // label blank, but the button is still made.
    Plain("price", image->GetGameObject(), {}, size, product ? product->LocalizedPriceString() : "", 40,
          Color::White());
    auto store = GameObject::Create("store", image->GetGameObject())->AddComponent<eng::sdk::PurchaseButton>();
    store->productId = id;
    return button;
}

// Expects a button made by BuyButton, since it looks for the store component among that button's
// children. It hands the button, the store component and the two callbacks to
// IAPLearn::WireButton. The failure callback may be null, as both single-offer panels pass it.
void WireStore(const Ref<eng::Button>& button, std::function<void()> offline,
               std::function<void(eng::sdk::PurchaseFailureReason)> failed) {
    auto store = button->GetGameObject()->GetComponentInChildren<eng::sdk::PurchaseButton>(true);
    IAPLearn::WireButton(button, store, std::move(offline), std::move(failed));
}

// A coin picture (for the flights and the rows).
Ref<eng::Image> Coin(const std::string& name, eng::ParentArg parent, Vector2 at, float size) {
    // Two nested squares: the face is 78% of the rim, so a size of 100 gives a face of 78 and a
    // visible rim of 11 on each side. Raycasts are off on both, so that the picture does not take
    // presses meant for the control around it.
    auto rim = Box(name, parent, at, {size, size}, {0.80f, 0.55f, 0.10f, 1});
    Box("face", rim->GetGameObject(), {}, {size * 0.78f, size * 0.78f}, kGold)->raycastTarget = false;
    rim->raycastTarget = false;
    return rim;
}

// A booster picture: a coloured tile with its letter.
Ref<eng::Image> Item(const std::string& name, eng::ParentArg parent, Vector2 at, float size, Color color,
                     const std::string& mark) {
    auto tile = Box(name, parent, at, {size, size}, color);
    tile->raycastTarget = false;
    // The letter scales with the tile: 45% of the side, so a tile of 120 gets a text size of 54.
    Plain("mark", tile->GetGameObject(), {}, {size, size}, mark, size * 0.45f, Color::White());
    return tile;
}

// One index means the same booster in this array, in kItemColors and in the columns of
// kBundleCounts: 0 undo, 1 wild, 2 free play, 3 the +5. The marks also serve as object names under
// prePurchaseObj, so changing one renames a child there.
const char* const kItemMarks[4] = {"U", "W", "F", "+5"};
const Color kItemColors[4] = {{0.35f, 0.55f, 0.95f, 1}, {0.65f, 0.35f, 0.85f, 1}, {0.25f, 0.70f, 0.45f, 1},
                              {0.95f, 0.45f, 0.25f, 1}};
// One row per bundle. Row 1, {10, 1, 3, 2}, puts x10, x1, x3 and x2 on the second card. The table
// is local to this file and feeds only the labels, so a change to what a bundle grants has to be
// repeated here by hand.
constexpr int kBundleCounts[6][4] = {{5, 1, 1, 1}, {10, 1, 3, 2}, {15, 5, 5, 5},
                                     {35, 10, 10, 10}, {50, 15, 15, 15}, {80, 30, 30, 30}};

// A comma goes before a digit when the digits from it to the end are a multiple of three. 15000
// has five digits, so the comma comes at i = 2 (5 - 2 = 3) and the result is 15,000. The i > 0
// test stops 390000 from starting with a comma. Expects n >= 0, because a minus sign would be
// counted as a digit.
std::string Thousands(int n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Builds the shop's object tree and stores the parts in the PurchasePanel fields as it goes. The
// two arrays of twelve follow the store order: bundle i fills slot i and pack i fills slot 6 + i,
// so a product's button and its flight image share one index.
Ref<GameObject> BuildPurchase(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PurchasePanel");
    auto panel = root->AddComponent<PurchasePanel>();
    panel->purchasePanel = root->GetComponent<eng::PanelAnimation>();
    // Methods are bound by text, which has to match a name listed in PurchasePanel::Declare; the
    // compiler does not notice when only one of the two is renamed.
    Bind(root, "OutAnimComplete", "onHideFinished");

    auto all = Rect("aLLObj", root, {}, {1700, 1000});
    panel->aLLObj = all;
    // The frame is 16 wider and taller than the paper and is made first, so it lies behind and
    // shows as a border 8 wide.
    Box("frame", all, {}, {1716, 1016}, kFrame);
    Box("bg", all, {}, {1700, 1000}, kPaper);
    Label("title", all, {0, 440}, {800, 90}, "SHOP", 64, kInk);
    panel->closeBtn = CloseButton(all, {800, 450}, "", "close");
    // The button binding gives no event name, unlike the hide event above, which has to be named.
    Bind(panel->closeBtn->GetGameObject(), "CloseBtnClick");

    // The bundles: two cards show through the mask in the main view.
    auto bundles = Rect("bundleItemMask", all, {-420, -40}, {780, 660});
    panel->bundleItemMask = bundles->AddComponent<eng::RectMask2D>();
    for (int i = 0; i < 6; ++i) {
        // Cards are 300 high at a pitch of 320, centred at 160, -160, -480 and so on. The mask
        // reaches from 330 to -330: the first two cards end at 310 and -310 and fit whole, while
        // the third begins at -330 and is fully cut off.
        auto card = Box("bundle" + std::to_string(i + 1), bundles, {0, 160.f - 320.f * static_cast<float>(i)},
                        {740, 300}, Color::White());
        // The white given to the box is a neutral tint, so the sprite shows in its own colours.
        card->sprite = ShopSprite("商店-内容底大蓝");
        ShopBundleItem& item = panel->BundleItem[static_cast<size_t>(i)];
        item.bg = card;
        auto cardGo = card->GetGameObject();
        panel->purchaseImage2[static_cast<size_t>(i)] = Coin("coin", cardGo, {-290, 70}, 90);
        Plain("coins", cardGo, {-60, 70}, {360, 90}, Thousands(PurchasePanel::ItemCoinCountBundle[static_cast<size_t>(i)]),
              56, kInk);
        for (int k = 0; k < 4; ++k) {
            // Columns stand at -270, -140, -10 and 120; with badges 110 wide, the pitch of 130
            // leaves 20 between them.
            const float x = -270.f + 130.f * static_cast<float>(k);
            Item("item" + std::to_string(k), cardGo, {x, -35}, 70, kItemColors[k], kItemMarks[k]);
            auto badge = Box("count" + std::to_string(k), cardGo, {x, -95}, {110, 44}, Color::White());
            badge->sprite = ShopSprite("商店-内容数字底蓝");
            badge->raycastTarget = false;
            Plain("n", badge->GetGameObject(), {}, {110, 44}, "x" + std::to_string(kBundleCounts[i][k]), 30,
                  Color::White());
            item.propImages[static_cast<size_t>(k)] = badge;
        }
        // Store positions count from 1 and array slots from 0, hence i + 1 here and 7 + i for the
        // packs.
        panel->buyButtons[static_cast<size_t>(i)] = BuyButton(cardGo, {250, -60}, {200, 100}, i + 1);
    }

    // The coin rows, in a scrolling list.
    auto viewport = Rect("coinList", all, {420, -40}, {780, 660});
    viewport->AddComponent<eng::RectMask2D>();
    panel->sr = viewport->AddComponent<eng::ScrollRect>();
    panel->sr->horizontal = false;
    auto list = Rect("MoneysItemObj", viewport, {0, 175}, {740, 1200});
    panel->MoneysItemObj = list;
    panel->sr->content = eng::Ref<RectTransform>(RectOf(list));
    // The list starts without scrolling. Its content is already connected, so a later switch only
    // has to enable the component.
    panel->sr->SetEnabled(false);
    for (int i = 0; i < 6; ++i) {
        auto row = Box("coinRow" + std::to_string(i + 1), list, {0, -150.f * static_cast<float>(i)}, {740, 140},
                       {0.93f, 0.86f, 0.68f, 1});
        auto rowGo = row->GetGameObject();
        panel->MoneyItem[static_cast<size_t>(i)] = rowGo;
        panel->purchaseImage2[static_cast<size_t>(6 + i)] = Coin("coin", rowGo, {-300, 0}, 80);
        // Pack i shows the same coin figure as bundle i, since both read ItemCoinCountBundle:
        // index 0 gives 15,000 in both places. Changing an entry changes both labels.
        Plain("coins", rowGo, {-60, 0}, {360, 80}, Thousands(PurchasePanel::ItemCoinCountBundle[static_cast<size_t>(i)]),
              48, kInk);
        panel->buyButtons[static_cast<size_t>(6 + i)] = BuyButton(rowGo, {250, 0}, {200, 100}, 7 + i);
    }
    // Row 6: the link to the full list.
    auto more = Box("moreRow", list, {0, -900}, {740, 140}, {0.85f, 0.78f, 0.60f, 1});
    panel->MoneyItem[6] = more->GetGameObject();
    panel->moreBtn = ButtonOf(more);
    Label("more", more->GetGameObject(), {}, {700, 100}, "MORE", 48, kInk);
    Bind(more->GetGameObject(), "MoreBtnClick");
    // Row 7: coins for a video, with its five-step bar.
    auto video = Box("videoRow", list, {0, -1050}, {740, 140}, {0.80f, 0.90f, 1.0f, 1});
    auto videoGo = video->GetGameObject();
    panel->MoneyItem[7] = videoGo;
    Coin("coin", videoGo, {-300, 20}, 70);
    panel->adAwardMoneyText = Plain("award", videoGo, {-170, 20}, {200, 70}, "1,500", 40, kInk);
    auto sliderGo = Rect("slider", videoGo, {-110, -40}, {360, 30});
    sliderGo->AddComponent<eng::Image>()->color = kFrame;
    auto fillArea = Rect("Fill Area", sliderGo, {}, {360, 30});
    Stretch(fillArea);
    auto fill = Rect("Fill", fillArea, {}, {360, 30});
    Stretch(fill);
    fill->AddComponent<eng::Image>()->color = kGreen;
    panel->slider = sliderGo->AddComponent<eng::Slider>();
    // Makes the slider a progress display that the player cannot drag; its value is shown through
    // the Fill object assigned next.
    panel->slider->interactable = false;
    panel->slider->fillRect = Ref<RectTransform>(RectOf(fill));
    panel->sliderText = Plain("sliderText", videoGo, {-110, -40}, {360, 44}, "0 / 5", 30, Color::White());
    auto wild = Item("wildAward", videoGo, {110, -40}, 50, kItemColors[1], "W");
    panel->wildAward = wild->GetGameObject();
    auto watch = Box("moneyADBtn", videoGo, {250, 0}, {200, 100}, {0.95f, 0.6f, 0.1f, 1});
    panel->moneyADBtn = ButtonOf(watch);
    Label("free", watch->GetGameObject(), {}, {200, 100}, "FREE", 40, Color::White());
    Bind(watch->GetGameObject(), "MoneyADBtnClick");

    // The lower background block that the full list moves away.
    auto bg2 = Rect("bg2rt", all, {0, -658}, {1700, 10});
    panel->bg2rt = bg2;
    Box("strip", bg2, {0, 170}, {1660, 6}, kFrame)->raycastTarget = false;

    // The banner.
    panel->tipsImageBG = Box("tipsImageBG", all, {0, 0}, {850, 120}, {0.12f, 0.10f, 0.08f, 0.92f});
    panel->tipsImageBG->raycastTarget = false;
    // Both messages sit at the same place in this one box and would overlap, so only one of them
    // may be visible at a time.
    panel->noNetTipsText = Label("noNetTipsText", panel->tipsImageBG->GetGameObject(), {}, {820, 110}, "无网络下载失败",
                                 38, Color::White());
    panel->purChaseFailedTipsText = Label("purChaseFailedTipsText", panel->tipsImageBG->GetGameObject(), {},
                                          {820, 150}, "购买失败,检查网络", 38, Color::White());
    panel->tipsImageBG->GetGameObject()->SetActive(false);

    // The bundle contents that fly after a purchase: coins, undo, wild, free play, +5.
    auto items = Rect("prePurchaseObj", all, {}, {100, 100});
    Coin("coins", items, {}, 70);
    // The children keep a fixed order: child 0 is the coins and child k + 1 is booster k. They
    // share one spot, and the inactive holder hides them all.
    for (int k = 0; k < 4; ++k) Item(kItemMarks[k], items, {}, 60, kItemColors[k], kItemMarks[k]);
    items->SetActive(false);
    panel->prePurchaseObj = items;

    // The callbacks run long after this function has returned, so each one holds its own Ref and
    // tests it before use.
    Ref<PurchasePanel> self = panel;
    // Has to come after both loops: WireStore uses the button at once, and a slot that is not
    // filled yet would be null. The failure callback carries the reason alone, so no product is
    // named to PurchaseFailed from here.
    for (auto& button : panel->buyButtons)
        WireStore(
            button, [self] { if (self) self->IsNoNet(); },
            [self](eng::sdk::PurchaseFailureReason r) { if (self) self->PurchaseFailed("", r); });
    return root;
}

// Builds the starter offer around one buy button. Its contents are literals: 50,000 coins and the
// counts {10, 1, 3, 2} equal those of the second shop bundle but are a separate copy, so a change
// to one does not reach the other.
Ref<GameObject> BuildFirstPur(eng::BuildContext& ctx) {
    auto root = Root(ctx, "FirstPurPanel");
    auto panel = root->AddComponent<FirstPurPanel>();
    panel->canvas = root->GetComponent<eng::Canvas>();
    Bind(root, "OutAnimComplete", "onHideFinished");
    auto content = Rect("firstPurPanel", root, {}, {1100, 800});
    panel->firstPurPanel = content;
    // The pack image doubles as the frame: the paper made after it is 16 smaller each way and
    // leaves a border of 8.
    panel->packImage = Box("pack", content, {0, 0}, {1100, 800}, kFrame);
    Box("bg", content, {}, {1084, 784}, kPaper);
    Label("title", content, {0, 320}, {800, 90}, "STARTER PACK", 60, kInk);
    panel->timerText = Plain("timerText", content, {0, 240}, {400, 70}, "59:59", 48, kRed);
    Coin("coin", content, {-260, 110}, 100);
    Plain("coins", content, {60, 110}, {400, 100}, "50,000", 64, kInk);
    const int counts[4] = {10, 1, 3, 2};
    for (int k = 0; k < 4; ++k) {
        // Four columns placed evenly about the centre: -330, -110, 110 and 330.
        const float x = -330.f + 220.f * static_cast<float>(k);
        Item(kItemMarks[k], content, {x, -60}, 120, kItemColors[k], kItemMarks[k]);
        Plain("n" + std::to_string(k), content, {x, -150}, {180, 50}, "x" + std::to_string(counts[k]), 40, kInk);
    }
    panel->buyBtn = BuyButton(content, {0, -290}, {360, 120}, 13);
    panel->closeBtn = CloseButton(content, {520, 370}, "", "close");
    Bind(panel->closeBtn->GetGameObject(), "CloseBtnClick");
    Ref<FirstPurPanel> self = panel;
    // Only the offline case gets a handler; for a failed purchase this builder supplies none,
    // unlike the shop.
    WireStore(panel->buyBtn, [self] { if (self) self->ShowNoNetToPurchase(); }, nullptr);
    return root;
}

// Builds the sale offer around one buy button. awardImages and awardTexts run in parallel: slot 0
// is the coins and slots 1 to 3 are the tiles, so a picture and its text are matched by index.
Ref<GameObject> BuildSale(eng::BuildContext& ctx) {
    auto root = Root(ctx, "FiftyEightySalePanel");
    auto panel = root->AddComponent<FiftyEightySalePanel>();
    panel->canvas = root->GetComponent<eng::Canvas>();
    Bind(root, "OutAnimComplete", "onHideFinished");
    auto content = Rect("fiftyEightySalePanel", root, {}, {1200, 860});
    panel->fiftyEightySalePanel = content;
    Box("frame", content, {}, {1216, 876}, kFrame);
    Box("bg", content, {}, {1200, 860}, kPaper);
    Label("title", content, {0, 350}, {800, 90}, "SALE", 64, kRed);
    panel->timerLabel = Plain("timerText", content, {0, 270}, {400, 60}, "0:00:00", 44, kInk);
    // The star bar.
    auto sliderGo = Rect("slider", content, {0, 180}, {800, 44});
    sliderGo->AddComponent<eng::Image>()->color = kFrame;
    auto fillArea = Rect("Fill Area", sliderGo, {}, {800, 44});
    Stretch(fillArea);
    auto fill = Rect("Fill", fillArea, {}, {800, 44});
    Stretch(fill);
    fill->AddComponent<eng::Image>()->color = kGold;
    panel->slider = sliderGo->AddComponent<eng::Slider>();
    panel->slider->interactable = false;
    panel->slider->fillRect = Ref<RectTransform>(RectOf(fill));
    // Shares the bar's centre and is made after it, so the figure lies over the fill instead of
    // under it.
    panel->starCountText = Plain("starCountText", content, {0, 180}, {800, 50}, "0/15", 34, kInk);
    // The bundle: coins, wild cards, +5 packs, card sweepers.
    panel->awardImages[0] = Coin("coins", content, {-300, 40}, 110);
    panel->awardTexts[0] = Plain("coinsText", content, {60, 40}, {500, 100}, "100,000", 68, kInk);
    const char* marks[3] = {"W", "+5", "S"};
    // The first two tiles take the shop's colours for the same marks; the third has no entry in
    // kItemColors and brings its own.
    const Color colors[3] = {kItemColors[1], kItemColors[3], {0.2f, 0.6f, 0.8f, 1}};
    for (int k = 0; k < 3; ++k) {
        const float x = -260.f + 260.f * static_cast<float>(k);
        // Slot 0 already holds the coins, so tile k goes to slot k + 1, here and for its text.
        panel->awardImages[static_cast<size_t>(k + 1)] = Item(marks[k], content, {x, -110}, 120, colors[k], marks[k]);
        panel->awardTexts[static_cast<size_t>(k + 1)] =
            Plain(std::string("text") + marks[k], content, {x, -200}, {200, 56}, "x6", 44, kInk);
    }
    auto sparkle = Rect("ps", content, {}, {1200, 860});
    // Six sparks in a row, 208 apart, from -520 to 520. They are children of one holder, so
    // switching ps on or off shows or hides them together.
    for (int k = 0; k < 6; ++k)
        Box("spark" + std::to_string(k), sparkle, {-520.f + 208.f * static_cast<float>(k), 400}, {24, 24}, kGold)
            ->raycastTarget = false;
    sparkle->SetActive(false);
    panel->ps = sparkle;
    panel->buyBtn = BuyButton(content, {0, -330}, {360, 120}, 15);
    panel->closeBtn = CloseButton(content, {570, 400}, "", "close");
    Bind(panel->closeBtn->GetGameObject(), "CloseBtnClick");
    Ref<FiftyEightySalePanel> self = panel;
    WireStore(panel->buyBtn, [self] { if (self) self->NoNet(); }, nullptr);
    return root;
}

// The share tab: a message and an e-mail button, each with its reward and its
// shared-today mark. Hidden until the hub shows the tab.
void BuildSharePage(Multi_FuncPanel& hub, const Ref<GameObject>& bg) {
    // The page is built under the object passed in, which BuildHub makes the root, and is recorded
    // in the hub both as an object and as its SharePanel.
    auto page = Rect("Obj_SharePanel", bg, {0, 40}, {1000, 600});
    auto share = page->AddComponent<SharePanel>();
    hub.sharePanel = share;
    hub.Obj_SharePanel = page;
    Box("paper", page, {0, -40}, {1100, 800}, kPaper);
    const char* names[2] = {"shareByMail", "shareByMessage"};
    const char* keys[2] = {"SHARE BY E-MAIL", "SHARE BY MESSAGE"};
    const Color colors[2] = {{0.25f, 0.55f, 0.9f, 1}, {0.3f, 0.72f, 0.35f, 1}};
    // Index 0 is the e-mail button and index 1 the message button; the amounts and the
    // shared-today marks use the same order.
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? 110.f : -110.f;
        auto button = Box(names[i], page, {-120, y}, {460, 150}, colors[i]);
        auto b = ButtonOf(button);
        (i == 0 ? share->shareByMail : share->shareByMessage) = b;
        Label("Text", button->GetGameObject(), {}, {440, 140}, keys[i], 38, Color::White());
        Coin("coin", page, {190, y}, 64);
        share->moneyCountText[static_cast<size_t>(i)] = Plain("moneyCountText", page, {330, y}, {220, 90}, "", 44, kInk);
        auto mark = Label("text_shareAgain", page, {300, y}, {300, 90}, "SHARED TODAY", 34, {0.5f, 0.5f, 0.5f, 1});
        // The mark covers nearly the same area as the coin amount (centres at 300 and 330), so it
        // starts hidden and leaves the amount readable.
        mark->GetGameObject()->SetActive(false);
        share->texts_shareAgain[static_cast<size_t>(i)] = mark->GetGameObject();
    }
    // Copied from the hub at this moment, so BuildHub has to set preRotateMoney before it calls
    // this function; otherwise the share page would keep a null reference.
    share->preRotateMoney = hub.preRotateMoney;
    auto shareBtn = Box("shareBtn", page, {0, -290}, {360, 110}, {0.25f, 0.55f, 0.9f, 1});
    ButtonOf(shareBtn);
    Label("Text", shareBtn->GetGameObject(), {}, {340, 100}, "SHARE", 40, Color::White());
    Bind(shareBtn->GetGameObject(), "SharePanelBtnClick");
    hub.shareBtn = shareBtn->GetGameObject();
    hub.shareBtnRt = Ref<RectTransform>(RectOf(hub.shareBtn));
    page->SetActive(false);
}

// Builds the reward page on the paper, then puts the flying pictures, the daily page and the share
// page beside it under the root, so hiding the paper does not hide them.
Ref<GameObject> BuildHub(eng::BuildContext& ctx) {
    auto root = Root(ctx, "Multi_FuncPanel");
    auto panel = root->AddComponent<Multi_FuncPanel>();
    panel->multiFuncPanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "OutAnimComplete", "onHideFinished");
    // The hub also listens for the end of its opening animation, which the other three templates
    // leave unbound.
    Bind(root, "InAnimComplete", "onShowFinished");
    auto bg = Box("bg", root, {}, {1100, 800}, kPaper);
    panel->bg = bg->GetGameObject();
    auto page = bg->GetGameObject();
    // The coins per video, the five-step bar with its wild card, and the chances left today.
    Coin("coin", page, {-170, 170}, 110);
    panel->awardMoneyText = Plain("awardMoneyText", page, {70, 170}, {340, 110}, "1,500", 76, kInk);
    auto sliderGo = Rect("slider", page, {-40, 20}, {640, 54});
    sliderGo->AddComponent<eng::Image>()->color = kFrame;
    auto fillArea = Rect("Fill Area", sliderGo, {}, {640, 54});
    Stretch(fillArea);
    auto fill = Rect("Fill", fillArea, {}, {640, 54});
    Stretch(fill);
    fill->AddComponent<eng::Image>()->color = kGreen;
    panel->slider = sliderGo->AddComponent<eng::Slider>();
    panel->slider->interactable = false;
    panel->slider->fillRect = Ref<RectTransform>(RectOf(fill));
    panel->sliderText = Plain("sliderText", page, {-40, 20}, {640, 54}, "0 / 5", 38, Color::White());
    Item("wildCard", page, {340, 20}, 90, kItemColors[1], "W");
    panel->freeCoinChanceText = Plain("freeCoinChanceText", page, {0, -110}, {800, 60}, "", 40, kInk);
    auto watch = Box("watchBtn", page, {0, -250}, {360, 120}, {0.95f, 0.6f, 0.1f, 1});
    ButtonOf(watch);
    Label("Text", watch->GetGameObject(), {}, {340, 110}, "FREE", 48, Color::White());
    Bind(watch->GetGameObject(), "WatchBtnClick");
    panel->watchBtn = watch->GetGameObject();
    auto coin = Coin("preRotateMoney", root, {}, 48);
    coin->GetGameObject()->SetActive(false);
    panel->preRotateMoney = coin->GetGameObject();
    // The paper is centred on the root, so the same offset and size put this copy exactly over the
    // wild card beside the bar.
    auto wild = Item("preWildCard", root, {340, 20}, 90, kItemColors[1], "W");
    wild->GetGameObject()->SetActive(false);
    panel->preWildCard = wild->GetGameObject();
    SignInTemplates::BuildDailyPage(root, panel.Get());
    // Comes after the flying coin has been stored in the panel, because the share page takes its
    // reference from there.
    BuildSharePage(*panel, root);
    return root;
}

}  // namespace

// Registers the four builders under their "UI/" paths.
void Register() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"PurchasePanel", BuildPurchase},
        {"FirstPurPanel", BuildFirstPur},
        {"FiftyEightySalePanel", BuildSale},
        {"Multi_FuncPanel", BuildHub},
    };
    for (const auto& [name, build] : builders) {
        const std::string path = std::string("UI/") + name;
        // A template already registered under the path is kept, so an earlier one takes precedence
        // over the built-in one and a second call changes nothing.
        if (!eng::Templates::Has(path)) eng::Templates::Register(path, build);
    }
}

}  // namespace game::ShopTemplates
