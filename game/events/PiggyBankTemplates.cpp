/*
 * Builds the object trees of the two piggy-bank popups in code and hands their parts to the panel
 * components. Each builder makes the root, adds its panel, fills the panel's references and binds
 * buttons to panel methods by name. Amounts, times and the offer's price stay blank or provisional
 * here, since the panels write them when they show.
 */
#include "game/events/PiggyBankTemplates.h"

#include <string>

#include "engine/sdk/PurchaseButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/PiggyBankOpenPanel.h"
#include "game/events/PiggyBankPanel.h"
#include "game/events/PiggyBankSprites.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::PiggyBankTemplates {

namespace {
using templateparts::Bind;
using templateparts::Box;
using templateparts::Card;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::kRed;
using templateparts::Rect;
using templateparts::RectOf;
using templateparts::Root;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

// Makes a centred label with no words yet. It ignores raycasts, so a label lying on a button, such
// as buyText or ok, lets the press reach the button.
Ref<eng::Text> Plain(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                     Color color = kInk) {
    auto t = Rect(name, parent, at, size)->AddComponent<eng::Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

// Turns an image into a button that calls a panel method by its name. The string has to match the
// name under which the panel declares the method; renaming one side alone breaks the press.
Ref<eng::Button> ButtonOn(const Ref<eng::Image>& image, const std::string& method) {
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Bind(image->GetGameObject(), method);
    return button;
}

}  // namespace

Ref<GameObject> BuildPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PiggyBankPanel");
    auto panel = root->AddComponent<PiggyBankPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1200, 820});
    // Everything of the offer hangs under this one group, its close button included, so InfoClick
    // can hide the page and block its input in one step.
    auto main = Rect("mainCg", card, {}, {1200, 820});
    panel->mainCg = main->AddComponent<eng::CanvasGroup>();
    panel->titleText = Plain("titleText", main, {0, 340}, {900, 90}, 64, kRed);
    // The pig under its hammer.
    panel->pig = Box("pig", main, {0, 120}, {240, 180}, Color::White());
    panel->pig->sprite = PiggyBankSprite("存钱罐-小猪");
    panel->pig->raycastTarget = false;
    // A child of the pig, so it is squashed and stretched along with it, and its position is
    // relative to the pig. PigAnim moves it in the same coordinates and ends each loop at this
    // 166, 88.
    auto hammer = Box("hammer", panel->pig->GetGameObject(), {166, 88}, {60, 160}, Color::White());
    hammer->sprite = PiggyBankSprite("存钱罐-锤子");
    hammer->raycastTarget = false;
    panel->hammer = Ref<eng::RectTransform>(RectOf(hammer->GetGameObject()));
    panel->amountText = Plain("amountText", main, {0, -20}, {600, 80}, 60);
    // The bar: the first target at its middle, the cap at its end.
    Box("bar", main, {0, -110}, {900, 44}, {0.85f, 0.8f, 0.7f, 1})->raycastTarget = false;
    panel->progressIm = Box("progressIm", main, {0, -110}, {900, 44}, Color::White());
    // The picture is 450 x 22, drawn here at twice its size in the same proportions.
    panel->progressIm->sprite = PiggyBankSprite("存钱罐-进度条");
    panel->progressIm->raycastTarget = false;
    // The fill amount set by the panel takes effect only on a Filled image; horizontally, 0.5 ends
    // at the label of the first target.
    panel->progressIm->type = eng::Image::Type::Filled;
    panel->progressIm->fillMethod = eng::Image::FillMethod::Horizontal;
    panel->target1Text = Plain("target1Text", main, {0, -160}, {300, 50}, 34);
    panel->target2Text = Plain("target2Text", main, {400, -160}, {300, 50}, 34);
    panel->tipText = Plain("tipText", main, {0, -220}, {1100, 60}, 38);
    panel->timeText = Plain("timeText", main, {-420, 340}, {300, 60}, 34);
    // The buy area and its last-chance mark.
    auto buyArea = Rect("CanBuyCg", main, {0, -320}, {420, 120});
    panel->CanBuyCg = buyArea->AddComponent<eng::CanvasGroup>();
    auto buyImage = Box("buyBtn", buyArea, {}, {420, 120}, kGreen);
    auto press = buyImage->GetGameObject()->AddComponent<eng::Button>();
    press->targetGraphic = buyImage;
    // The store button sits on a child, so that a press checks the network
    // first; the completed purchase goes to the dispatcher, which acknowledges it.
    panel->buyBtn = GameObject::Create("store", buyImage->GetGameObject())->AddComponent<eng::sdk::PurchaseButton>();
    // A provisional product, the one for a first target of 50000; PANEL_ACTIVE_Show replaces it
    // with the product of the bank's actual target.
    panel->buyBtn->productId = IAPLearn::ProductId(40);
    // The visible button takes the press and passes it on to the store button; the callback shows
    // the no-network notice.
    IAPLearn::WireButton(press, panel->buyBtn, [] { NoAdsPanel::GetInstance()->ShowNoNetToPurchase(); }, nullptr);
    panel->buyText = Plain("buyText", buyImage->GetGameObject(), {}, {420, 120}, 40, Color::White());
    auto last = Rect("LastChanceCg", main, {300, -280}, {200, 60});
    panel->LastChanceCg = last->AddComponent<eng::CanvasGroup>();
    panel->LastChanceCg->alpha = 0;
    // Its left edge, at x 200, overlaps the buy button, which reaches to 210; as it ignores
    // raycasts, the button can be pressed there too.
    Box("lastChance", last, {}, {200, 60}, kRed)->raycastTarget = false;
    panel->closeBtn = ButtonOn(Box("closeBtn", main, {560, 370}, {80, 80}, kRed), "PANEL_ACTIVE_Hide");
    panel->infoBtn = ButtonOn(Box("infoBtn", main, {-560, 370}, {70, 70}, {0.2f, 0.5f, 0.85f, 1}), "InfoClick");
    // The rules page, hidden until asked for.
    auto info = Rect("infoCg", card, {}, {1200, 820});
    // As large as the main page and in the same card. The two are never meant to take input
    // together, so this one starts with alpha and input off, and InfoClick swaps them.
    panel->infoCg = info->AddComponent<eng::CanvasGroup>();
    panel->infoCg->alpha = 0;
    panel->infoCg->interactable = panel->infoCg->blocksRaycasts = false;
    auto rules = Plain("rules", info, {0, 40}, {1000, 500}, 36);
    auto localized = rules->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = rules;
    // The English sentence itself is the lookup key, so changing a word here also needs the same
    // change in the language tables.
    localized->key = "Win levels to fill the piggy bank with coins. Open it for all its coins before the time runs out!";
    // Placed exactly where the offer has its close button, but it leads back to the offer instead
    // of closing the panel.
    panel->infoCloseBtn = ButtonOn(Box("infoCloseBtn", info, {560, 370}, {80, 80}, kRed), "InfoCloseClick");
    return root;
}

Ref<GameObject> BuildOpenPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PiggyBankOpenPanel");
    auto panel = root->AddComponent<PiggyBankOpenPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    // Ties the end of the root's show animation to the ribbon. Without this binding the ribbon
    // would stay at alpha 0.
    Bind(root, "ShowAnimComplete", "onShowFinished");
    auto card = Card(root, {900, 640});
    auto ribbon = Rect("colouredRibbon", card, {0, 250}, {980, 130});
    // ShowAnimComplete fades this group and gives the flash material to the images under it. The
    // title is a child as well and fades in with the band, while the pig lies outside and stays as
    // it is.
    panel->colouredRibbonCg = ribbon->AddComponent<eng::CanvasGroup>();
    panel->colouredRibbonCg->alpha = 0;
    auto band = Box("ribbon", ribbon, {}, {980, 130}, Color::White());
    band->sprite = PiggyBankSprite("存钱罐-彩带");
    band->raycastTarget = false;
    auto title = Plain("title", ribbon, {}, {900, 120}, 64, Color::White());
    auto localized = title->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = title;
    localized->key = "PIGGY BANK!";
    auto pig = Box("pig", card, {0, 40}, {240, 180}, Color::White());
    pig->sprite = PiggyBankSprite("存钱罐-小猪");
    pig->raycastTarget = false;
    panel->amountText = Plain("amountText", card, {0, -120}, {600, 90}, 72);
    // Its press runs PANEL_ACTIVE_Hide, which leads on to the offer, so OK and closing are the
    // same step here.
    panel->btn = ButtonOn(Box("btn", card, {0, -250}, {320, 110}, kGreen), "PANEL_ACTIVE_Hide");
    Plain("ok", panel->btn->GetGameObject(), {}, {320, 110}, 44, Color::White())->text = "OK";
    return root;
}

}  // namespace game::PiggyBankTemplates
