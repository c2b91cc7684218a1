/*
 * Builds the tournament's popups node by node, for use where no template of that name is present.
 * Each builder makes a root, adds the panel component, then creates the widgets and stores them in
 * the component's fields as it goes. Rows, steps and marks are appended to vectors, so their
 * creation order is their index in the panel. Buttons and animation events reach the panel by
 * method name, as text. Nothing is built at registration: RegisterMissing only hands over the
 * builder functions.
 */
#include "game/events/RubyRushTemplates.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/RubyRushAddGemsPanel.h"
#include "game/events/RubyRushEndPanel.h"
#include "game/events/RubyRushPanel.h"
#include "game/events/RubyRushSprites.h"
#include "game/events/RubyRushUpcomingPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::RubyRushTemplates {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;
using templateparts::Bind;
using templateparts::Box;
using templateparts::Card;
using templateparts::ClickButton;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::kRed;
using templateparts::PlainText;
using templateparts::Rect;
using templateparts::RectOf;
using templateparts::Root;

// The same crimson as the outer edge of the painted gem, #C2185B, so gem texts match the picture.
const Color kGem{0.76f, 0.09f, 0.36f, 1};
constexpr int kRows = 30;
// The distance from one row to the next. The row picture is 6 lower, so 64 of the 70 is drawn and
// 6 is left as the gap.
constexpr float kRowHeight = 70;

// Makes a tinted box into a sprite: white leaves the sprite's own colours as they are. It takes no
// raycasts, so a picture laid over a button or a scroll view does not swallow the tap or drag.
Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                        const std::string& sprite) {
    auto image = Box(name, parent, at, size, Color::White());
    image->sprite = RubyRushSprite(sprite);
    image->raycastTarget = false;
    return image;
}

// Adds a group whose alpha can fade a whole node with its children. Both input flags are off, so
// the group stays out of the way of taps even at full alpha.
Ref<eng::CanvasGroup> Group(const Ref<GameObject>& go) {
    auto g = go->AddComponent<eng::CanvasGroup>();
    g->interactable = g->blocksRaycasts = false;
    return g;
}

// A streak box: its picture and its number.
Ref<eng::CanvasGroup> StreakBox(const std::string& name, eng::ParentArg parent, const std::string& sprite,
                                Ref<eng::Text>* number) {
    // The picture and number are children of the grouped node, so one alpha fades both. Every box
    // made here sits at {0, 40}, which lets several lie exactly on top of each other and be
    // cross-faded.
    auto go = Rect(name, parent, {0, 40}, {180, 160});
    auto g = Group(go);
    Picture("image", go, {}, {180, 160}, sprite);
    // A null `number` means a box without a number; otherwise the new text is handed back through
    // it.
    if (number) *number = PlainText("number", go, {0, 20}, {80, 60}, 44, Color::White());
    return g;
}

// The list of 30 places in a clipped, vertical scroll view; the content's centre is the view's.
template <class P>
void RankList(const Ref<P>& panel, const Ref<GameObject>& card, Vector2 at, Vector2 viewSize) {
    // Fills the panel's row vectors for any panel type that has the same fields: rankScrollRect,
    // playerSp, nameTextColors, playerIms, nameTexts and gemTexts. It appends, so it must run once
    // per panel, and index i in each vector is place i + 1.
    auto view = Rect("rankScrollRect", card, at, viewSize);
    // The rows take no raycasts, so this invisible image is what catches the drag over the whole
    // view.
    view->AddComponent<eng::Image>()->color = {0, 0, 0, 0};
    view->AddComponent<eng::RectMask2D>();
    panel->rankScrollRect = view->AddComponent<eng::ScrollRect>();
    panel->rankScrollRect->horizontal = false;
    panel->rankScrollRect->movementType = eng::ScrollRect::MovementType::Clamped;
    // The list is built with scrolling off and does not answer drags until the scroll view is
    // enabled.
    panel->rankScrollRect->SetEnabled(false);
    // 30 rows of 70 make the content 2100 high; a view of 560 shows 8 of them at once.
    const float H = kRows * kRowHeight;
    auto content = Rect("content", view, {}, {viewSize.x, H});
    panel->rankScrollRect->content = Ref<eng::RectTransform>(RectOf(content));
    panel->playerSp = RubyRushSprite("rubyrush_row_player");
    // Index 0 is the ink colour the names start with, index 1 the orange that goes with the
    // player's row picture.
    panel->nameTextColors = {kInk, Color{0.85f, 0.33f, 0.0f, 1}};
    for (int i = 0; i < kRows; ++i) {
        // Rows are laid from the top down around the content's centre. With H = 2100, row 0 is at
        // 1050 - 35 = 1015 and row 29 at 1050 - 2065 = -1015, so the first and last rows touch the
        // content's edges exactly.
        const float y = H / 2 - (static_cast<float>(i) + 0.5f) * kRowHeight;
        auto row = Picture("row" + std::to_string(i), content, {0, y}, {viewSize.x - 20, kRowHeight - 6}, "rubyrush_row");
        panel->playerIms.push_back(row);
        // The place number is fixed text and is not kept in the panel: filling the list changes
        // names and gems, while the rows stay in place. Positions are relative to the row's
        // centre, so for a view 900 wide this is at -390.
        PlainText("place", row->GetGameObject(), {-viewSize.x / 2 + 60, 0}, {80, 50}, 30, kInk, std::to_string(i + 1));
        auto name = PlainText("name", row->GetGameObject(), {-40, 0}, {400, 50}, 30, kInk);
        name->alignment = eng::TextAnchor::MiddleLeft;
        panel->nameTexts.push_back(name);
        Picture("gem", row->GetGameObject(), {viewSize.x / 2 - 190, 0}, {40, 40}, "rubyrush_gem");
        panel->gemTexts.push_back(PlainText("gems", row->GetGameObject(), {viewSize.x / 2 - 100, 0}, {140, 50}, 30, kInk));
    }
}

// The box is both the visible square and the button's target graphic. `handler` is a method name
// resolved through the panel's declared methods, so renaming the method means changing the text
// passed here too.
Ref<GameObject> CloseX(const std::string& name, const Ref<GameObject>& card, Vector2 at, const std::string& handler) {
    auto image = Box(name, card, at, {72, 72}, kRed);
    image->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = image;
    PlainText("x", image->GetGameObject(), {}, {72, 72}, 40, Color::White(), "X");
    Bind(image->GetGameObject(), handler);
    return image->GetGameObject();
}

Ref<GameObject> BuildAddGems(eng::BuildContext& ctx) {
    // One order above kPopupOrder, with a fade in place of the default style.
    auto root = Root(ctx, "RubyRushAddGemsPanel", templateparts::kPopupOrder + 1, eng::PanelAnimation::Style::Fade);
    auto panel = root->AddComponent<RubyRushAddGemsPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    // The popup takes no taps: the win screen under it stays usable.
    if (auto cg = root->GetComponent<eng::CanvasGroup>()) cg->blocksRaycasts = false;
    auto bg = Box("bgRt", root, {725, 0}, {380, 480}, templateparts::kPaper);
    bg->raycastTarget = false;
    panel->bgRt = Ref<eng::RectTransform>(RectOf(bg->GetGameObject()));
    panel->timeText = PlainText("timeText", bg->GetGameObject(), {0, 200}, {340, 50}, 32, kInk);
    // The two closed boxes and the open one share a place and size; the panel tells them apart by
    // their groups.
    panel->boxCopyCg = StreakBox("boxCopyCg", bg->GetGameObject(), "rubyrush_box", &panel->boxCopyText);
    panel->boxCg = StreakBox("boxCg", bg->GetGameObject(), "rubyrush_box", &panel->boxText);
    panel->boxOpenCg = StreakBox("boxOpenCg", bg->GetGameObject(), "rubyrush_box_open", nullptr);
    auto tip = Rect("tipCg", bg->GetGameObject(), {0, -110}, {300, 70});
    panel->tipCg = Group(tip);
    Picture("gem", tip, {-50, 0}, {56, 56}, "rubyrush_gem");
    panel->tipGemsText = PlainText("tipGemsText", tip, {40, 0}, {140, 60}, 40, kGem);
    panel->gemsText = PlainText("gemsText", bg->GetGameObject(), {0, -190}, {300, 60}, 44, kGem);
    // Eight gems wait inactive at {0, 40}, the centre of the boxes.
    for (int k = 0; k < 8; ++k) {
        auto gem = Picture("gem" + std::to_string(k), bg->GetGameObject(), {0, 40}, {48, 48}, "rubyrush_gem");
        gem->GetGameObject()->SetActive(false);
        panel->gemIms.push_back(gem);
    }
    return root;
}

Ref<GameObject> BuildUpcoming(eng::BuildContext& ctx) {
    auto root = Root(ctx, "RubyRushUpcomingPanel");
    auto panel = root->AddComponent<RubyRushUpcomingPanel>();
    auto card = Card(root, {900, 600});
    panel->titleText = PlainText("titleText", card, {0, 220}, {800, 100}, 64, kGem);
    panel->seasonText = PlainText("seasonText", card, {0, 130}, {800, 60}, 38, kInk);
    Picture("gem", card, {0, 20}, {140, 140}, "rubyrush_gem");
    panel->joinText = PlainText("joinText", card, {0, -90}, {800, 60}, 40, kInk);
    // The join and come-back buttons have the same place, size and handler. The panel's
    // UpdateState shows just one of them, so they must not both be left active.
    auto join = Box("joinBtn", card, {0, -210}, {360, 110}, kGreen);
    panel->joinBtn = join->GetGameObject()->AddComponent<eng::Button>();
    panel->joinBtn->targetGraphic = join;
    Bind(join->GetGameObject(), "PANEL_ACTIVE_Hide");
    templateparts::Localized(PlainText("Text", join->GetGameObject(), {}, {360, 110}, 44, Color::White()), "OK");
    auto later = Box("comebackBtn", card, {0, -210}, {360, 110}, {0.2f, 0.5f, 0.85f, 1});
    panel->comebackBtn = later->GetGameObject()->AddComponent<eng::Button>();
    panel->comebackBtn->targetGraphic = later;
    Bind(later->GetGameObject(), "PANEL_ACTIVE_Hide");
    templateparts::Localized(PlainText("Text", later->GetGameObject(), {}, {360, 110}, 44, Color::White()), "OK");
    return root;
}

Ref<GameObject> BuildBoard(eng::BuildContext& ctx) {
    auto root = Root(ctx, "RubyRushPanel");
    auto panel = root->AddComponent<RubyRushPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    // The event carries the name ShowAnimComplete, which RubyRushPanel declares; without this
    // binding the pending stage reward would not be paid at the end of the show animation.
    Bind(root, "ShowAnimComplete", "onShowFinished");
    auto card = Card(root, {1000, 1000});
    panel->titleText = PlainText("titleText", card, {0, 440}, {800, 90}, 60, kGem);
    panel->seasonText = PlainText("seasonText", card, {-200, 375}, {500, 50}, 34, kInk);
    panel->timeText = PlainText("timeText", card, {250, 375}, {400, 50}, 34, kInk);
    // The win-streak bar and its five steps.
    Box("streakBar", card, {0, 300}, {600, 30}, {0.85f, 0.8f, 0.7f, 1})->raycastTarget = false;
    // The fill has the same rectangle as the pale bar behind it and is of the Filled type, so
    // changing its fill amount uncovers part of the width without resizing it.
    panel->winSteakIm = Box("winSteakIm", card, {0, 300}, {600, 30}, kGem);
    panel->winSteakIm->raycastTarget = false;
    panel->winSteakIm->type = eng::Image::Type::Filled;
    panel->winSteakIm->fillMethod = eng::Image::FillMethod::Horizontal;
    for (int i = 0; i < 5; ++i) {
        // Steps are 150 apart, from -300 to 300, so on the 600-wide bar they stand at 0, 25, 50,
        // 75 and 100 percent.
        auto step = Picture("winSteak" + std::to_string(i), card, {-300.f + 150.f * static_cast<float>(i), 300}, {44, 44}, "rubyrush_box");
        panel->winSteakGos.push_back(step->GetGameObject());
    }
    RankList(panel, card, {0, -20}, {900, 560});
    // The stage bar and its marks: 1800, 1200, 600.
    Box("stageBar", card, {0, -370}, {800, 30}, {0.85f, 0.8f, 0.7f, 1})->raycastTarget = false;
    panel->rewardProgressIm = Box("rewardProgressIm", card, {0, -370}, {800, 30}, {1.f, 0.7f, 0.f, 1});
    panel->rewardProgressIm->raycastTarget = false;
    panel->rewardProgressIm->type = eng::Image::Type::Filled;
    panel->rewardProgressIm->fillMethod = eng::Image::FillMethod::Horizontal;
    // The order must stay 1800, 1200, 600, because rewardCgs is indexed by it. The bar runs from
    // -400 to 400, so the marks stand at 100 percent, 65 percent (520 of 800) and 27 percent (216
    // of 800): spacing is not proportional to the gem counts.
    const std::pair<const char*, float> marks[] = {{"1800", 400}, {"1200", 120}, {"600", -184}};
    for (const auto& [label, x] : marks) {
        // The mark's own background, then its picture.
        auto bgImage = Box(std::string("reward") + label, card, {x, -430}, {110, 110}, {1, 1, 1, 0.6f});
        bgImage->raycastTarget = false;
        // The group sits on the background, so a mark's alpha fades the background and the picture
        // together.
        panel->rewardCgs.push_back(Group(bgImage->GetGameObject()));
        Picture("mark", bgImage->GetGameObject(), {}, {90, 90}, std::string("rubyrush_mark_") + label);
    }
    auto close = CloseX("closeBtn", card, {460, 460}, "PANEL_ACTIVE_Hide");
    panel->closeBtn = close->GetComponent<eng::Button>();
    return root;
}

Ref<GameObject> BuildEnd(eng::BuildContext& ctx) {
    auto root = Root(ctx, "RubyRushEndPanel");
    auto panel = root->AddComponent<RubyRushEndPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "ShowAnimComplete", "onShowFinished");
    auto card = Card(root, {1000, 1000});
    panel->titleText = PlainText("titleText", card, {0, 440}, {800, 90}, 60, kGem);
    panel->seasonText = PlainText("seasonText", card, {0, 375}, {800, 50}, 34, kInk);
    panel->tipText = PlainText("tipText", card, {0, 290}, {900, 100}, 30, kInk);
    RankList(panel, card, {0, -60}, {900, 560});
    // The top three rows keep their own look.
    const Color medals[3] = {{1.f, 0.84f, 0.2f, 1}, {0.8f, 0.8f, 0.85f, 1}, {0.86f, 0.6f, 0.35f, 1}};
    // This must follow RankList, which fills playerIms. Dropping the sprite leaves a plain box, so
    // the medal colour shows as it is and does not tint the row picture.
    for (int i = 0; i < 3; ++i) {
        panel->playerIms[static_cast<size_t>(i)]->sprite = nullptr;
        panel->playerIms[static_cast<size_t>(i)]->color = medals[i];
    }
    auto close = CloseX("closeBtn", card, {460, 460}, "PANEL_ACTIVE_Hide");
    panel->closeBtn = close->GetComponent<eng::Button>();
    auto collect = Box("collectBtn", card, {0, -420}, {360, 110}, kGreen);
    panel->collectBtn = collect->GetGameObject()->AddComponent<eng::Button>();
    panel->collectBtn->targetGraphic = collect;
    Bind(collect->GetGameObject(), "CollectClick");
    templateparts::Localized(PlainText("Text", collect->GetGameObject(), {}, {360, 110}, 44, Color::White()), "COLLECT");
    return root;
}

}  // namespace

void RegisterMissing() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"RubyRushAddGemsPanel", BuildAddGems},
        {"RubyRushUpcomingPanel", BuildUpcoming},
        {"RubyRushPanel", BuildBoard},
        {"RubyRushEndPanel", BuildEnd},
    };
    // A path that already has a template is left alone, so a loaded one wins over the one made in
    // code, and each popup is decided separately.
    for (const auto& [name, build] : builders) {
        const std::string path = std::string("UI/") + name;
        if (!eng::Templates::Has(path)) eng::Templates::Register(path, build);
    }
}

}  // namespace game::RubyRushTemplates
