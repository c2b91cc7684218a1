#include "game/ui/UITemplates.h"

#include <functional>
#include <string>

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
#include "game/farm/CollectPanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/FunctionLockedPanel.h"
#include "game/ui/GetPropPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/UseAdd5Panel.h"
#include "game/ui/WinPanel.h"
#include "game/events/RubyRushAddGemsPanel.h"
#include "game/events/PiggyBankPanel.h"

namespace game::UITemplates {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::RectTransform;
using eng::Vector2;

// Popups draw above the dim layer (order 6); the notices come later in the
// hierarchy, so they draw over a popup opened before them.
constexpr int kPopupOrder = 7;

const Color kPaper{0.98f, 0.94f, 0.83f, 1};
const Color kFrame{0.45f, 0.27f, 0.12f, 1};
const Color kInk{0.30f, 0.18f, 0.08f, 1};
const Color kGreen{0.30f, 0.68f, 0.25f, 1};
const Color kRed{0.80f, 0.30f, 0.22f, 1};
const Color kNotice{0.12f, 0.10f, 0.08f, 0.92f};

RectTransform* RectOf(const Ref<GameObject>& go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

Ref<GameObject> Rect(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size) {
    auto go = GameObject::Create<RectTransform>(name, parent);
    auto* rect = RectOf(go);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
}

void Stretch(const Ref<GameObject>& go) {
    auto* rect = RectOf(go);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

Ref<eng::Image> Box(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color) {
    auto image = Rect(name, parent, at, size)->AddComponent<eng::Image>();
    image->color = color;
    return image;
}

// A text showing a localization key.
Ref<LocalizationText> Label(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                            const std::string& key, float fontSize, Color color) {
    auto go = Rect(name, parent, at, size);
    auto text = go->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    auto localized = go->AddComponent<LocalizationText>();
    localized->text = text;
    localized->key = key;
    return localized;
}

// Names the panel handler the object's event calls.
void Bind(const Ref<GameObject>& go, const std::string& method, const std::string& event = "onClick") {
    auto binding = go->AddComponent<PanelBinding>();
    binding->event = event;
    binding->method = method;
}

Ref<eng::Button> TextButton(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color,
                            const std::string& key) {
    auto image = Box(name, parent, at, size, color);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Label("Text", image->GetGameObject(), {}, size, key, 40, Color::White());
    return button;
}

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

// The panel's root: full screen, on its own canvas layer, with its canvas
// group and its show and hide animation.
Ref<GameObject> Root(eng::BuildContext& ctx, const std::string& name, int order, eng::PanelAnimation::Style style) {
    auto go = GameObject::Create<RectTransform>(name, ctx.parent);
    Stretch(go);
    auto canvas = go->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    go->AddComponent<eng::GraphicRaycaster>();
    go->AddComponent<eng::CanvasGroup>();
    go->AddComponent<eng::PanelAnimation>()->style = style;
    return go;
}

// A paper card in the middle of the root, with a frame.
Ref<GameObject> Card(const Ref<GameObject>& root, Vector2 size) {
    Box("frame", root, {}, size + Vector2{16, 16}, kFrame);
    return Box("bg", root, {}, size, kPaper)->GetGameObject();
}

Ref<GameObject> BuildMask(eng::BuildContext& ctx) {
    auto root = Root(ctx, "MaskPanel", MaskPanel::kOrder, eng::PanelAnimation::Style::Fade);
    auto dim = Box("dim", root, {}, {}, {0, 0, 0, 0.6f});
    Stretch(dim->GetGameObject());
    auto panel = root->AddComponent<MaskPanel>();
    panel->maskPanel = root->GetComponent<eng::PanelAnimation>();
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
    Stretch(fillArea);
    auto fill = Rect("Fill", fillArea, {}, {});
    fill->AddComponent<eng::Image>()->color = kGreen;
    auto slider = sliderGo->AddComponent<eng::Slider>();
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
    Bind(root, "ShowPanelCompleted", "onShowFinished");
    Bind(root, "OutPanelAnimComplete", "onHideFinished");

    const Color gold{1.0f, 0.84f, 0.25f, 1};
    auto bgImage = Box("bg", root, {0, 370}, {1100, 760}, {0.20f, 0.42f, 0.78f, 1});
    auto* bgRect = RectOf(bgImage->GetGameObject());
    bgRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    bgRect->SetAnchoredPosition({0, 370});
    panel->bg = Ref<RectTransform>(bgRect);
    auto bg = bgImage->GetGameObject();
    Box("inner", bg, {0, -20}, {1000, 560}, {0, 0, 0, 0.28f})->raycastTarget = false;

    // Stars and their flags above the window.
    auto starsGo = Rect("objs_stars", bg, {0, 330}, {600, 200});
    panel->objs_stars = starsGo->AddComponent<eng::CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-190.f + 190.f * static_cast<float>(i), i == 1 ? 30.f : 0.f};
        auto back = Box("starBg" + std::to_string(i), starsGo, at, {150, 150}, {0.12f, 0.12f, 0.2f, 1});
        back->GetTransform()->SetLocalEulerAngles({0, 0, 45});
        panel->starBgs[static_cast<size_t>(i)] = back;
        auto star = Box("star" + std::to_string(i), starsGo, at, {120, 120}, gold);
        star->GetTransform()->SetLocalEulerAngles({0, 0, 45});
        panel->stars[static_cast<size_t>(i)] = star;
    }
    auto flags = Rect("colorFlag(fade0)", bg, {0, 330}, {1000, 200});
    panel->colorFlags = flags->AddComponent<eng::CanvasGroup>();
    panel->colorFlags->alpha = 0;
    const Color flagColors[] = {{0.95f, 0.30f, 0.35f, 1}, {0.30f, 0.80f, 0.45f, 1}, {1.0f, 0.75f, 0.2f, 1},
                                {0.45f, 0.6f, 1.0f, 1}};
    for (int i = 0; i < 4; ++i) {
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
    panel->moneyAddition = Coin("moneyAddition", bg, {120, 100}, 56);
    panel->lcText = Number("lcText", bg, {330, 100}, {320, 80}, 50, white);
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
    auto stampText = Number("x2", stamp->GetGameObject(), {}, {130, 90}, 56, white, eng::TextAnchor::MiddleCenter);
    stampText->text = "x2";
    stamp->GetGameObject()->SetActive(false);
    panel->cheng2Image = stamp;

    // The bonus bar's prize and the stamp pack beside the lines.
    auto bonus = Rect("BonebonusObj", bg, {-440, 150}, {160, 160});
    panel->BonebonusImage = Box("BonebonusImage", bonus, {-157.51f, 4.66f}, {110, 110}, {0.55f, 0.35f, 0.85f, 1});
    bonus->SetActive(false);
    panel->BonebonusObj = bonus;
    auto pack = Rect("stampPack", bg, {-440, -100}, {140, 160});
    panel->stampPackImage = Box("stampPackImage", pack, {}, {120, 150}, {0.95f, 0.9f, 0.7f, 1});
    pack->SetActive(false);
    panel->stampPackObj = pack;

    // The ball-basket bonus: a chest that pops, shakes and bursts into coins.
    auto ball = Rect("ballReward", bg, {0, 0}, {220, 220});
    panel->ballRewardCg = ball->AddComponent<eng::CanvasGroup>();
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
    panel->watchADBtn = TextButton("watchADBtn", bg, {288, -290}, {320, 110}, {0.95f, 0.6f, 0.1f, 1}, "COLLECT");
    Bind(panel->watchADBtn->GetGameObject(), "WatchADBtnClick");
    // The x2 label is written with " x2" at each opening.
    auto adLabel = panel->watchADBtn->GetGameObject()->GetComponentInChildren<LocalizationText>();
    if (adLabel) {
        panel->text_btn_collectAD = adLabel->text;
        eng::Destroy(adLabel);
    }
    panel->watchADBtn->GetGameObject()->SetActive(false);
    return root;
}

// A panel with no look yet: its component on a root with its animation.
template <class T>
eng::Templates::Builder Bare(const std::string& name) {
    return [name](eng::BuildContext& ctx) {
        auto root = Root(ctx, name, kPopupOrder, eng::PanelAnimation::Style::ScalePop);
        root->AddComponent<T>();
        return root;
    };
}

}  // namespace

void RegisterMissing() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"MaskPanel", BuildMask},
        {"NoAdsPanel", BuildNoAds},
        {"FunctionLockedPanel", BuildFunctionLocked},
        {"LoadingPanel", BuildLoading},
        {"DownLoadPanel", BuildDownLoad},
        {"IsDownLoadPanel", BuildIsDownLoad},
        {"SetPanel", Bare<SetPanel>("SetPanel")},
        {"UseAdd5Panel", Bare<UseAdd5Panel>("UseAdd5Panel")},
        {"BoomPanel", Bare<BoomPanel>("BoomPanel")},
        {"LockLosePanel", Bare<LockLosePanel>("LockLosePanel")},
        {"GetPropPanel", Bare<GetPropPanel>("GetPropPanel")},
        {"CollectPanel", Bare<CollectPanel>("CollectPanel")},
        {"FaceBookPanel", Bare<FaceBookPanel>("FaceBookPanel")},
        {"GiftCodePanel", Bare<GiftCodePanel>("GiftCodePanel")},
        {"FiftyEightySalePanel", Bare<FiftyEightySalePanel>("FiftyEightySalePanel")},
        {"WinPanel", BuildWin},
        {"RubyRushAddGemsPanel", Bare<RubyRushAddGemsPanel>("RubyRushAddGemsPanel")},
        {"PiggyBankPanel", Bare<PiggyBankPanel>("PiggyBankPanel")},
    };
    for (const auto& [name, build] : builders) {
        const std::string path = std::string("UI/") + name;
        if (!eng::Templates::Has(path)) eng::Templates::Register(path, build);
    }
}

}  // namespace game::UITemplates
