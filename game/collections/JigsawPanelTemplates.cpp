// The jigsaw bundle's smaller panels, drawn in code: the win screen's box
// meter, the offers, the four notices and the chapter list.
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/core/Templates.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/collections/JigsawRecallAddBoxPanel.h"
#include "game/collections/JigsawRecallBuyPanel.h"
#include "game/collections/JigsawRecallCompletePanel.h"
#include "game/collections/JigsawRecallEndPanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/collections/JigsawRecallStatrPanel.h"
#include "game/collections/JigsawRecallTipPanel.h"
#include "game/collections/JigsawTemplates.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/TemplateParts.h"

namespace game::JigsawTemplates {

namespace {
using namespace templateparts;
using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

const Color kBoxColour{0.75f, 0.45f, 0.2f, 1};
const Color kStar{1, 0.85f, 0.2f, 1};

// The method is given as text, such as "OkClick", so renaming a panel's method means changing the
// string here too; the compiler does not notice a mismatch. The image and the button share one
// object, and a caption, when given, becomes a child of the button's full size.
Ref<eng::Button> Tap(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color,
                     const std::string& method, const std::string& caption) {
    auto image = Box(name, parent, at, size, color);
    image->raycastTarget = true;
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Bind(image->GetGameObject(), method);
    if (!caption.empty()) PlainText("label", image->GetGameObject(), {}, size, 34, Color::White(), caption);
    return button;
}

// Takes its arguments in the order PlainText does, but ends with a localization key instead of
// finished text and fixes the colour to ink.
Ref<eng::Text> Key(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                   const std::string& key) {
    return Label(name, parent, at, size, key, fontSize, kInk);
}

// The box icon, the fill towards the next box with "n/8", the box count and the three flying stars.
Ref<GameObject> BuildAddBox(eng::BuildContext& ctx) {
    // One above kPopupOrder, so the meter sorts over panels that use that order.
    auto root = Root(ctx, "JigsawRecallAddBoxPanel", kPopupOrder + 1, eng::PanelAnimation::Style::Fade);
    auto panel = root->AddComponent<JigsawRecallAddBoxPanel>();
    // Root has already put the animation on the object, so the panel fetches it instead of adding
    // a second one. The other builders here do the same.
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto bg = Box("bg", root, {}, {260, 300}, kPaper);
    panel->bgRt = Ref<eng::RectTransform>(RectOf(bg->GetGameObject()));
    Box("box", bg->GetGameObject(), {0, 60}, {140, 110}, kBoxColour);
    panel->boxText = PlainText("boxes", bg->GetGameObject(), {70, 20}, {80, 50}, 40, kInk);
    Box("fillBack", bg->GetGameObject(), {0, -70}, {220, 36}, kFrame);
    // Lies exactly over fillBack, which shows wherever the fill does not reach.
    panel->boxFragmentIm = Box("fill", bg->GetGameObject(), {0, -70}, {220, 36}, kGreen);
    // A horizontal fill shows a share of the width without resizing the rect: at 3 of 8 fragments
    // it covers 82.5 of the 220 units.
    panel->boxFragmentIm->type = eng::Image::Type::Filled;
    panel->boxFragmentIm->fillMethod = eng::Image::FillMethod::Horizontal;
    panel->boxFragmentText = PlainText("fragments", bg->GetGameObject(), {0, -70}, {220, 36}, 30, Color::White());
    // Centred on the meter's left end, since half of 220 is 110, and drawn at 0.3 of its 100
    // units, so 30 across.
    auto star = Box("star", bg->GetGameObject(), {-110, -70}, {100, 100}, kStar);
    panel->starRt = Ref<eng::RectTransform>(RectOf(star->GetGameObject()));
    star->GetGameObject()->GetTransform()->SetLocalScale({0.3f, 0.3f, 1});
    for (int k = 0; k < 3; ++k) {
        // The flying stars hang under the root and not under the background, so their positions
        // are relative to the root and they do not move with bgRt. A scale of zero keeps them
        // invisible until something scales them up.
        auto flying = Box("flyingStar" + std::to_string(k), root, {}, {100, 100}, kStar);
        flying->GetGameObject()->GetTransform()->SetLocalScale({0, 0, 0});
        panel->starRts.push_back(Ref<eng::RectTransform>(RectOf(flying->GetGameObject())));
    }
    return root;
}

// A store button of one offer.
Ref<eng::Image> Offer(const Ref<GameObject>& card, int index, const std::string& product) {
    // The index must be 0 to 2, because it also reads the tables below. The columns stand at x
    // -320, 0 and 320, with the button at y -200 under the offer's text at y 0.
    auto image = Box("offer" + std::to_string(index), card, {-320.f + 320.f * static_cast<float>(index), -200}, {260, 110},
                     kGreen);
    image->raycastTarget = true;
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    auto store = GameObject::Create("store", image->GetGameObject())->AddComponent<eng::sdk::PurchaseButton>();
    // Set before the wiring, so that WireButton receives a store button that already knows its
    // product.
    store->productId = product;
    IAPLearn::WireButton(button, store, [] {}, [](eng::sdk::PurchaseFailureReason) {});
    // Entries follow the order of the products in BuildBuy: index 1 is captioned "x20" over
    // "35000". The numbers only make the text shown, so a change to what an offer contains has to
    // be repeated here.
    const int coins[3] = {13000, 35000, 80000}, boxes[3] = {10, 20, 50};
    PlainText("what", card, {-320.f + 320.f * static_cast<float>(index), 0}, {300, 200}, 34, kInk,
              "x" + std::to_string(boxes[index]) + "\n" + std::to_string(coins[index]));
    return image;
}

Ref<GameObject> BuildBuy(eng::BuildContext& ctx) {
    auto root = Root(ctx, "JigsawRecallBuyPanel");
    auto panel = root->AddComponent<JigsawRecallBuyPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1100, 700});
    panel->titleText = Key("title", card, {0, 290}, {900, 80}, 56, "Story & Jigsaw");
    panel->closeButton = Tap("close", card, {520, 320}, {80, 80}, kRed, "PANEL_ACTIVE_Hide", "X");
    const char* products[3] = {"org.quillbrook.cards.jigsawrecall2", "org.quillbrook.cards.jigsawrecall5",
                               "org.quillbrook.cards.jigsawrecall10"};
    // One index ties together the product, its column and its place in btnIms, so the three have
    // to stay in the same order.
    for (int k = 0; k < 3; ++k) panel->btnIms[static_cast<size_t>(k)] = Offer(card, k, products[k]);
    // The icons copied for the grant's flight.
    auto icons = Rect("icons", root, {}, {10, 10});
    panel->add5Im = Box("add5", icons, {}, {80, 80}, kGreen);
    panel->boxIm = Box("box", icons, {}, {80, 80}, kBoxColour);
    panel->wildIm = Box("wild", icons, {}, {80, 80}, kRed);
    // All three icons lie on the same spot at the centre of the root, so they have to stay hidden
    // there. The loop goes through pointers to the fields, which are already filled by then.
    for (auto* icon : {&panel->add5Im, &panel->boxIm, &panel->wildIm}) (*icon)->GetGameObject()->SetActive(false);
    return root;
}

// A notice's card: title, cover and the dim layer behind.
Ref<GameObject> NoticeCard(const Ref<GameObject>& root, Ref<eng::Text>& title, Ref<eng::Image>& cover,
                           const std::string& titleKey) {
    auto card = Card(root, {900, 700});
    // Title and cover are written straight into the caller's panel fields, so the panel component
    // must exist before this is called. The card is returned so that the caller can hang the
    // notice's other parts under it.
    title = Key("title", card, {0, 290}, {800, 80}, 54, titleKey);
    cover = Box("cover", card, {0, 60}, {400, 300}, Color::White());
    return card;
}

Ref<GameObject> BuildStatr(eng::BuildContext& ctx) {
    auto root = Root(ctx, "JigsawRecallStatrPanel");
    auto panel = root->AddComponent<JigsawRecallStatrPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = NoticeCard(root, panel->titleText, panel->jigsawRecallIm, "New Jigsaw Chapter!");
    // Plain text and not a key, because the panel fills it with the chapter's own title, which is
    // already in the player's language.
    panel->jigsawRecallTitleText = PlainText("chapterTitle", card, {0, -130}, {800, 60}, 40, kInk);
    // The countdown is a child of this row, so Refresh hides both by switching the row off. The
    // row ends at y -230, just above the OK button's top edge at -235.
    panel->timeGo = Rect("time", card, {0, -200}, {400, 60});
    panel->timeText = PlainText("countdown", panel->timeGo, {}, {400, 60}, 40, kRed);
    panel->okBtn = Tap("ok", card, {0, -280}, {260, 90}, kGreen, "OkClick", "OK");
    return root;
}

Ref<GameObject> BuildEnd(eng::BuildContext& ctx) {
    auto root = Root(ctx, "JigsawRecallEndPanel");
    auto panel = root->AddComponent<JigsawRecallEndPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = NoticeCard(root, panel->titleText, panel->jigsawRecallIm, "Jigsaw Chapter Ends!");
    panel->coinText = PlainText("coins", card, {0, -170}, {500, 70}, 48, kInk);
    // Hiding does the rest of the work, so OK is bound directly to it. PANEL_ACTIVE_Hide looks for
    // an Image on the button's own object to pass to the shop, which relies on Tap putting both on
    // one object.
    panel->okBtn = Tap("ok", card, {0, -280}, {260, 90}, kGreen, "PANEL_ACTIVE_Hide", "OK");
    return root;
}

Ref<GameObject> BuildComplete(eng::BuildContext& ctx) {
    auto root = Root(ctx, "JigsawRecallCompletePanel");
    auto panel = root->AddComponent<JigsawRecallCompletePanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = NoticeCard(root, panel->titleText, panel->jigsawRecallIm, "Jigsaw Completed!");
    // Left without text: the panel formats the chapter's title into it each time it is shown.
    panel->contentText = PlainText("content", card, {0, -160}, {800, 80}, 36, kInk);
    panel->okBtn = Tap("ok", card, {0, -280}, {260, 90}, kGreen, "PANEL_ACTIVE_Hide", "OK");
    return root;
}

Ref<GameObject> BuildTip(eng::BuildContext& ctx) {
    auto root = Root(ctx, "JigsawRecallTipPanel");
    auto panel = root->AddComponent<JigsawRecallTipPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {800, 500});
    panel->titleText = Key("title", card, {0, 190}, {700, 80}, 54, "Tips");
    // The panel keeps no reference to this text, since nothing in it changes from one showing to
    // the next.
    Key("text", card, {0, 30}, {700, 160}, 36, "Play levels to earn jigsaw boxes!");
    // The two buttons are the two ways out: closing returns to the last jigsaw screen, while Go
    // clears the queue and loads the next level.
    panel->closeButton = Tap("close", card, {370, 220}, {80, 80}, kRed, "CloseClick", "X");
    panel->GoButton = Tap("go", card, {0, -170}, {260, 90}, kGreen, "GoClick", "Go");
    return root;
}

// The list: a scroll rect over a viewport with the content, and the card template.
Ref<GameObject> BuildPreview(eng::BuildContext& ctx) {
    auto root = Root(ctx, "JigsawRecallPreviewPanel");
    auto panel = root->AddComponent<JigsawRecallPreviewPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1400, 800});
    panel->titleText = Key("title", card, {0, 340}, {900, 80}, 56, "Jigsaw preview");
    panel->closeButton = Tap("close", card, {670, 370}, {80, 80}, kRed, "CloseClick", "X");
    auto scroll = Rect("scroll", card, {0, -30}, {1300, 620});
    auto view = Rect("viewport", scroll, {}, {1300, 620});
    // Clips the cards to the viewport, so those scrolled past its sides are not drawn over the
    // rest of the card.
    view->AddComponent<eng::RectMask2D>();
    auto content = Rect("content", view, {}, {1300, 620});
    auto rect = scroll->AddComponent<eng::ScrollRect>();
    rect->content = Ref<eng::RectTransform>(RectOf(content));
    rect->viewport = Ref<eng::RectTransform>(RectOf(view));
    // The list moves sideways only, and without inertia it does not glide on after a drag.
    rect->vertical = false;
    rect->inertia = false;
    // Starts disabled, so dragging moves nothing until the component is enabled.
    rect->SetEnabled(false);
    auto list = scroll->AddComponent<JigsawRecallScrollView>();
    list->m_ScrollRect = rect;
    // Copied from the scroll rect, so its viewport and content must be set first; this keeps both
    // components on the same two rects.
    list->m_View = rect->viewport;
    list->m_Content = rect->content;
    // With cards 360 wide, the gap of 40 puts neighbours 400 apart. Three cards with the side
    // margins come to 450 + 1160 + 450 = 2060, wider than the viewport's 1300.
    list->spacing = {40, 0};
    list->padding = {450, 450, 0, 0};
    // The card template: cover, title and state.
    auto item = Box("card", scroll, {}, {360, 520}, {0.93f, 0.84f, 0.62f, 1});
    // The whole card is the tap area; its button targets this same image.
    item->raycastTarget = true;
    item->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = item;
    auto cell = item->GetGameObject()->AddComponent<JigsawRecallItem>();
    cell->im = Box("cover", item->GetGameObject(), {0, 60}, {320, 240}, Color::White());
    cell->tileText = PlainText("title", item->GetGameObject(), {0, -120}, {340, 60}, 36, kInk);
    cell->stateText = PlainText("state", item->GetGameObject(), {0, -200}, {340, 60}, 32, kGreen);
    // The template stays hidden and hangs under the scroll object, outside the content, so it is
    // not one of the list's own cards.
    item->GetGameObject()->SetActive(false);
    list->itemPfb = item->GetGameObject();
    panel->scrollView = list;
    return root;
}

}  // namespace

// Only registers the builders; no panel is built here. A name that already has a builder keeps it,
// so repeated calls change nothing.
void RegisterPanels() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"Jigsaw/JigsawRecallAddBoxPanel", BuildAddBox}, {"Jigsaw/JigsawRecallBuyPanel", BuildBuy},
        {"Jigsaw/JigsawRecallStatrPanel", BuildStatr},   {"Jigsaw/JigsawRecallEndPanel", BuildEnd},
        {"Jigsaw/JigsawRecallCompletePanel", BuildComplete}, {"Jigsaw/JigsawRecallTipPanel", BuildTip},
        {"Jigsaw/JigsawRecallPreviewPanel", BuildPreview}};
    for (const auto& [name, build] : builders)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
}

}  // namespace game::JigsawTemplates
