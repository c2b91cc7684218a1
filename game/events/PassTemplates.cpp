/*
 * Builds the pass popups as trees of UI objects in code and registers each builder under a
 * template name. A builder makes its root, adds the panel component, then creates the children and
 * stores references to them in the component's public fields, so the panel code finds its parts
 * without searching for them. Small helpers (Label, TextButton, Bar, Cell, Plate) make the
 * repeated pieces. The missions panel gets its rows through the template registry, so "Mission"
 * has to be registered before that panel is built. Sprites come from PassAtlas, which is made on
 * first use and then fetched from the resource cache.
 */
#include "game/events/PassTemplates.h"

#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ProceduralSprites.h"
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
#include "game/events/GoldGuidePanel.h"
#include "game/events/Mission.h"
#include "game/events/MissionAwardType.h"
#include "game/events/MissionPanel.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::PassTemplates {

namespace {
using templateparts::Root;
using templateparts::kPopupOrder;
using templateparts::Rect;
using templateparts::Box;
using templateparts::Bind;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

const Color kPaper{0.99f, 0.95f, 0.85f, 1};
const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kGreen{0.3f, 0.7f, 0.3f, 1};

// Makes centred ink-coloured text that ignores raycasts, so a label lying on a button does not
// take the tap meant for it. Callers that need another colour or alignment change it on the
// returned reference.
Ref<eng::Text> Label(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                     const std::string& text = "") {
    auto label = Rect(name, parent, at, size)->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = kInk;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// The image is both the plate and the button's targetGraphic, and the caption is a child object
// named "Text". Code that needs the caption later finds it with GetComponentInChildren, so keep it
// the one Text below the button.
Ref<eng::Button> TextButton(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                            const std::string& text) {
    auto image = Box(name, parent, at, size, kGreen);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Label("Text", image->GetGameObject(), {}, size, 34, text)->color = Color::White();
    return button;
}

// One mission row: background, picture, points badge, description, lock
// text, progress bar and text, the go button and the tick.
Ref<GameObject> BuildMission(eng::BuildContext& ctx) {
    auto root = Rect("Mission", ctx.parent, {}, {1200, 120});
    auto row = root->AddComponent<Mission>();
    row->Bg = Box("Bg", root, {}, {1200, 120}, {1, 1, 1, 1});
    row->Bg->raycastTarget = false;
    row->image = Box("image", root, {-540, 0}, {90, 90}, {0.85f, 0.75f, 0.55f, 1});
    row->ptsImage = Box("ptsImage", root, {-420, 0}, {90, 60}, {1, 1, 1, 1});
    // GetSprite looks the picture up by name, so the name has to stay in the list that PassAtlas
    // paints.
    row->ptsImage->sprite = PassAtlas()->GetSprite("积分+1");
    auto describe = Label("describeText", root, {-80, 25}, {560, 50}, 34);
    describe->alignment = eng::TextAnchor::MiddleLeft;
    // The localization component sits on the same object as the Text it drives, and the link
    // between the two is set by hand on the next line.
    row->describeText = describe->GetGameObject()->AddComponent<LocalizationText>();
    row->describeText->text = describe;
    auto lock = Label("lockText", root, {-80, 0}, {560, 60}, 32, "Complete the mission above to unlock");
    row->lockText = lock->GetGameObject();
    // The lock text lies over the same area as the description and the bar, so it starts hidden; a
    // fresh row shows its description and progress.
    row->lockText->SetActive(false);
    auto sliderGo = Rect("slider", root, {-80, -28}, {560, 26});
    Box("background", sliderGo, {}, {560, 26}, {0.8f, 0.75f, 0.65f, 1});
    auto fill = Box("fill", sliderGo, {}, {0, 26}, kGreen);
    row->slider = sliderGo->AddComponent<eng::Slider>();
    // GetTransform gives the base type while the slider wants a RectTransform, hence the cast. The
    // fill starts with width 0 because the slider stretches it between its anchors.
    row->slider->fillRect = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(fill->GetTransform()));
    // The bar only displays progress; without this the player could drag it.
    row->slider->interactable = false;
    row->progressText = Label("progressText", root, {300, 0}, {160, 50}, 32, "0/0");
    row->btn = TextButton("btn", root, {480, 0}, {180, 80}, "GO");
    row->btn->onClick.Add(row, &Mission::GotoCompleteBtnClick);
    // The tick has the same centre as the go button, so it starts hidden and is meant to be shown
    // in the button's place.
    row->gou = Box("gou", root, {480, 0}, {80, 80}, kGreen);
    Label("tick", row->gou->GetGameObject(), {}, {80, 80}, 48, "V")->color = Color::White();
    row->gou->GetGameObject()->SetActive(false);
    return root;
}

// Two blocks, daily above weekly, each with a title, a text field for the panel to fill and three
// rows. The PanelAnimation is taken from the object that Root returns, not added here.
Ref<GameObject> BuildMissionPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "MissionPanel");
    auto panel = root->AddComponent<MissionPanel>();
    panel->missionPanel = root->GetComponent<eng::PanelAnimation>();
    panel->bg = Box("bg", root, {}, {1400, 1000}, kPaper);
    auto frame = panel->bg->GetGameObject();
    Label("dailyTitle", frame, {-300, 440}, {500, 60}, 44, "DAILY");
    panel->dailyText = Label("dailyText", frame, {300, 440}, {400, 60}, 36);
    Label("weeklyTitle", frame, {-300, -30}, {500, 60}, 44, "WEEKLY");
    panel->weeklyText = Label("weeklyText", frame, {300, -30}, {400, 60}, 36);
    auto daily = Rect("dailyContent", frame, {0, 220}, {1200, 390});
    auto weekly = Rect("weeklyContent", frame, {0, -270}, {1200, 390});
    for (int i = 0; i < 3; ++i) {
        // Going through the registry instead of calling BuildMission directly lets a "Mission"
        // template registered elsewhere supply the rows. Such a template must carry a Mission
        // component, since the reference is stored and used below.
        auto go = eng::Templates::Instantiate("Mission", daily);
        // Gives y = 130, 0 and -130 for i = 0, 1 and 2. Rows 120 high then leave gaps of 10 and
        // fit the container's height of 390.
        go->GetTransform()->SetLocalPosition({0, 130.f - 130.f * static_cast<float>(i), 0});
        panel->dailyMissionItems.push_back(go->GetComponent<Mission>());
    }
    for (int i = 0; i < 3; ++i) {
        auto go = eng::Templates::Instantiate("Mission", weekly);
        go->GetTransform()->SetLocalPosition({0, 130.f - 130.f * static_cast<float>(i), 0});
        auto row = go->GetComponent<Mission>();
        // The weekly grade is set on the instance because both blocks share one template; the
        // daily rows keep the grade that Mission starts with.
        row->missionGrade = MissionGrade::weekly;
        panel->weeklyMissionItems.push_back(row);
    }
    auto close = Box("closeBtn", frame, {660, 460}, {72, 72}, {0.85f, 0.3f, 0.25f, 1});
    panel->closeBtn = close->GetGameObject()->AddComponent<eng::Button>();
    panel->closeBtn->targetGraphic = close;
    Label("x", close->GetGameObject(), {}, {72, 72}, 40, "X")->color = Color::White();
    return root;
}

// A display-only progress bar: the slider cannot be dragged, and both pictures ignore raycasts so
// the bar does not block what lies behind it. The caller sets the value through the returned
// slider.
eng::Ref<eng::Slider> Bar(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color fillColor) {
    auto go = Rect(name, parent, at, size);
    Box("background", go, {}, size, {0.8f, 0.75f, 0.65f, 1})->raycastTarget = false;
    // The slider stretches the fill between its anchors, so it has no width of its own.
    auto fill = Box("fill", go, {}, {0, size.y}, fillColor);
    fill->raycastTarget = false;
    auto slider = go->AddComponent<eng::Slider>();
    slider->fillRect = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(fill->GetTransform()));
    slider->interactable = false;
    return slider;
}

// One reward cell of a track; the gold cells carry a lock, the free ones a grade frame.
Ref<missionAward> Cell(const Ref<GameObject>& track, int i, bool gold) {
    auto root = Rect(std::string(gold ? "gold" : "free") + std::to_string(i + 1), track, {-2755.f + 190.f * static_cast<float>(i), 0},
                     {170, 170});
    auto cell = root->AddComponent<missionAward>();
    cell->missionAwardGrade = gold ? 1 : 0;
    // Grades count from 1 while the cell index counts from 0, so index 0 is grade 1, matching the
    // number in the object's name.
    cell->grade = i + 1;
    cell->bg = Box("bg", root, {}, {170, 170}, Color::White());
    // The background takes the taps for the whole cell. The pictures placed over it turn their
    // raycasts off so that they do not cover it.
    cell->bg->raycastTarget = true;
    // The handler outlives this function, so it holds its own copy of the reference and tests it
    // before use; a click after the cell is gone then does nothing.
    eng::Ref<missionAward> self = cell;
    cell->bg->GetGameObject()->AddComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->ShowBubble();
    });
    cell->award = Box("award", root, {0, 10}, {100, 100}, Color::White());
    cell->award->raycastTarget = false;
    cell->count = Label("count", root, {0, -58}, {170, 44}, 30);
    cell->count->color = Color::White();
    auto frame = Box("gradeImage", root, {-62, 62}, {56, 56}, Color::White());
    frame->raycastTarget = false;
    cell->gradeImage = frame;
    cell->gradeText = Label("gradeText", frame->GetGameObject(), {}, {56, 56}, 28);
    auto lock = Box("lock", root, {58, 58}, {48, 48}, Color::White());
    lock->sprite = PassAtlas()->GetSprite("锁");
    lock->raycastTarget = false;
    cell->lock = lock->GetGameObject();
    auto tick = Box("gou", root, {0, 0}, {90, 90}, kGreen);
    tick->raycastTarget = false;
    Label("tick", tick->GetGameObject(), {}, {90, 90}, 56, "V")->color = Color::White();
    cell->gou = tick->GetGameObject();
    // A new cell shows its lock but neither the tick nor the red point; those two start hidden
    // until the cell's state calls for them.
    cell->gou->SetActive(false);
    auto dot = Box("redPoint", root, {70, 70}, {30, 30}, {0.9f, 0.15f, 0.1f, 1});
    dot->raycastTarget = false;
    cell->redPoint = dot->GetGameObject();
    cell->redPoint->SetActive(false);
    return cell;
}

// Reuses TextButton and then recolours the image on the button's own object from green to white.
// The caption is on a child object and is not touched.
Ref<eng::Button> Plate(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, const std::string& text) {
    auto button = TextButton(name, parent, at, size, text);
    if (auto image = button->GetComponent<eng::Image>()) image->color = Color::White();
    return button;
}

// Creation order matters, because later siblings are drawn over earlier ones: the tooltip is made
// after the tracks and buttons, and the dark layer and collect display come last. Objects that
// stand for a particular state, such as the season's end or an owned gold pass, are built hidden
// here and switched by the panel.
Ref<GameObject> BuildPassPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PassPanel");
    auto panel = root->AddComponent<PassPanel>();
    panel->passPanel = root->GetComponent<eng::PanelAnimation>();
    auto frame = Box("bg", root, {}, {1760, 1000}, kPaper)->GetGameObject();
    Label("title", frame, {-560, 440}, {520, 70}, 52, "PASS");

    // The time left, the banner and the two bars.
    panel->timerBG = Box("timerBG", frame, {560, 440}, {360, 70}, Color::White());
    panel->timerBG->sprite = PassAtlas()->GetSprite("剩余时间-时间框");
    panel->timeText = Label("timeText", panel->timerBG->GetGameObject(), {}, {360, 70}, 36);
    // Shares its place with notEndObject below. The two are alternatives, and the panel starts
    // with the running-season one visible.
    panel->endObject = Rect("endObject", frame, {0, 340}, {900, 70});
    Box("plate", panel->endObject, {}, {900, 70}, {0.96f, 0.78f, 0.2f, 1})->raycastTarget = false;
    panel->endSeasonText = Label("endSeasonText", panel->endObject, {}, {900, 70}, 38);
    panel->endObject->SetActive(false);
    panel->notEndObject = Rect("notEndObject", frame, {0, 340}, {1200, 90});
    auto gradeBadge = Box("gradeBadge", panel->notEndObject, {-560, 0}, {90, 90}, {0.96f, 0.78f, 0.2f, 1});
    gradeBadge->raycastTarget = false;
    panel->PtsGradeText = Label("PtsGradeText", gradeBadge->GetGameObject(), {}, {90, 90}, 44);
    panel->PtsSlider = Bar("PtsSlider", panel->notEndObject, {-120, 0}, {600, 34}, kGreen);
    // Has the same position and size as the slider, so the numbers appear on top of the bar; it
    // has to be created after it.
    panel->PtsText = Label("PtsText", panel->notEndObject, {-120, 0}, {600, 34}, 28, "0/5");
    auto missions = TextButton("missionExtraPointsBtn", panel->notEndObject, {400, 0}, {300, 80}, "MISSIONS");
    panel->missionExtraPointsBtn = missions;
    // A child of the frame, not of notEndObject, so hiding the points bar at the season's end does
    // not hide this one.
    panel->gradeSlider = Bar("gradeSlider", frame, {0, 270}, {1500, 16}, {0.96f, 0.78f, 0.2f, 1});

    // The two tracks in one horizontal list, 190 apart; free above, gold below.
    auto view = Box("awardsScroll", frame, {80, 20}, {1500, 440}, {0.93f, 0.88f, 0.76f, 1});
    // The background must receive raycasts so that a drag can also begin in the gaps between the
    // cells.
    view->raycastTarget = true;
    // Clips the content to the 1500 wide window; without it the 9200 wide tracks would be drawn
    // across the whole panel.
    view->GetGameObject()->AddComponent<eng::RectMask2D>();
    // The content starts at x = 2782. Added to the first cell's -2755 this gives 27, so grade 1
    // begins close to the middle of the window.
    auto content = Rect("awardsScrollRect", view->GetGameObject(), {2972 - 190, 0}, {9200, 440});
    panel->awardsScrollRect = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(content->GetTransform()));
    auto scroll = view->GetGameObject()->AddComponent<eng::ScrollRect>();
    scroll->content = panel->awardsScrollRect;
    scroll->vertical = false;
    // The tracks are 180 high and centred at 95 and -95, which leaves 10 between them. They share
    // x and width, so the free and gold cells of one grade stand above each other.
    auto freeTrack = Rect("freeTrack", content, {0, 95}, {9200, 180});
    auto goldTrack = Rect("goldTrack", content, {0, -95}, {9200, 180});
    // Index i is the same grade in both arrays, i + 1. The loop fills the arrays completely, in
    // the order the cells stand from left to right.
    for (int i = 0; i < PassPanel::kCells; ++i) {
        panel->freeAward[static_cast<size_t>(i)] = Cell(freeTrack, i, false);
        panel->goldAward[static_cast<size_t>(i)] = Cell(goldTrack, i, true);
    }
    // The captions hang on the frame, outside the scrolled content, so they stay put while the
    // cells move. Their heights follow the tracks: the window's y of 20 plus 95 is 115, and 20
    // minus 95 is -75.
    Label("free", frame, {-780, 115}, {160, 60}, 34, "FREE");
    Label("gold", frame, {-780, -75}, {160, 60}, 34, "GOLD");

    // The buttons.
    auto close = Box("closeBtn", frame, {850, 470}, {80, 80}, {0.85f, 0.3f, 0.25f, 1});
    panel->closeBtn = close->GetGameObject()->AddComponent<eng::Button>();
    panel->closeBtn->targetGraphic = close;
    Label("x", close->GetGameObject(), {}, {80, 80}, 44, "X")->color = Color::White();
    panel->collectFreeBtn = Plate("collectFreeBtn", frame, {-420, -300}, {340, 100}, "COLLECT");
    panel->collectAllBtn = Plate("collectAllBtn", frame, {0, -300}, {340, 100}, "COLLECT ALL");
    panel->goldBanner = Box("goldBanner", frame, {0, -420}, {600, 70}, {0.96f, 0.78f, 0.2f, 1})->GetGameObject();
    Label("text", panel->goldBanner, {}, {600, 70}, 40, "GOLD PASS");
    // The banner starts hidden while the hint to buy stays visible, which is the look for a player
    // without the gold pass.
    panel->goldBanner->SetActive(false);
    auto noBuy = Label("NoBuyGoldText", frame, {-200, -420}, {900, 60}, 34, "Get the Gold Pass to collect the gold rewards");
    panel->NoBuyGoldText = noBuy->GetGameObject();
    auto buy = TextButton("buyBtn", frame, {560, -300}, {300, 100}, "");
    panel->buyBtn = buy->GetGameObject();
    // The button was made with an empty caption; that caption is its one Text, kept here as
    // goldPassPrice so the price can be changed later.
    panel->goldPassPrice = buy->GetGameObject()->GetComponentInChildren<eng::Text>();
    panel->goldPassPrice->text = "$2.99";
    // The handler is given by name, so renaming the method means changing this string too; the
    // compiler will not notice a mismatch.
    Bind(panel->buyBtn, "PurChaseInPassPanel");
    auto question = Box("wenHao", frame, {-780, 220}, {64, 64}, {0.3f, 0.5f, 0.85f, 1});
    Label("q", question->GetGameObject(), {}, {64, 64}, 40, "?")->color = Color::White();
    panel->wenHao = question->GetGameObject();

    // The tooltip.
    auto bubbleGo = Rect("bubble", frame, {}, {360, 110});
    auto bubble = bubbleGo->AddComponent<Bubble>();
    bubble->frame = Box("frame", bubbleGo, {}, {360, 110}, {1, 1, 0.9f, 1})->GetGameObject();
    bubble->text = templateparts::Localized(Label("text", bubble->frame, {}, {340, 100}, 28), "活动页气泡提示升级");
    bubble->frame->SetActive(false);
    panel->bubble = bubble;
    question->GetGameObject()->AddComponent<eng::Button>()->onClick.Add([bubble] {
        if (bubble) bubble->WenHaoClick();
    });
    // Scrolling moves the cells away from under the tooltip, so a change of the scroll position
    // asks the bubble to hide. The position itself is not needed.
    scroll->onValueChanged.Add([bubble](Vector2) {
        if (bubble) bubble->AutoHideBubble();
    });

    // The dark layer and the collect display over everything.
    auto dark = Box("mask", root, {}, {4000, 3000}, {0, 0, 0, 0.6f});
    panel->mask = dark->GetGameObject()->AddComponent<eng::CanvasGroup>();
    panel->mask->alpha = 0;
    dark->GetGameObject()->SetActive(false);
    auto display = Rect("awardGetPanel", root, {}, {1600, 600});
    // The display has a PanelAnimation of its own, separate from the root's, so it can pop in and
    // out while the pass panel stays open.
    auto displayAnim = display->AddComponent<eng::PanelAnimation>();
    displayAnim->style = eng::PanelAnimation::Style::ScalePop;
    panel->awardGetPanel = displayAnim;
    Bind(display, "HideGetAwardPanelComplete", "onHideFinished");
    auto itemGo = Rect("item", display, {}, {200, 220});
    auto item = itemGo->AddComponent<gotMissionAward>();
    item->image = Box("image", itemGo, {0, 20}, {100, 100}, Color::White());
    item->image->raycastTarget = false;
    item->count = Label("count", itemGo, {0, -90}, {220, 50}, 36);
    item->count->color = Color::White();
    // The list starts with this single item.
    panel->awards.push_back(item);
    display->SetActive(false);
    return root;
}

// The scroll content is left empty here and is reached through panel->content. Both ends of the
// root's animation are bound by name, so the panel hears when showing and when hiding has
// finished.
Ref<GameObject> BuildGoldGuidePanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "GoldGuidePanel");
    auto panel = root->AddComponent<GoldGuidePanel>();
    panel->goldGuidePanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "InAnimComplete", "onShowFinished");
    Bind(root, "OutAnimComplete", "onHideFinished");
    auto frame = Box("bg", root, {}, {1300, 760}, kPaper)->GetGameObject();
    Label("title", frame, {0, 300}, {900, 70}, 50, "GOLD PASS");
    Label("tip", frame, {0, 220}, {1100, 60}, 34, "Collect every gold reward you have reached!");
    auto view = Box("sr", frame, {0, 20}, {1140, 220}, {0.93f, 0.88f, 0.76f, 1});
    view->raycastTarget = true;
    // As in the pass panel, the mask and the scroll rect share the window object, and the content
    // is its child.
    view->GetGameObject()->AddComponent<eng::RectMask2D>();
    auto content = Rect("content", view->GetGameObject(), {}, {5800, 200});
    panel->content = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(content->GetTransform()));
    panel->sr = view->GetGameObject()->AddComponent<eng::ScrollRect>();
    panel->sr->content = panel->content;
    panel->sr->vertical = false;
    auto buy = TextButton("buyBtn", frame, {0, -250}, {340, 130}, "BUY");
    panel->buyBtn = buy;
    panel->goldPassPrice = buy->GetGameObject()->GetComponentInChildren<eng::Text>();
    Bind(buy->GetGameObject(), "NoNet");
    auto close = Box("closeBtn", frame, {610, 340}, {72, 72}, {0.85f, 0.3f, 0.25f, 1});
    panel->closeBtn = close->GetGameObject()->AddComponent<eng::Button>();
    panel->closeBtn->targetGraphic = close;
    Label("x", close->GetGameObject(), {}, {72, 72}, 40, "X")->color = Color::White();
    Bind(close->GetGameObject(), "CloseBtnClick");
    return root;
}

// Wires the popup by method name: "GoNowBtn" and "CloseBtnClick" must match the names listed in
// PassTipsPanel::Declare.
Ref<GameObject> BuildPassTipsPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PassTipsPanel");
    auto panel = root->AddComponent<PassTipsPanel>();
    panel->passTipsPanel = root->GetComponent<eng::PanelAnimation>();
    auto frame = Box("bg", root, {}, {1100, 680}, kPaper)->GetGameObject();
    Label("title", frame, {0, 250}, {900, 70}, 50, "NEW SEASON");
    panel->newTextImage = Box("newTextImage", frame, {-420, 250}, {140, 70}, {0.9f, 0.2f, 0.15f, 1})->GetGameObject();
    Label("new", panel->newTextImage, {}, {140, 70}, 36, "NEW")->color = Color::White();
    // Hidden by default: ShowNewSeasonGuide turns it on, while a plain ShowPanel leaves it as it
    // is.
    panel->newTextImage->SetActive(false);
    Label("tip", frame, {0, 60}, {960, 200}, 36, "A new pass season has begun: earn points, reach grades and collect the rewards!");
    Bind(TextButton("goNowBtn", frame, {0, -220}, {320, 110}, "GO")->GetGameObject(), "GoNowBtn");
    auto close = Box("closeBtn", frame, {510, 300}, {72, 72}, {0.85f, 0.3f, 0.25f, 1});
    panel->closeBtn = close->GetGameObject()->AddComponent<eng::Button>();
    panel->closeBtn->targetGraphic = close;
    Label("x", close->GetGameObject(), {}, {72, 72}, 40, "X")->color = Color::White();
    Bind(close->GetGameObject(), "CloseBtnClick");
    return root;
}

// The OK button is bound to "OKBtnClick", and the end of the hide animation to "OutAnimComplete",
// so work that must wait until the popup has gone belongs in the latter.
Ref<GameObject> BuildPurchaseGoldSucceedPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PurchaseGoldSucceedPanel");
    auto panel = root->AddComponent<PurchaseGoldSucceedPanel>();
    panel->purchaseGoldSucceedPanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "OutAnimComplete", "onHideFinished");
    auto frame = Box("bg", root, {}, {1000, 560}, kPaper)->GetGameObject();
    Label("title", frame, {0, 160}, {900, 80}, 52, "GOLD PASS");
    panel->okBtn = TextButton("okBtn", frame, {0, -170}, {300, 110}, "OK");
    Bind(panel->okBtn->GetGameObject(), "OKBtnClick");
    return root;
}

}  // namespace

// The cached object is cast without a check, so nothing but a SpriteAtlas may be kept under this
// type and name.
eng::SpriteAtlas* PassAtlas() {
    if (auto* kept = eng::Resources::Cached("atlas", "passAtlas")) return static_cast<eng::SpriteAtlas*>(kept);
    std::vector<std::string> names;
    // Rows with an empty sprite name are skipped. The test reads the first character, so a row's
    // sprite pointer must not be null.
    for (const auto& info : MissionAwardTable())
        if (*info.sprite) names.emplace_back(info.sprite);
    // Names added besides those in the award table, among them the three that the builders fetch
    // directly: the lock, the timer frame and the +1 points badge. A new GetSprite name used here
    // must be added too.
    for (const char* n : {"列表道具-金币多", "特权图标-金币+10%", "特权图标-金币+30%", "FREE列表", "FREE列表-未解锁", "GOLD列表",
                          "GOLD列表-未解锁", "已解锁等级框", "未解锁等级框", "剩余时间-时间框", "剩余时间-结束", "锁", "积分+1",
                          "积分+5"})
        names.emplace_back(n);
    // Keep stores the atlas under the same key that the lookup at the top uses, which is what
    // makes later calls return the same one.
    return static_cast<eng::SpriteAtlas*>(
        eng::Resources::Keep("atlas", "passAtlas", eng::render::ProceduralAtlas("passAtlas", names)));
}

// A name that is already taken is left alone, so templates meant to replace these must be
// registered first. Calling this again adds nothing.
void RegisterMissing() {
    // The array order does not matter, even though the missions panel depends on "Mission":
    // registering stores the builders, and they run later, when a template is instantiated.
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"Mission", BuildMission},
        {"UI/MissionPanel", BuildMissionPanel},
        {"UI/PassPanel", BuildPassPanel},
        {"UI/GoldGuidePanel", BuildGoldGuidePanel},
        {"UI/PassTipsPanel", BuildPassTipsPanel},
        {"UI/PurchaseGoldSucceedPanel", BuildPurchaseGoldSucceedPanel},
    };
    for (const auto& [name, build] : builders)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
}

}  // namespace game::PassTemplates
