/*
 * Builds the game's panels in code, as trees of objects and components, and registers their
 * builders under "UI/" paths. A builder starts from Root, adds the panel's component, lays out
 * boxes, texts and buttons below it, and stores in the component's fields the parts the panel
 * works with later. Clicks and animation ends are tied to handlers through Bind by their names, as
 * strings the compiler can't check, so renaming a handler needs the same change here.
 * RegisterMissing is the entry point; a path in its table is registered only while it is still
 * free, so an earlier registration wins.
 */
#include "game/ui/UITemplates.h"

#include "game/farm/FertileFieldTemplates.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "engine/app/Screen.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/content/DownLoadPanel.h"
#include "game/core/content/IsDownLoadPanel.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/GiftCodePanel.h"
#include "game/events/PassTemplates.h"
#include "game/events/PiggyBankTemplates.h"
#include "game/events/SignInTemplates.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/BasketTemplates.h"
#include "game/farm/CropMasterTemplates.h"
#include "game/events/PassTipsPanel.h"
#include "game/farm/CMintroducePanel.h"
#include "game/farm/CollectPanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/services/ServiceTemplates.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/ShopTemplates.h"
#include "game/shop/BoosterOfferTemplates.h"
#include "game/shop/VideoOfferTemplates.h"
#include "game/ui/BallCardEntrancePanel.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/EndPanel.h"
#include "game/ui/DaoJu.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/EntranceSprites.h"
#include "game/ui/FunctionLockedPanel.h"
#include "game/ui/GetPropPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/SettingsTemplates.h"
#include "game/ui/UseAdd5Panel.h"
#include "game/ui/WinPanel.h"
#include "game/ui/WildTipPanel.h"
#include "game/ui/WaitPanel.h"
#include "game/ui/WelcomePanel.h"
#include "engine/ui/Toggle.h"
#include "game/events/RubyRushAddGemsPanel.h"
#include "game/events/RubyRushTemplates.h"
#include "game/events/PiggyBankPanel.h"
#include "game/ui/TemplateParts.h"
#include "game/services/AccountTemplates.h"
#include "game/ui/QueuedPopupTemplates.h"
#include "game/farm/BarnTemplates.h"
#include "game/farm/HarvestTemplates.h"

namespace game::UITemplates {

namespace {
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
using templateparts::Card;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::RectTransform;
using eng::Vector2;

// Backdrop of the two notices that have no card, the no-ads and the locked-function one. At 92%
// opacity it is dark enough for their white text over whatever lies behind.
const Color kNotice{0.12f, 0.10f, 0.08f, 0.92f};

// A text showing a localization key.
Ref<LocalizationText> Label(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                            const std::string& key, float fontSize, Color color) {
    auto go = Rect(name, parent, at, size);
    auto text = go->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = eng::TextAnchor::MiddleCenter;
    // A label often lies over a button or a card; as no raycast target it doesn't take the tap
    // meant for what is under it.
    text->raycastTarget = false;
    auto localized = go->AddComponent<LocalizationText>();
    localized->text = text;
    localized->key = key;
    return localized;
}

// The box is both the tap area and the graphic the button tints. The label is a child of the same
// size, so it moves and hides with the button and can be found from it with
// GetComponentInChildren, as BuildWin does. No click is bound here: the caller binds one or hands
// the button to its panel.
Ref<eng::Button> TextButton(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color,
                            const std::string& key) {
    auto image = Box(name, parent, at, size, color);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Label("Text", image->GetGameObject(), {}, size, key, 40, Color::White());
    return button;
}

// The position is that of the button's centre, measured from the parent's centre unless the caller
// changes the anchors afterwards. On the 900 x 420 download card, {430, 190} therefore lies 20
// inside the right and top edges (450 - 430 and 210 - 190). The X is plain text with no
// localization key.
Ref<eng::Button> CloseButton(eng::ParentArg parent, Vector2 at) {
    auto image = Box("close", parent, at, {72, 72}, kRed);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    auto x = Rect("x", image->GetGameObject(), {}, {72, 72})->AddComponent<eng::Text>();
    x->text = "X";
    x->fontSize = 40;
    x->color = Color::White();
    x->alignment = eng::TextAnchor::MiddleCenter;
    x->raycastTarget = false;
    return button;
}

Ref<GameObject> BuildMask(eng::BuildContext& ctx) {
    auto root = Root(ctx, "MaskPanel", MaskPanel::kOrder, eng::PanelAnimation::Style::Fade);
    // The empty size doesn't matter, because Stretch makes the layer fill the root; the same
    // pattern serves the other full-size layers below. Black at 60% darkens the screen but leaves
    // it recognizable.
    auto dim = Box("dim", root, {}, {}, {0, 0, 0, 0.6f});
    Stretch(dim->GetGameObject());
    auto panel = root->AddComponent<MaskPanel>();
    panel->maskPanel = root->GetComponent<eng::PanelAnimation>();
    // The panel hears of both ends of its fade. The middle argument names the handler and the last
    // one the animation's event, so swapping them would bind nothing useful.
    Bind(root, "OutAnimComplete", "onHideFinished");
    Bind(root, "InAnimComplete", "onShowFinished");
    return root;
}

Ref<GameObject> BuildNoAds(eng::BuildContext& ctx) {
    auto root = Root(ctx, "NoAdsPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    // Low on the screen, so that the panel it explains stays readable above it.
    Box("bg", root, {0, -390}, {980, 180}, kNotice);
    auto panel = root->AddComponent<NoAdsPanel>();
    panel->noAdsPanel = root->GetComponent<eng::PanelAnimation>();
    // The text sits 30 left of centre to leave room for the close button: it spans x -460 to 400,
    // and the button, 72 wide at 450, begins at 414. Widening the text by more than 28 would run
    // it under the button.
    panel->content = Label("content", root, {-30, -390}, {860, 160}, "无网络下载失败", 40, Color::White());
    panel->closeBtn = CloseButton(root, {450, -320});
    Bind(panel->closeBtn->GetGameObject(), "CloseBtnClick");
    return root;
}

Ref<GameObject> BuildFunctionLocked(eng::BuildContext& ctx) {
    auto root = Root(ctx, "FunctionLockedPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    // The show animation is how long the notice stays readable.
    auto animation = root->GetComponent<eng::PanelAnimation>();
    animation->showDuration = 1.5f;
    Box("bg", root, {0, 0}, {760, 140}, kNotice);
    auto panel = root->AddComponent<FunctionLockedPanel>();
    panel->fLockedPanel = animation;
    panel->message = Label("message", root, {}, {720, 120}, "等待关卡开放", 44, Color::White());
    // The end of the lengthened show animation is reported to the panel here, so changing
    // showDuration also moves the moment onShowFinished arrives.
    Bind(root, "InAnimComplete", "onShowFinished");
    auto close = CloseButton(root, {350, 50});
    Bind(close->GetGameObject(), "CloseBtnClick");
    return root;
}

Ref<GameObject> BuildLoading(eng::BuildContext& ctx) {
    auto root = Root(ctx, "LoadingPanel", kPopupOrder, eng::PanelAnimation::Style::Fade);
    auto panel = root->AddComponent<LoadingPanel>();
    panel->loadingPanel = root->GetComponent<eng::PanelAnimation>();
    panel->bg = Box("bg", root, {}, {}, Color::Black());
    Stretch(panel->bg->GetGameObject());
    // The dots stand at x -80, 0 and 80 and enter loadingImages from left to right, so an index in
    // that list is also a place in the row. They are created after the black background, as later
    // siblings, to draw over it.
    for (int i = 0; i < 3; ++i) {
        auto dot = Box("loading" + std::to_string(i), root, {-80.f + 80.f * static_cast<float>(i), -300}, {40, 40},
                       kPaper);
        panel->loadingImages.push_back(dot->GetGameObject());
    }
    Bind(root, "OutAnimComplete", "onHideFinished");
    return root;
}

Ref<GameObject> BuildDownLoad(eng::BuildContext& ctx) {
    auto root = Root(ctx, "DownLoadPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto card = Card(root, {900, 420});
    Label("title", card, {0, 110}, {800, 80}, "DOWNLOADING", 52, kInk);
    auto sliderGo = Rect("slider", card, {0, -40}, {760, 56});
    auto track = sliderGo->AddComponent<eng::Image>();
    track->color = kFrame;
    auto fillArea = Rect("Fill Area", sliderGo, {}, {});
    // The fill area takes the whole track, so a full slider covers the track from end to end. The
    // fill itself gets no size here, since the slider sets its extent through fillRect.
    Stretch(fillArea);
    auto fill = Rect("Fill", fillArea, {}, {});
    fill->AddComponent<eng::Image>()->color = kGreen;
    auto slider = sliderGo->AddComponent<eng::Slider>();
    // The slider only displays progress; left interactable, it would let the player drag the bar.
    slider->interactable = false;
    slider->fillRect = Ref<RectTransform>(RectOf(fill));
    auto panel = root->AddComponent<DownLoadPanel>();
    panel->downLoadPanel = root->GetComponent<eng::PanelAnimation>();
    panel->slider = slider;
    panel->closeBtn = CloseButton(card, {430, 190});
    Bind(panel->closeBtn->GetGameObject(), "CloseBtnClick");
    return root;
}

Ref<GameObject> BuildIsDownLoad(eng::BuildContext& ctx) {
    auto root = Root(ctx, "IsDownLoadPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto card = Card(root, {900, 460});
    auto panel = root->AddComponent<IsDownLoadPanel>();
    panel->isDownLoadPanel = root->GetComponent<eng::PanelAnimation>();
    panel->downloadFieldNumText = Label("text", card, {0, 60}, {820, 200}, "下载场景窗口文本", 44, kInk);
    // The yes button is handed over with no click bound here, unlike no and close, which get their
    // handlers by name below. Look for its action where yesBtn is used, not among the bound names.
    panel->yesBtn = TextButton("yes", card, {180, -140}, {280, 100}, kGreen, "YES");
    panel->noBtn = TextButton("no", card, {-180, -140}, {280, 100}, kRed, "NO");
    Bind(panel->noBtn->GetGameObject(), "NoBtnClick");
    panel->closeBtn = CloseButton(card, {430, 210});
    Bind(panel->closeBtn->GetGameObject(), "CloseBtnClick");
    return root;
}

// A number text (not localized).
Ref<eng::Text> Number(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                      Color color, eng::TextAnchor anchor = eng::TextAnchor::MiddleRight) {
    // By default the digits are right-aligned, so numbers of different lengths end at the same
    // edge. In the win window each coin line puts its number at x 330 with width 320, so they all
    // end at x 490. The "0" stands until the panel writes a value.
    auto text = Rect(name, parent, at, size)->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = anchor;
    text->raycastTarget = false;
    text->text = "0";
    return text;
}

// A coin: a gold disc drawn as a square with a darker rim.
Ref<eng::Image> Coin(const std::string& name, eng::ParentArg parent, Vector2 at, float size) {
    // The face takes 78% of the rim, so a coin of 56 has a face of about 43.7 and a visible rim of
    // about 6 on each side. The rim is the parent and is what is returned: moving, scaling or
    // hiding it takes the face along.
    auto rim = Box(name, parent, at, {size, size}, {0.80f, 0.55f, 0.10f, 1});
    Box("face", rim->GetGameObject(), {}, {size * 0.78f, size * 0.78f}, {1.0f, 0.82f, 0.20f, 1})->raycastTarget =
        false;
    rim->raycastTarget = false;
    return rim;
}

// The win screen: the window low on the screen (its y is set by the look),
// the stars and flags above its lines, the x2 stamp, the ball bonus and the buttons.
Ref<GameObject> BuildWin(eng::BuildContext& ctx) {
    auto root = Root(ctx, "WinPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<WinPanel>();
    panel->winPanel = root->GetComponent<eng::PanelAnimation>();
    panel->cg = root->GetComponent<eng::CanvasGroup>();
    // This panel's handlers are called ShowPanelCompleted and OutPanelAnimComplete, while most
    // other builders bind InAnimComplete and OutAnimComplete. Lines copied from another builder
    // would name handlers that don't match.
    Bind(root, "ShowPanelCompleted", "onShowFinished");
    Bind(root, "OutPanelAnimComplete", "onHideFinished");

    const Color gold{1.0f, 0.84f, 0.25f, 1};
    auto bgImage = Box("bg", root, {0, 370}, {1100, 760}, {0.20f, 0.42f, 0.78f, 1});
    auto* bgRect = RectOf(bgImage->GetGameObject());
    // Anchoring to the bottom centre keeps the window's distance from the lower edge on screens of
    // any height. An anchored position is measured from the anchors, so it is given again right
    // after they change. At y 370 a window 760 high with its pivot in the middle reaches 10 below
    // the screen's edge.
    bgRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    bgRect->SetAnchoredPosition({0, 370});
    panel->bg = Ref<RectTransform>(bgRect);
    auto bg = bgImage->GetGameObject();
    Box("inner", bg, {0, -20}, {1000, 560}, {0, 0, 0, 0.28f})->raycastTarget = false;

    // Stars and their flags above the window.
    auto starsGo = Rect("objs_stars", bg, {0, 330}, {600, 200});
    panel->objs_stars = starsGo->AddComponent<eng::CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
        // This gives x -190, 0 and 190, with the middle star raised by 30. The arrays starBgs and
        // stars share this index, so star i always lies over background i.
        const Vector2 at{-190.f + 190.f * static_cast<float>(i), i == 1 ? 30.f : 0.f};
        auto back = Box("starBg" + std::to_string(i), starsGo, at, {150, 150}, {0.12f, 0.12f, 0.2f, 1});
        // A square turned by 45 degrees stands in for a star. The background is 150 wide and the
        // star 120, which leaves a dark rim of 15 on each side.
        back->GetTransform()->SetLocalEulerAngles({0, 0, 45});
        panel->starBgs[static_cast<size_t>(i)] = back;
        auto star = Box("star" + std::to_string(i), starsGo, at, {120, 120}, gold);
        star->GetTransform()->SetLocalEulerAngles({0, 0, 45});
        panel->stars[static_cast<size_t>(i)] = star;
    }
    auto flags = Rect("colorFlag(fade0)", bg, {0, 330}, {1000, 200});
    panel->colorFlags = flags->AddComponent<eng::CanvasGroup>();
    // The flags are active from the start but fully transparent; raising the group's alpha brings
    // in the four together.
    panel->colorFlags->alpha = 0;
    const Color flagColors[] = {{0.95f, 0.30f, 0.35f, 1}, {0.30f, 0.80f, 0.45f, 1}, {1.0f, 0.75f, 0.2f, 1},
                                {0.45f, 0.6f, 1.0f, 1}};
    for (int i = 0; i < 4; ++i) {
        // Even flags go left and odd ones right, giving x -400, 400, -470 and 470. The first pair
        // hangs at y 10 and the outer pair at -30. The tilt uses the same sign, 12 degrees on the
        // left and -12 on the right, so both sides mirror each other.
        const float side = i % 2 == 0 ? -1.f : 1.f;
        const float x = side * (i < 2 ? 400.f : 470.f);
        auto flag = Box("flag" + std::to_string(i), flags, {x, i < 2 ? 10.f : -30.f}, {70, 110}, flagColors[i]);
        flag->GetTransform()->SetLocalEulerAngles({0, 0, side * -12.f});
        flag->raycastTarget = false;
    }

    // The coin lines.
    const Color white = Color::White();
    Label("ccLabel", bg, {-200, 200}, {460, 80}, "Collected", 46, white);
    Coin("ccCoin", bg, {120, 200}, 56);
    panel->ccText = Number("ccText", bg, {330, 200}, {320, 80}, 50, white);
    Label("lcLabel", bg, {-200, 100}, {460, 80}, "Level Complete", 46, white);
    // The coin of this line is kept in a field of the panel, unlike the coins of the other lines,
    // which are plain decoration. The panel can reach this picture without searching the tree.
    panel->moneyAddition = Coin("moneyAddition", bg, {120, 100}, 56);
    panel->lcText = Number("lcText", bg, {330, 100}, {320, 80}, 50, white);
    // Label, coin and number hang under one object, so the whole line can be switched by a single
    // SetActive. Their y is 0 because the line itself carries the height; the total below is built
    // in the same way.
    auto challengeLine = Rect("challengeWinTextOBJ", bg, {0, 0}, {1000, 90});
    Label("challengeLabel", challengeLine, {-200, 0}, {460, 80}, "Challenge Complete", 44, white);
    Coin("chCoin", challengeLine, {120, 0}, 56);
    panel->challengeText = Number("challengeText", challengeLine, {330, 0}, {320, 80}, 50, white);
    panel->challengeWinTextOBJ = challengeLine;
    auto total = Rect("obj_totalMoney", bg, {0, -110}, {1000, 100});
    Box("line", total, {0, 55}, {900, 4}, gold)->raycastTarget = false;
    Label("sumLabel", total, {-200, 0}, {460, 90}, "Total", 54, gold);
    Coin("sumCoin", total, {120, 0}, 66);
    panel->sumText = Number("sumText", total, {330, 0}, {320, 90}, 62, gold);
    panel->obj_totalMoney = total;

    // The x2 stamp over the total.
    auto stamp = Box("cheng2Image", bg, {420, -110}, {130, 90}, {0.85f, 0.15f, 0.15f, 1});
    // Number supplies the unlocalized text here, but it writes "0" and aligns right by default, so
    // the centre anchor is passed and the text replaced straight after.
    auto stampText = Number("x2", stamp->GetGameObject(), {}, {130, 90}, 56, white, eng::TextAnchor::MiddleCenter);
    stampText->text = "x2";
    stamp->GetGameObject()->SetActive(false);
    panel->cheng2Image = stamp;

    // The bonus bar's prize and the stamp pack beside the lines.
    auto bonus = Rect("BonebonusObj", bg, {-440, 150}, {160, 160});
    // The picture is offset within its group: from the window's centre it lies at x -440 - 157.51
    // = -597.51, about 47.5 outside the left edge at -550. Moving the group moves the picture with
    // it.
    panel->BonebonusImage = Box("BonebonusImage", bonus, {-157.51f, 4.66f}, {110, 110}, {0.55f, 0.35f, 0.85f, 1});
    // The group is switched off, not the picture inside it, so showing the prize means activating
    // BonebonusObj. The stamp pack below follows the same rule with stampPackObj.
    bonus->SetActive(false);
    panel->BonebonusObj = bonus;
    auto pack = Rect("stampPack", bg, {-440, -100}, {140, 160});
    panel->stampPackImage = Box("stampPackImage", pack, {}, {120, 150}, {0.95f, 0.9f, 0.7f, 1});
    pack->SetActive(false);
    panel->stampPackObj = pack;

    // The ball-basket bonus: a chest that pops, shakes and bursts into coins.
    auto ball = Rect("ballReward", bg, {0, 0}, {220, 220});
    panel->ballRewardCg = ball->AddComponent<eng::CanvasGroup>();
    // Two things hide the ball bonus: the group's alpha of 0 and the zero scale of both the light
    // and the chest. Raising the alpha alone shows nothing; each part must also be scaled up. The
    // light is created first, so it lies behind the chest, and at 300 it shows round the chest's
    // 180 x 150.
    panel->ballRewardCg->alpha = 0;
    auto light = Box("ballRewardLight", ball, {}, {300, 300}, {1, 0.95f, 0.6f, 0.5f});
    light->raycastTarget = false;
    light->GetTransform()->SetLocalScale({0, 0, 0});
    panel->ballRewardLightRt = Ref<RectTransform>(RectOf(light->GetGameObject()));
    auto chest = Box("ballRewardRt", ball, {}, {180, 150}, {0.75f, 0.45f, 0.15f, 1});
    chest->raycastTarget = false;
    chest->GetTransform()->SetLocalScale({0, 0, 0});
    Coin("coin", chest->GetGameObject(), {0, 20}, 70);
    panel->ballRewardRt = Ref<RectTransform>(RectOf(chest->GetGameObject()));
    auto coin = Coin("preRotateMoney", bg, {}, 48);
    coin->GetGameObject()->SetActive(false);
    panel->preRotateMoney = coin->GetGameObject();

    // The buttons under the lines (the layouts move them along x).
    panel->replayBtn = TextButton("replayBtn", bg, {-220, -290}, {200, 110}, kRed, "REPLAY");
    Bind(panel->replayBtn->GetGameObject(), "Btn_ReplayClick");
    panel->btn_collect = TextButton("btn_collect", bg, {100, -290}, {300, 110}, kGreen, "COLLECT");
    Bind(panel->btn_collect->GetGameObject(), "Btn_CollectClick");
    // As placed here the two collect buttons overlap: btn_collect spans x -50 to 250 and this one
    // 128 to 448. It starts hidden, so a layout that shows both has to set their x first.
    panel->watchADBtn = TextButton("watchADBtn", bg, {288, -290}, {320, 110}, {0.95f, 0.6f, 0.1f, 1}, "COLLECT");
    Bind(panel->watchADBtn->GetGameObject(), "WatchADBtnClick");
    // The x2 label is written with " x2" at each opening.
    auto adLabel = panel->watchADBtn->GetGameObject()->GetComponentInChildren<LocalizationText>();
    if (adLabel) {
        panel->text_btn_collectAD = adLabel->text;
        // Only the localizing component goes; the Text stays on its object and has just been
        // stored in the panel. With the component left on, its key could overwrite the string that
        // carries the " x2". The text pointer has to be read before this call.
        eng::Destroy(adLabel);
    }
    panel->watchADBtn->GetGameObject()->SetActive(false);
    return root;
}

// The level entry dialog; its blocks sit where the dialog's code moves them.
Ref<GameObject> BuildEntrance(eng::BuildContext& ctx) {
    auto root = Root(ctx, "EntrancePanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<EntrancePanel>();
    panel->entrancePanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "InAnimComplete", "onShowFinished");
    Bind(root, "OutAnimComplete", "onHideFinished");
    // The background takes the dialog's size (1150 x 800, or 1360 x 900 with the boosters); its paper follows it.
    panel->bg = Box("bg", root, {}, {1150, 800}, kFrame);
    auto paper = Box("paper", panel->bg->GetGameObject(), {}, {}, kPaper)->GetGameObject();
    Stretch(paper);
    // With the anchors stretched, these offsets are insets from the background's edges, so a
    // border of 10 in the frame colour stays visible at either size: a 1150 x 800 background gets
    // 1130 x 780 of paper.
    RectOf(paper)->SetOffsetMin({10, 10});
    RectOf(paper)->SetOffsetMax({-10, -10});
    // The content is a sibling of the background, not its child, so resizing the background
    // doesn't shift the rows, and the scale set at the end of this builder applies to the content
    // alone.
    auto content = Rect("content", root, {}, {1360, 900});
    panel->plainTitle = Label("title", content, {0, 300}, {1000, 90}, "关卡", 64, kInk);
    // This title has the same place, size and key as plainTitle and starts hidden. They are
    // alternatives: with both active the texts would print over each other.
    panel->title = Label("title1", content, {0, 300}, {1000, 90}, "关卡", 64, kInk);
    panel->title->GetGameObject()->SetActive(false);
    // This second line spans y 156 to 236, inside the band of the star row, which is 110 high
    // around 190. It too starts hidden, so by default the stars have that space to themselves.
    panel->title2 = Label("title2", content, {0, 196}, {1000, 80}, "关卡", 56, kInk);
    panel->title2->GetGameObject()->SetActive(false);
    panel->starsBlock = Rect("stars", content, {0, 190}, {400, 110});
    const Color kGold{1.f, 0.8f, 0.15f, 1};
    for (int k = 0; k < 3; ++k) {
        panel->stars[k] = Box("star" + std::to_string(k), panel->starsBlock, {-120.f + 120.f * static_cast<float>(k), 0},
                              {96, 96}, Color::White());
        panel->stars[k]->sprite = EntranceSprite("star");
    }
    // The booster row: three toggles, hidden until level 15 is reached.
    panel->daoJuRow = Rect("daoJuRow", content, {0, 8.7f}, {1200, 260});
    const char* names[3] = {"Card Sweeper", "Wild Fall", "Card Slot"};
    const char* intros[3] = {"Clears three cards from the board.", "Drops wild cards onto the board.",
                             "Keeps one extra card aside."};
    for (int i = 0; i < 3; ++i) {
        // The slots stand at x -400, 0 and 400. Each is 300 wide, which leaves gaps of 100 between
        // them.
        const float x = -400.f + 400.f * static_cast<float>(i);
        auto slot = Box(std::string("DaoJu") + std::to_string(i), panel->daoJuRow, {x, 0}, {300, 220},
                        {0.93f, 0.86f, 0.68f, 1});
        // The booster's toggle (its picture, stock badge, check mark and price).
        auto toggle = MakeDaoJuToggle(static_cast<DaoJuType>(i + 1), slot->GetGameObject());
        // The toggle is shrunk to 78% and lifted by 25 to free the lower part of the slot for the
        // name at y -85.
        toggle->GetTransform()->SetLocalPosition({0, 25, 0});
        toggle->GetTransform()->SetLocalScale({0.78f, 0.78f, 1});
        panel->daoJus[static_cast<size_t>(i)] = toggle;
        Label("name", slot->GetGameObject(), {0, -85}, {290, 44}, names[i], 32, kInk);
        // The description hangs directly below its slot: 80 high around y -150, its top is at
        // -110, exactly the slot's lower edge. Its width of 380 exceeds the slot's 300 but still
        // fits the spacing of 400, with 20 between neighbours. It stays hidden until it is asked
        // for.
        auto intro = Rect("intro", slot->GetGameObject(), {0, -150}, {380, 80})->AddComponent<eng::Text>();
        intro->fontSize = 26;
        intro->alignment = eng::TextAnchor::MiddleCenter;
        intro->raycastTarget = false;
        intro->color = panel->daoJUTextColor;
        auto localized = intro->GetGameObject()->AddComponent<LocalizationText>();
        localized->text = intro;
        localized->key = intros[i];
        intro->GetGameObject()->SetActive(false);
        panel->daoJuIntroTexts[i] = intro;
    }
    // The button is centred on the row's right edge at x 600. Its left side at 564 stays clear of
    // the last slot, which ends at 550. As a child of the row it is hidden and shown with the
    // boosters.
    auto info = Box("daoJuIntroBtn", panel->daoJuRow, {600, 90}, {72, 72}, Color::White());
    info->sprite = EntranceSprite("i图标");
    info->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = info;
    Bind(info->GetGameObject(), "DaoJuIntroPanelActive");
    panel->daoJuIntroBtnImage = info;
    panel->daoJuRow->SetActive(false);
    // The ticket: the price in coins, and beside it the free plays or the discounted price.
    panel->ticketBlock = Rect("ticket", content, {0, -190}, {900, 110});
    panel->costBlock = Rect("cost", panel->ticketBlock, {0, 0}, {320, 100});
    Box("coin", panel->costBlock, {-110, 0}, {72, 72}, Color::White())->sprite = EntranceSprite("coin");
    panel->ticketText = Rect("price", panel->costBlock, {40, 0}, {220, 90})->AddComponent<eng::Text>();
    panel->ticketText->fontSize = 52;
    panel->ticketText->color = kInk;
    panel->ticketText->alignment = eng::TextAnchor::MiddleCenter;
    // The free-play block and the discount block further down share the position {170, 0} beside
    // the price and both start hidden. They are alternatives; activating both would overprint
    // them.
    panel->freeBlock = Rect("free", panel->ticketBlock, {170, 0}, {360, 100});
    panel->freeCountText = Label("count", panel->freeBlock, {0, 0}, {360, 60}, "FreePlay剩余", 40, kGreen);
    panel->freeTimeText = Rect("time", panel->freeBlock, {0, -40}, {360, 40})->AddComponent<eng::Text>();
    panel->freeTimeText->fontSize = 32;
    panel->freeTimeText->color = kInk;
    panel->freeTimeText->alignment = eng::TextAnchor::MiddleCenter;
    panel->infiniteMark = Box("infinite", panel->freeBlock, {-150, 0}, {50, 50}, kGreen)->GetGameObject();
    panel->freeBlock->SetActive(false);
    panel->discountBlock = Rect("discount", panel->ticketBlock, {170, 0}, {360, 100});
    // This group is not stored in a field of the panel, so code that fades the discount has to
    // fetch it from discountBlock.
    panel->discountBlock->AddComponent<eng::CanvasGroup>();
    panel->discountText = Rect("price", panel->discountBlock, {0, 10}, {300, 70})->AddComponent<eng::Text>();
    panel->discountText->fontSize = 52;
    panel->discountText->color = kRed;
    panel->discountText->alignment = eng::TextAnchor::MiddleCenter;
    panel->discountTimeText = Rect("time", panel->discountBlock, {0, -40}, {300, 36})->AddComponent<eng::Text>();
    panel->discountTimeText->fontSize = 28;
    panel->discountTimeText->color = kInk;
    panel->discountTimeText->alignment = eng::TextAnchor::MiddleCenter;
    panel->goldBadge = Box("gold", panel->discountBlock, {160, 30}, {44, 44}, kGold)->GetGameObject();
    panel->discountBlock->SetActive(false);
    // OK, and the ad button beside it.
    auto ok = TextButton("OKBtn", content, {0, -300}, {360, 120}, kGreen, "PLAY");
    Bind(ok->GetGameObject(), "OKBtnClick");
    panel->okBtn = ok->GetGameObject();
    // The ad button spans x -480 to -120 and OK spans -180 to 180, so as built they would overlap
    // by 60. The ad group starts inactive, and OK has the centre to itself until the dialog
    // rearranges them.
    panel->adBtnGroup = Rect("ADBtn", content, {-300, -300}, {360, 120});
    panel->adBtnBg = Box("bg", panel->adBtnGroup, {}, {360, 120}, Color::White());
    panel->adBtnBg->sprite = EntranceSprite("绿色按钮-通用");
    // The button sits on the group, which has no image of its own, so the child background serves
    // as its target graphic. Hiding the group therefore removes button, text and pictures
    // together.
    panel->adBtnGroup->AddComponent<eng::Button>()->targetGraphic = panel->adBtnBg;
    Bind(panel->adBtnGroup, "ADBtnClick");
    panel->adBtnText = Label("Text", panel->adBtnGroup, {30, 0}, {280, 100}, "持续20分钟", 34, Color::White());
    auto circle = Box("circle", panel->adBtnGroup, {-140, 0}, {70, 70}, Color::White());
    circle->sprite = EntranceSprite("coin");
    panel->circleImage = circle->GetGameObject();
    panel->pictureFrame = Rect("pictureFrame", panel->adBtnGroup, {0, 0}, {360, 120});
    // The booster's picture hangs over the left end of the button: its centre at x -191 is 11
    // beyond the edge at -180. It starts inactive, while the coin in circleImage near the same end
    // is active.
    panel->randomDaoJuPicture = Box("picture", panel->pictureFrame, {-191, 23}, {90, 90}, Color::White());
    panel->randomDaoJuPicture->GetGameObject()->SetActive(false);
    panel->adBtnGroup->SetActive(false);
    // The close button sits in the background's top right corner, whatever its size.
    auto close = CloseButton(panel->bg->GetGameObject(), {-20, -20});
    // With both anchors in the corner, {-20, -20} is measured from there. The button's centre thus
    // follows the edge: x 555 from the middle at width 1150, and 660 at width 1360.
    RectOf(close->GetGameObject())->SetAnchors({1, 1}, {1, 1});
    Bind(close->GetGameObject(), "CloseBtnClick");
    panel->closeBtn = close->GetGameObject();
    // The fertile-field block with the level's targets.
    panel->ffBlock = Rect("fertileField", content, {0, 0}, {1000, 300});
    panel->ffTargets = Rect("targets", panel->ffBlock, {0, 0}, {1000, 200});
    panel->ffBlock->SetActive(false);
    // The two badges stand at x -600 and 600, so in the narrow dialog, whose edges are at -575 and
    // 575, their centres lie just outside it. In the wide one, with edges at 680, they lie inside.
    panel->stampPackBtn = Box("stampPack", content, {-600, 300}, {90, 90}, kGreen)->GetGameObject();
    panel->stampPackBtn->SetActive(false);
    panel->rubyBadge = Box("rubyRush", content, {600, 300}, {90, 90}, kRed)->GetGameObject();
    panel->rubyBadge->SetActive(false);
    // The roulette's dark layer and its text.
    panel->panelMask = Box("panelMask", root, {}, {}, {0, 0, 0, 0});
    Stretch(panel->panelMask->GetGameObject());
    panel->panelMask->raycastTarget = false;
    panel->panelMask->GetGameObject()->SetActive(false);
    panel->rouletteText = Label("rouletteText", root, {0, 120}, {900, 100}, "LUCKY DRAW!", 64, Color::White());
    panel->rouletteText->GetGameObject()->SetActive(false);
    // The dialog is scaled down once on screens of 600 per mille or more.
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    // The ratio is short side over long side, so orientation doesn't matter. A 1536 x 2048 screen
    // gives 750 and gets the 0.67 scale; 1080 x 1920 gives 562.5 and leaves adaptiveScaling as it
    // was. The test for positive sizes comes first because it guards the division. The static
    // value is assigned, not multiplied, so building the dialog again doesn't shrink it further.
    if (w > 0 && h > 0 && std::min(w, h) / std::max(w, h) * 1000.f >= 600.f) EntrancePanel::adaptiveScaling = 0.67f;
    // Only the content is scaled. The background, the close button on it and the roulette layer
    // hang outside the content and keep their size.
    MyUIBase::SetPanelScale(content.Get(), EntrancePanel::adaptiveScaling);
    return root;
}

// The quit confirmation: its title and question follow what is quit.
Ref<GameObject> BuildEnd(eng::BuildContext& ctx) {
    auto root = Root(ctx, "EndPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<EndPanel>();
    panel->endPanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "OutAnimComplete", "onHideFinished");
    auto card = Card(root, {900, 460});
    // Title and question go to the panel as localized labels, so it can swap their keys for what
    // is being quit. The keys set here are those for leaving the game.
    panel->title = Label("title", card, {0, 150}, {820, 80}, "退出游戏？", 56, kInk);
    panel->content = Label("content", card, {0, 30}, {820, 120}, "确认退出游戏？", 40, kInk);
    auto yes = TextButton("yes", card, {180, -140}, {280, 100}, kGreen, "YES");
    Bind(yes->GetGameObject(), "YesBtnClick");
    auto no = TextButton("no", card, {-180, -140}, {280, 100}, kRed, "NO");
    Bind(no->GetGameObject(), "NoBtnClick");
    return root;
}

// A line of the coin block: its label and its value.
Ref<eng::Text> CoinRow(const Ref<GameObject>& parent, const std::string& name, const std::string& key, float y,
                       Ref<GameObject>* row) {
    auto line = Rect("row-" + name, parent, {0, y}, {1000, 70});
    // The line's object is returned only to callers that pass a place for it, so row may be null.
    // The function's own result is the value text, which starts at "0".
    if (row) *row = line;
    Label("label", line, {-200, 0}, {420, 70}, key, 44, kInk);
    auto value = Rect("value", line, {250, 0}, {360, 70})->AddComponent<eng::Text>();
    value->fontSize = 48;
    value->color = kInk;
    value->alignment = eng::TextAnchor::MiddleCenter;
    value->raycastTarget = false;
    value->text = "0";
    return value;
}

// The lose screen: the coins collected, the level-complete coins and the
// total; in a fertile field also the challenge coins or the targets it lacked.
Ref<GameObject> BuildLose(eng::BuildContext& ctx) {
    auto root = Root(ctx, "LosePanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<LosePanel>();
    panel->losePanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "OutAnimComplete", "onHideFinished");
    // The frame is the background's own colour showing round its paper.
    auto frame = Box("bg", root, {}, {1158, 800}, kFrame);
    panel->bg = frame->GetGameObject();
    panel->bgRt = RectOf(panel->bg);
    auto paper = Box("paper", panel->bg, {}, {}, kPaper);
    Stretch(paper->GetGameObject());
    // As in the entrance dialog, these are insets from stretched anchors: 8 on each side, so a
    // background of 1158 x 800 shows 1142 x 784 of paper and the border survives a resize.
    RectOf(paper->GetGameObject())->SetOffsetMin({8, 8});
    RectOf(paper->GetGameObject())->SetOffsetMax({-8, -8});
    auto card = paper->GetGameObject();
    Label("title", card, {0, 320}, {1000, 100}, "LEVEL FAILED", 72, kRed);
    // The fertile-field block: the verdict, the targets or the cleared text, and the strike line.
    panel->fertileFieldObj = Rect("fertileField", card, {0, 200}, {1000, 140});
    panel->noFinishText = Label("noFinishText", panel->fertileFieldObj, {0, 40}, {1000, 60}, "FertileField挑战未完成", 38, kInk);
    // The targets, the cleared text and the strike line share y -30. The targets and the text are
    // alternatives for that place, while the line is created last so that it crosses over them.
    // The whole block starts hidden through fertileFieldObj.
    panel->tipsContainer = Rect("tipsContainer", panel->fertileFieldObj, {0, -30}, {1000, 100});
    panel->clearText = Label("clearText", panel->fertileFieldObj, {0, -30}, {800, 70}, "Challenge cleared!", 44, kGreen)
                           ->GetGameObject();
    panel->line = RectOf(Box("line", panel->fertileFieldObj, {0, -30}, {500, 24}, {0.8f, 0.3f, 0.22f, 0.6f})
                             ->GetGameObject());
    panel->fertileFieldObj->SetActive(false);
    // The coin block hangs from the top of the background.
    auto info = Rect("winInfo", card, {0, -369}, {1000, 300});
    panel->winInfo = RectOf(info);
    // Measured from the top edge, -369 puts the middle of this 300 high block 369 below it, so the
    // block covers 219 to 519. That distance holds when the background's height changes, which a
    // centred anchor wouldn't give.
    panel->winInfo->SetAnchors({0.5f, 1}, {0.5f, 1});
    panel->winInfo->SetAnchoredPosition({0, -369});
    panel->ccUI = CoinRow(info, "Collected", "Collected", 110, nullptr);
    // The level-complete and challenge lines also hand over their row objects, so the panel can
    // switch or move a whole line; Collected and Total pass null and give only their values. The
    // rows are 80 apart and 70 high, leaving 10 between them.
    panel->lcUI = CoinRow(info, "Level complete", "Level complete", 30, &panel->lcRow);
    panel->challengeUI = CoinRow(info, "Challenge", "Challenge Complete", -50, &panel->challengeRow);
    panel->sumUI = CoinRow(info, "Total", "Total", -130, nullptr);
    auto x2 = Rect("cheng2", card, {420, -60}, {110, 70});
    auto x2Text = x2->AddComponent<eng::Text>();
    x2Text->text = "x2";
    x2Text->fontSize = 52;
    x2Text->color = kRed;
    x2Text->alignment = eng::TextAnchor::MiddleCenter;
    x2Text->raycastTarget = false;
    panel->cheng2 = RectOf(x2);
    // The mark is active but scaled to nothing, so it appears by scaling up, not by SetActive. The
    // win screen's stamp works the other way: it is inactive at full size.
    panel->cheng2->SetLocalScale({0, 0, 0});
    panel->text_tryAgain = Label("tryAgain", card, {0, -200}, {800, 70}, "Try again!", 44, kGreen)->GetGameObject();
    auto replay = TextButton("replay", card, {220, -310}, {320, 110}, kGreen, "REPLAY");
    Bind(replay->GetGameObject(), "ReplayBtnBtnClick");
    auto toMap = TextButton("toMap", card, {-220, -310}, {320, 110}, kFrame, "MAP");
    Bind(toMap->GetGameObject(), "ToMapBtnClick");
    return root;
}

// A loss notice: why the level was lost and the one button to the lose screen.
template <class T>
Ref<GameObject> BuildNotice(eng::BuildContext& ctx, const std::string& name, const std::string& key,
                            const std::string& hideEnd) {
    auto root = Root(ctx, name, kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    // The panel's component gets no references: nothing built below is stored in it. T has to
    // offer the handler End_GameBtnClick and the one named by hideEnd.
    root->AddComponent<T>();
    // The two notices name this handler differently, OutPanelAnimComplete for the chain lock and
    // OutAnimComplete for the bomb, which is why the caller passes it in.
    Bind(root, hideEnd, "onHideFinished");
    auto card = Card(root, {900, 420});
    Label("title", card, {0, 120}, {820, 80}, "LEVEL FAILED", 56, kRed);
    Label("content", card, {0, 20}, {820, 100}, key, 42, kInk);
    auto end = TextButton("endGame", card, {0, -130}, {360, 100}, kGreen, "END GAME");
    Bind(end->GetGameObject(), "End_GameBtnClick");
    return root;
}

Ref<GameObject> BuildLockLose(eng::BuildContext& ctx) {
    return BuildNotice<LockLosePanel>(ctx, "LockLosePanel", "The chain lock can no longer be opened.",
                                      "OutPanelAnimComplete");
}

Ref<GameObject> BuildBoom(eng::BuildContext& ctx) {
    return BuildNotice<BoomPanel>(ctx, "BoomPanel", "A bomb went off!", "OutAnimComplete");
}

// A count or a price: its icon (a green dot when none is named) beside a number.
std::pair<Ref<GameObject>, Ref<eng::Text>> IconValue(const char* name, const Ref<GameObject>& card, float y,
                                                     const std::string& icon) {
    auto group = Rect(name, card, {0, y}, {400, 80});
    // A sprite is multiplied by the image's colour, so white shows it unchanged. Without a sprite
    // the box itself is the icon and needs the green. An empty name must not reach EntranceSprite,
    // hence the test on the next line too.
    auto image = Box("icon", group, {-80, 0}, {72, 72}, icon.empty() ? kGreen : Color::White());
    if (!icon.empty()) image->sprite = EntranceSprite(icon);
    image->raycastTarget = false;
    auto text = Rect("value", group, {60, 0}, {200, 80})->AddComponent<eng::Text>();
    text->fontSize = 48;
    text->color = kInk;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return {group, text};
}

// The +5 offer: the owned packs or the price, continue and close.
Ref<GameObject> BuildUseAdd5(eng::BuildContext& ctx) {
    auto root = Root(ctx, "UseAdd5Panel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<UseAdd5Panel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 520});
    Label("title", card, {0, 180}, {820, 80}, "Five more cards?", 56, kInk);
    Label("content", card, {0, 80}, {820, 90}, "Keep playing with 5 more cards!", 40, kInk);
    // Count and price are built in the same place, and both are active when this builder ends;
    // choosing which of them to show is left to the panel. std::tie unpacks the pair straight into
    // its fields, the group for visibility and the text for the number.
    std::tie(panel->countGroup, panel->countUI) = IconValue("count", card, -20, "");
    std::tie(panel->priceGroup, panel->priceUI) = IconValue("price", card, -20, "coin");
    auto go = TextButton("continue", card, {0, -160}, {360, 100}, kGreen, "CONTINUE");
    Bind(go->GetGameObject(), "ContinueBtnClick");
    auto close = CloseButton(card, {-20, -20});
    RectOf(close->GetGameObject())->SetAnchors({1, 1}, {1, 1});
    Bind(close->GetGameObject(), "CloseBtnClick");
    return root;
}

// The wild-card suggestion: the quest's six suit slots, the wild cards owned
// or their price, use, close and the do-not-suggest toggle.
Ref<GameObject> BuildWildTip(eng::BuildContext& ctx) {
    auto root = Root(ctx, "WildTipPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<WildTipPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1000, 620});
    panel->StreakQuesrtext = Label("StreakQuesrtext", card, {0, 240}, {900, 80}, "STREAK QUEST", 56, kInk);
    Label("content", card, {0, 160}, {900, 70}, "Use a wild card to finish the quest!", 38, kInk);
    for (int i = 0; i < WildTipPanel::kSlots; ++i) {
        // Six slots give x -375, -225, -75, 75, 225 and 375, centred on the card with gaps of 30.
        // The start value fits that count only: another kSlots would need a new one, or the row
        // would sit off centre.
        const float x = -375.f + 150.f * static_cast<float>(i);
        auto slot = Rect("hit" + std::to_string(i), card, {x, 40}, {120, 120});
        panel->hitGos[static_cast<size_t>(i)] = slot;
        Box("slotBg", slot, {}, {120, 120}, {0.85f, 0.78f, 0.62f, 1})->raycastTarget = false;
        auto suit = Box("suit", slot, {}, {90, 90}, Color::White());
        suit->raycastTarget = false;
        panel->hitSuitIms[static_cast<size_t>(i)] = suit;
        // The check mark hangs at the slot's lower right corner under its own group, so it can be
        // faded without touching the suit. hitGos, hitSuitIms and hitCgs share the slot's index.
        auto marker = Rect("marker", slot, {40, -40}, {44, 44});
        auto check = Box("check", marker, {}, {44, 44}, kGreen);
        check->raycastTarget = false;
        panel->hitCgs[static_cast<size_t>(i)] = marker->AddComponent<eng::CanvasGroup>();
    }
    std::tie(panel->countGroup, panel->countText) = IconValue("count", card, -80, "");
    std::tie(panel->coinGroup, panel->coinText) = IconValue("coin", card, -80, "coin");
    panel->useBtn = TextButton("use", card, {0, -190}, {320, 100}, kGreen, "USE");
    Bind(panel->useBtn->GetGameObject(), "UseWild");
    panel->closeBtn = CloseButton(card, {-20, -20});
    RectOf(panel->closeBtn->GetGameObject())->SetAnchors({1, 1}, {1, 1});
    Bind(panel->closeBtn->GetGameObject(), "CloseBtnClick");
    auto toggleBox = Box("toggle", card, {-300, -270}, {48, 48}, Color::White());
    panel->toggle = toggleBox->GetGameObject()->AddComponent<eng::Toggle>();
    panel->toggle->targetGraphic = toggleBox;
    // The toggle starts off, and it is set without a notification so that building the panel isn't
    // taken for the player's own choice.
    panel->toggle->SetIsOnWithoutNotify(false);
    Label("toggleText", card, {20, -270}, {560, 60}, "Don't suggest again", 34, kInk);
    return root;
}

// The ball-card intro: a ball picture beside the entry dialog.
Ref<GameObject> BuildBallCardEntrance(eng::BuildContext& ctx) {
    // One order above the other popups keeps the ball over the entry dialog, which uses
    // kPopupOrder itself.
    auto root = Root(ctx, "BallCardEntrancePanel", kPopupOrder + 1, eng::PanelAnimation::Style::Fade);
    // This panel lies on top of the dialog, so it must let taps through or the dialog's buttons
    // would stop working. The call counts on Root having put a CanvasGroup on the object.
    root->GetComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    auto panel = root->AddComponent<BallCardEntrancePanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    panel->ballRt = Rect("ballRt", root, {560, 260}, {120, 120});
    panel->tipIm = panel->ballRt->AddComponent<eng::Image>();
    panel->tipIm->sprite = EntranceSprite("ball");
    panel->tipIm->raycastTarget = false;
    return root;
}

// The welcome of a new player: a greeting and the button into level 1.
Ref<GameObject> BuildWelcome(eng::BuildContext& ctx) {
    auto root = Root(ctx, "WelcomePanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<WelcomePanel>();
    panel->welcomePanel = root->GetComponent<eng::PanelAnimation>();
    panel->prePanel = root;
    panel->bg = Card(root, {960, 520});
    Label("title", panel->bg, {0, 170}, {880, 90}, "WELCOME!", 64, kGreen);
    Label("content", panel->bg, {0, 40}, {880, 140}, "Welcome to the farm! Play cards one higher or lower to clear the board.",
          38, kInk);
    // No handler is bound by name in this builder; the panel receives the button and the click is
    // attached through btn_ok. The three buttons of the end-of-map dialog below are handed over in
    // the same way.
    panel->btn_ok = TextButton("ok", panel->bg, {0, -160}, {320, 110}, kGreen, "PLAY");
    return root;
}

// The end-of-map dialog: its text and the one button its state shows.
Ref<GameObject> BuildWait(eng::BuildContext& ctx) {
    auto root = Root(ctx, "WaitPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<WaitPanel>();
    panel->waitPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {960, 520});
    auto star = Box("AllStar", card, {0, 180}, {90, 90}, Color::White());
    star->sprite = EntranceSprite("star");
    star->raycastTarget = false;
    panel->AllStar = star->GetGameObject();
    panel->content = Label("content", card, {0, 30}, {880, 180}, "完成场景窗口文本", 40, kInk);
    // The three buttons share one place and size and are all active as built, so the panel has to
    // hide the two its state doesn't use before they are seen.
    panel->okBtn = TextButton("okBtn", card, {0, -160}, {320, 110}, kGreen, "OK");
    panel->moreStarBtn = TextButton("moreStarBtn", card, {0, -160}, {320, 110}, kGreen, "MORE STARS");
    panel->challengeBtn = TextButton("challengeBtn", card, {0, -160}, {320, 110}, kRed, "CHALLENGE");
    return root;
}

// A panel with no look yet: its component on a root with its animation.
template <class T>
eng::Templates::Builder Bare(const std::string& name) {
    // The name is captured by value because the builder runs later, when the string passed to Bare
    // may be gone. A reference captured here would dangle.
    return [name](eng::BuildContext& ctx) {
        auto root = Root(ctx, name, kPopupOrder, eng::PanelAnimation::Style::ScalePop);
        root->AddComponent<T>();
        return root;
    };
}

}  // namespace

// The order decides who wins a path. The shop, booster-offer and video-offer templates register
// first, so the table below leaves a path they took alone. The modules called at the end come
// after the table, when its paths are already taken.
void RegisterMissing() {
    ShopTemplates::Register();
    BoosterOfferTemplates::Register();
    VideoOfferTemplates::Register();
    // The names are the last part of the template path: "WinPanel" becomes "UI/WinPanel". To add a
    // panel, write its builder and give it a row here; a second row with the same name would be
    // skipped by the check in the loop.
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"MaskPanel", BuildMask},
        {"NoAdsPanel", BuildNoAds},
        {"FunctionLockedPanel", BuildFunctionLocked},
        {"LoadingPanel", BuildLoading},
        {"DownLoadPanel", BuildDownLoad},
        {"IsDownLoadPanel", BuildIsDownLoad},
        {"EntrancePanel", BuildEntrance},
        {"EndPanel", BuildEnd},
        {"LosePanel", BuildLose},
        {"BallCardEntrancePanel", BuildBallCardEntrance},
        {"SetPanel", SettingsTemplates::BuildSet},
        {"RulePanel", SettingsTemplates::BuildRule},
        {"StatisticsPanel", SettingsTemplates::BuildStatistics},
        {"CommentPanel", SettingsTemplates::BuildComment},
        {"UpdateContentPanel", ServiceTemplates::BuildUpdateContent},
        {"UpdatePushPanel", ServiceTemplates::BuildUpdatePush},
        {"UseAdd5Panel", BuildUseAdd5},
        {"BoomPanel", BuildBoom},
        {"LockLosePanel", BuildLockLose},
        {"WildTipPanel", BuildWildTip},
        {"WelcomePanel", BuildWelcome},
        {"WaitPanel", BuildWait},
        {"CollectPanel", BasketTemplates::BuildCollectPanel},
        {"BasketPanel", BasketTemplates::BuildBasketPanel},
        {"CollectUpgradePanel", CropMasterTemplates::BuildCollectUpgrade},
        {"CMintroducePanel", CropMasterTemplates::BuildCMintroduce},
        {"PickPricePanel", CropMasterTemplates::BuildPickPrice},
        {"GiftCodePanel", Bare<GiftCodePanel>("GiftCodePanel")},
        {"WinPanel", BuildWin},
        {"PiggyBankPanel", PiggyBankTemplates::BuildPanel},
        {"PiggyBankOpenPanel", PiggyBankTemplates::BuildOpenPanel},
        {"FertileFieldPanel", FertileFieldTemplates::BuildPanel},
        {"FertileFieldPanel2", FertileFieldTemplates::BuildPanel2},
    };
    for (const auto& [name, build] : builders) {
        const std::string path = std::string("UI/") + name;
        // The check also makes a repeated pass over the table harmless: the second time each path
        // is found and nothing is replaced.
        if (!eng::Templates::Has(path)) eng::Templates::Register(path, build);
    }
    PassTemplates::RegisterMissing();
    AccountTemplates::Register();
    QueuedPopupTemplates::RegisterMissing();
    RubyRushTemplates::RegisterMissing();
    HarvestTemplates::Register();
    BarnTemplates::Register();
    SignInTemplates::RegisterMissing();
}

}  // namespace game::UITemplates
