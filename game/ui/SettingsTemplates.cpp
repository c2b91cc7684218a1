/*
 * Builds the settings, rules, statistics and comment panels in code, as trees of rectangles with
 * their components. Each builder takes a root from Root, adds the panel's class, hands it the
 * root's PanelAnimation and fills a card with widgets, storing in the panel's fields those it must
 * reach later. Buttons are mostly tied to the panel by method name through Bind, so such a name
 * has to match one the panel declares; the language and star buttons need an index and use lambdas
 * instead. Creation order matters throughout, since later siblings are drawn over earlier ones.
 */
#include "game/ui/SettingsTemplates.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/GiftCodeButtons.h"
#include "game/services/CommentPanel.h"
#include "game/ui/RulePanel.h"
#include "game/ui/SetItem.h"
#include "game/ui/SetPanel.h"
#include "game/ui/StatisticsPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::SettingsTemplates {

// The English sentences are themselves the localization keys, so a change of wording here needs
// the same change in the dictionaries. BuildRule loops over exactly four entries and shows them in
// this order.
const char* const kRuleKeys[4] = {
    "Tap a card one rank above or below the open card to play it. King and Ace connect.",
    "No card fits? Tap the stock to draw a new open card. Wild cards fit on every card.",
    "Clear every card from the board to win. Fewer moves and cards left in the stock earn more stars and coins.",
    "Stars fill your crop baskets and make your crops grow. Grown crops are harvested for coins every hour.",
};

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
using templateparts::Box;
using templateparts::Bind;
using templateparts::Card;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::RectTransform;
using eng::Vector2;

const Color kBlue{0.25f, 0.50f, 0.80f, 1};
const Color kTrack{0.82f, 0.74f, 0.58f, 1};

// RectOf gives a plain pointer; the panels' fields hold a Ref, so it is wrapped here.
Ref<RectTransform> RefOf(const Ref<GameObject>& go) { return Ref<RectTransform>(RectOf(go)); }

Ref<eng::Text> Plain(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                     Color color, eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter) {
    auto text = Rect(name, parent, at, size)->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = anchor;
    // Text takes no taps, so a caption lying over a button leaves them to the button's image.
    text->raycastTarget = false;
    return text;
}

// The LocalizationText sits on the same object as the Text it writes. It is returned instead of
// the Text, which callers reach through its text field, so they can get at the key as well.
Ref<LocalizationText> Label(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                            const std::string& key, float fontSize, Color color,
                            eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter) {
    auto text = Plain(name, parent, at, size, fontSize, color, anchor);
    auto localized = text->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = text;
    localized->key = key;
    return localized;
}

// The coloured box is both what is tapped and what the button tints as its target graphic. No
// action is attached here; the caller binds one or leaves that to the panel.
Ref<eng::Button> TextButton(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color,
                            const std::string& key, float fontSize = 34) {
    auto image = Box(name, parent, at, size, color);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Label("Text", image->GetGameObject(), {}, size, key, fontSize, Color::White());
    return button;
}

// Callers place it 30 units in from the card's top right corner, as {520, 450} on the 1100 by 960
// settings card, so the 72-unit square juts out 6 units past both edges. The X is a plain text
// without a key, the same in every language.
Ref<eng::Button> CloseButton(eng::ParentArg parent, Vector2 at) {
    auto image = Box("close", parent, at, {72, 72}, kRed);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Plain("x", image->GetGameObject(), {}, {72, 72}, 40, Color::White())->text = "X";
    return button;
}

// A title with its shadow copy under it.
void Title(const Ref<GameObject>& card, float y, Ref<eng::Text>& title, Ref<eng::Text>& shadow) {
    // Made before the title so that the title is drawn over it, moved 4 units right and 4 down.
    shadow = Plain("text_titleBG", card, {4, y - 4}, {800, 90}, 60, {0, 0, 0, 0.35f});
    title = Plain("text_title", card, {0, y}, {800, 90}, 60, kInk);
}

// A content rectangle hanging from the top of its scroll view.
Ref<GameObject> TopContent(const std::string& name, eng::ParentArg parent, float width, float height) {
    auto go = GameObject::Create<RectTransform>(name, parent);
    auto* rect = RectOf(go);
    // With anchor and pivot both at the top centre, position zero puts the content flush with the
    // view's top edge, and a later change of height extends it downwards only.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({0, 0});
    return go;
}

// Hangs the list's rows from its top: their y is measured down from there.
void HangFromTop(const Ref<GameObject>& list) {
    // Reaches only the children present at the call, so it has to follow the last row. A child
    // without a RectTransform is skipped.
    for (int i = 0; i < list->GetTransform()->ChildCount(); ++i) {
        auto* row = dynamic_cast<RectTransform*>(list->GetTransform()->GetChild(i));
        if (!row) continue;
        // The position is read before the anchors change and written back after, so the same
        // numbers now count from the top. The music row at -50, 90 units high, then covers the
        // stretch from 5 to 95 units below the list's top edge.
        const Vector2 at = row->AnchoredPosition();
        row->SetAnchors({0.5f, 1}, {0.5f, 1});
        row->SetAnchoredPosition(at);
    }
}

// A switch row: its label, the switch's track and the check mark its SetItem shows.
Ref<eng::Toggle> Switch(const std::string& name, eng::ParentArg parent, float y, const std::string& key, int item) {
    auto row = Rect(name, parent, {0, y}, {900, 90});
    // The label's box runs from -430 to 70 and the track from 255 to 345, so the two stay apart
    // inside the 900-unit row.
    Label("label", row, {-180, 0}, {500, 80}, key, 40, kInk, eng::TextAnchor::MiddleLeft);
    auto track = Box("toggle", row, {300, 0}, {90, 70}, kTrack);
    auto toggle = track->GetGameObject()->AddComponent<eng::Toggle>();
    toggle->targetGraphic = track;
    auto mark = Box("checkmark", track->GetGameObject(), {}, {60, 50}, kGreen);
    // The mark lies over the track and must let taps through to it, since the toggle is on the
    // track.
    mark->raycastTarget = false;
    Plain("tick", mark->GetGameObject(), {}, {60, 50}, 40, Color::White())->text = "V";
    // The mark is not handed to the Toggle itself; SetItem shows and hides it, and the item number
    // tells it which saved value to start from. Audio and saving hang on the returned toggle,
    // which BuildSet stores for SetPanel::Awake to connect.
    auto setItem = track->GetGameObject()->AddComponent<SetItem>();
    setItem->ctrl = mark->GetGameObject();
    setItem->toggle = toggle;
    setItem->move = RefOf(mark->GetGameObject());
    setItem->itemIndex = item;
    return toggle;
}

}  // namespace

Ref<GameObject> BuildSet(eng::BuildContext& ctx) {
    auto root = Root(ctx, "SetPanel");
    auto panel = root->AddComponent<SetPanel>();
    panel->setPanel = root->GetComponent<eng::PanelAnimation>();
    // The end of the hide animation calls back into the panel, which is how the rules open only
    // after the settings are gone.
    Bind(root, "IsShowRulePanel", "onHideFinished");
    auto card = Card(root, {1100, 960});
    Title(card, 410, panel->text_title, panel->text_titleBG);
    // Written directly instead of through a key component, because ShowLanguagePanel changes this
    // title whenever the lists are swapped.
    panel->text_title->text = panel->text_titleBG->text = LocalizationManager::GetInstance()->GetValue("设置");
    panel->closeBtn = CloseButton(card, {520, 450});
    Bind(panel->closeBtn->GetGameObject(), "CloseBtnClick");

    // The scroll view; its content is the settings list or the language list.
    auto view = Rect("sr", card, {0, -50}, {1000, 800});
    // The fully transparent image gives the view a surface to drag on between the rows, and the
    // mask cuts off rows that scroll past its edges.
    view->AddComponent<eng::Image>()->color = {0, 0, 0, 0};
    view->AddComponent<eng::RectMask2D>();
    panel->sr = view->AddComponent<eng::ScrollRect>();
    panel->sr->horizontal = false;
    panel->sr->movementType = eng::ScrollRect::MovementType::Clamped;

    auto list = TopContent("setObjs", view, 1000, 800);
    panel->setObjs = list;
    panel->setItemsRT = RefOf(list);
    panel->sr->content = panel->setItemsRT;
    panel->toggleMusic = Switch("music", list, -50, "Music", 0);
    panel->toggleSound = Switch("sound", list, -140, "Sound", 1);
    panel->notificationToggle = Switch("reminders", list, -230, "Reminders", 2);
    auto language = TextButton("language", list, {0, -330}, {900, 80}, kBlue, "LANGUAGE");
    // The declared name "ShowLanguagePanel" leads to OpenLanguageList, which passes true, as a
    // bound method has no argument to carry it.
    Bind(language->GetGameObject(), "ShowLanguagePanel");

    // The account line and its entries: log in for a guest, log out and sync once logged in.
    panel->playerInfoText = Plain("playerInfoText", list, {0, -420}, {960, 60}, 28, kInk);
    // The login button shares its row with logout and sync and would overlap them; IsLoggedIn
    // shows either the first entry or the other two.
    auto login = TextButton("login", list, {0, -500}, {440, 80}, kBlue, "LOG IN");
    Bind(login->GetGameObject(), "FBLogin");
    panel->FaceBookSetItems[0] = login->GetGameObject();
    panel->btn_fbLogout = TextButton("logout", list, {-230, -500}, {420, 80}, kRed, "LOG OUT");
    Bind(panel->btn_fbLogout->GetGameObject(), "FBLogout");
    panel->FaceBookSetItems[1] = panel->btn_fbLogout->GetGameObject();
    auto sync = TextButton("sync", list, {230, -500}, {420, 80}, kBlue, "SYNC");
    Bind(sync->GetGameObject(), "UploadDataBtnClick");
    panel->FaceBookSetItems[2] = sync->GetGameObject();

    panel->btn_rule = TextButton("btn_rule", list, {-230, -600}, {420, 80}, kGreen, "RULES");
    Bind(panel->btn_rule->GetGameObject(), "RuleBtnClick");
    auto statistics = TextButton("statistics", list, {230, -600}, {420, 80}, kGreen, "STATISTICS");
    Bind(statistics->GetGameObject(), "ShowStatisticsPanel");
    panel->btn_feedBack = TextButton("btn_feedBack", list, {-230, -690}, {420, 80}, kGreen, "FEEDBACK");
    Bind(panel->btn_feedBack->GetGameObject(), "FeedBackBtnClick");
    panel->btn_privacy = TextButton("btn_privacy", list, {230, -690}, {420, 80}, kGreen, "PRIVACY");
    Bind(panel->btn_privacy->GetGameObject(), "PrivacyBtnClick");
    panel->btn_giftCode = TextButton("btn_giftCode", list, {-230, -780}, {420, 80}, kGreen, "GIFT CODE");
    Bind(panel->btn_giftCode->GetGameObject(), "GiftCodeBtnClick");
    panel->btn_quitGame = TextButton("btn_quitGame", list, {230, -780}, {420, 80}, kRed, "退出应用");
    Bind(panel->btn_quitGame->GetGameObject(), "ShowEndPanel");
    // The quit label follows the state, so it is written by the panel, not by its key.
    if (auto label = panel->btn_quitGame->GetGameObject()->GetComponentInChildren<LocalizationText>()) {
        // The Text is fetched through the LocalizationText and therefore before that component is
        // destroyed. Only the component goes; the Text stays in use as endGameButtonText.
        panel->endGameButtonText = label->text;
        eng::Destroy(label);
    }
    // The last row is centred at -780 and 80 units high, so it ends at 820, and 840 leaves a
    // margin of 20. The view is 800 high, so the list scrolls by 40 units.
    RectOf(list)->SetSizeDelta({1000, 840});
    HangFromTop(list);

    // The language list: one button per language of the table, shown when its texts ship.
    auto languages = TopContent("languageObjs", view, 1000, 800);
    panel->languageObjs = languages;
    for (int i = 0; i < LocalizationManager::LanguageCount; ++i) {
        // Two columns, with the integer division giving the row: index 3 lands in the right column
        // at x 240 and in the second row at y -160.
        const float x = i % 2 == 0 ? -240.f : 240.f, y = -60.f - 100.f * static_cast<float>(i / 2);
        auto image = Box(std::string("language") + std::to_string(i), languages, {x, y}, {440, 84}, kBlue);
        auto button = image->GetGameObject()->AddComponent<eng::Button>();
        button->targetGraphic = image;
        // The entry is shown as it stands in the table, without a key, so a language's name reads
        // the same whichever language is active.
        Plain("Text", image->GetGameObject(), {}, {440, 84}, 34, Color::White())->text =
            LocalizationManager::Languages[i];
        panel->languagesBtn[static_cast<size_t>(i)] = button;
    }
    // The product is a float, so the division by 2 does not round: four languages give a height of
    // 310 and five give 360. Their last rows end at 202 and 302, inside the content.
    RectOf(languages)->SetSizeDelta({1000, 60.f + 100.f * (LocalizationManager::LanguageCount + 1) / 2});
    HangFromTop(languages);
    // Added after HangFromTop, so it is not anchored to the top like the buttons.
    // ShowLanguagePanel moves it onto the current language's button, where it must not catch the
    // taps.
    panel->currentLanguageImage = Box("currentLanguageImage", languages, {}, {440, 84}, {1, 0.85f, 0.2f, 0.45f});
    panel->currentLanguageImage->raycastTarget = false;
    // Sits on the card, outside the scroll view, so it stays in place while the list moves. It
    // needs no Bind, because SetPanel::Awake adds its click handler, and it stays hidden until the
    // language list opens.
    panel->closeLanguageBtn = TextButton("closeLanguageBtn", card, {-420, 410}, {200, 72}, kBlue, "BACK");
    panel->closeLanguageBtn->GetGameObject()->SetActive(false);

    return root;
}

Ref<GameObject> BuildRule(eng::BuildContext& ctx) {
    auto root = Root(ctx, "RulePanel");
    auto panel = root->AddComponent<RulePanel>();
    panel->rulePanel = root->GetComponent<eng::PanelAnimation>();
    // Runs the panel's OpenVertical once the show animation has ended, not when the panel is
    // built.
    Bind(root, "OpenVertical", "onShowFinished");
    auto card = Card(root, {1200, 960});
    Label("title", card, {0, 410}, {800, 90}, "RULES", 60, kInk);
    auto close = CloseButton(card, {570, 450});
    Bind(close->GetGameObject(), "CloseBtnClick");

    auto view = Rect("sr", card, {0, -50}, {1100, 800});
    view->AddComponent<eng::Image>()->color = {0, 0, 0, 0};
    view->AddComponent<eng::RectMask2D>();
    panel->sr = view->AddComponent<eng::ScrollRect>();
    panel->sr->horizontal = false;
    panel->sr->movementType = eng::ScrollRect::MovementType::Clamped;
    auto content = TopContent("content", view, 1000, 800);
    panel->content = RefOf(content);
    panel->sr->content = panel->content;
    for (int k = 0; k < 4; ++k) {
        auto block = TopContent(std::string("rule") + std::to_string(k), content, 960, 100);
        // TopContent sets the pivot at the top edge; with the pivot moved to the middle, a block's
        // position refers to its centre, while its anchor stays at the top of the content.
        RectOf(block)->SetPivot({0.5f, 0.5f});
        auto text = block->AddComponent<eng::Text>();
        text->fontSize = 44;
        text->color = kInk;
        text->alignment = eng::TextAnchor::UpperLeft;
        text->raycastTarget = false;
        auto localized = block->AddComponent<LocalizationText>();
        localized->text = text;
        localized->key = kRuleKeys[k];
        // The height of 100 is only a start value: the fitter takes the real one from the wrapped
        // text, which differs by language. The blocks are therefore not stacked here but collected
        // in reading order in contentsText.
        block->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
        panel->contentsText.push_back(RefOf(block));
    }

    // The scroll bar at the view's right edge, faded out until the player scrolls.
    auto bar = Rect("sb", card, {560, -50}, {16, 800});
    Box("track", bar, {}, {16, 800}, {0, 0, 0, 0})->raycastTarget = false;
    // The handle already has the frame's colour with alpha 0, so showing it takes a change of
    // alpha alone.
    Box("handle", bar, {0, 250}, {16, 240}, {kFrame.r, kFrame.g, kFrame.b, 0})->raycastTarget = false;
    panel->sb = bar;
    return root;
}

Ref<GameObject> BuildStatistics(eng::BuildContext& ctx) {
    auto root = Root(ctx, "StatisticsPanel");
    auto panel = root->AddComponent<StatisticsPanel>();
    panel->statisticsPanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "OutAnimComplete", "onHideFinished");
    auto card = Card(root, {1500, 980});
    Label("title", card, {0, 430}, {800, 80}, "STATISTICS", 56, kInk);
    panel->closeBtn = CloseButton(card, {720, 460});

    // One statistics column: pointers to the panel's own Ref fields, so the loop below writes the
    // widgets it makes straight into them, along with the title key and the column's x on the
    // card.
    struct Column {
        Ref<eng::Text>*rate, *total, *completed, *one, *two, *three;
        Ref<eng::Image>* circle;
        const char* title;
        float x;
    };
    const Column columns[] = {
        {&panel->farmWinRate, &panel->farmTotal, &panel->farmCompleted, &panel->farmOneStar, &panel->farmTwoStar,
         &panel->farmThreeStar, &panel->farmWinRateCircle, "Farm levels", -370},
        {&panel->ffWinRate, &panel->ffTotal, &panel->ffCompleted, &panel->ffOneStar, &panel->ffTwoStar,
         &panel->ffThreeStar, &panel->ffWinRateCircle, "Fertile fields", 370},
    };
    // Splits the width into a left-aligned label and a right-aligned value around the given
    // centre. At x 160 with a width of 300 the label covers 10 to 160 and the value 160 to 310.
    // The value is returned for the caller to store and shows "0" until then.
    auto row = [&](const Ref<GameObject>& parent, Vector2 at, float width, const char* key) {
        Label(std::string("label-") + key, parent, {at.x - width / 4, at.y}, {width / 2, 50}, key, 30, kInk,
              eng::TextAnchor::MiddleLeft);
        auto value = Plain(std::string("value-") + key, parent, {at.x + width / 4, at.y}, {width / 2, 50}, 32, kInk,
                           eng::TextAnchor::MiddleRight);
        value->text = "0";
        return value;
    };
    for (const Column& c : columns) {
        auto group = Rect(c.title, card, {c.x, 140}, {680, 520});
        Label("title", group, {0, 230}, {660, 60}, c.title, 40, kFrame);
        // Three layers share one centre and rely on their order: the track, the green fill over it
        // and a paper-coloured piece on top. With sizes of 240 and 170 a band of 35 units stays
        // visible around the percentage, which is made last so that nothing covers it.
        Box("ring", group, {-180, 60}, {240, 240}, kTrack)->raycastTarget = false;
        auto circle = Box("winRateCircle", group, {-180, 60}, {240, 240}, kGreen);
        // In this mode the fill amount is the share of a full turn starting at the top, so 0.25
        // shows a quarter of the band; 0 hides it until the panel sets a rate.
        circle->type = eng::Image::Type::Filled;
        circle->fillMethod = eng::Image::FillMethod::Radial360;
        circle->fillOrigin = eng::Image::Origin360Top;
        circle->SetFillAmount(0);
        circle->raycastTarget = false;
        Box("hole", group, {-180, 60}, {170, 170}, kPaper)->raycastTarget = false;
        *c.circle = circle;
        *c.rate = Plain("winRate", group, {-180, 60}, {170, 70}, 44, kInk);
        (*c.rate)->text = "0%";
        Label("winRateLabel", group, {-180, -90}, {240, 44}, "Win rate", 28, kInk);
        *c.total = row(group, {160, 150}, 300, "Played");
        *c.completed = row(group, {160, 90}, 300, "Completed");
        *c.one = row(group, {160, 30}, 300, "One star");
        *c.two = row(group, {160, -30}, 300, "Two stars");
        *c.three = row(group, {160, -90}, 300, "Three stars");
    }
    auto overall = Rect("overall", card, {0, -300}, {1400, 300});
    const std::pair<Ref<eng::Text>*, const char*> counters[] = {
        {&panel->totalStar, "Total stars"},         {&panel->ffStreakTask, "Field streak tasks"},
        {&panel->streakCompleted, "Streak bonuses"}, {&panel->highScoreReward, "High-score rewards"},
        {&panel->highCombo, "Best combo"},           {&panel->harvestCollect, "Last harvest"},
        {&panel->highWinStreak, "Best win streak"},  {&panel->curWinStreak, "Current win streak"},
    };
    // The bound must match the eight entries of the table. They fill two columns from left to
    // right: index 5 goes to x 360 and, as 105 minus 2 times 70, to y -35.
    for (size_t i = 0; i < 8; ++i) {
        const float x = i % 2 == 0 ? -360.f : 360.f, y = 105.f - 70.f * static_cast<float>(i / 2);
        *counters[i].first = row(overall, {x, y}, 640, counters[i].second);
    }
    return root;
}

Ref<GameObject> BuildComment(eng::BuildContext& ctx) {
    auto root = Root(ctx, "CommentPanel");
    auto panel = root->AddComponent<CommentPanel>();
    panel->commentPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1000, 720});
    // Title is not used here because text_title is a Label with a key, but the shadow keeps the
    // same 4-unit offset and is again made first.
    panel->text_titleBG = Plain("text_titleBG", card, {4, 266}, {900, 90}, 60, {0, 0, 0, 0.35f});
    panel->text_title = Label("text_title", card, {0, 270}, {900, 90}, "enjoy the game?", 60, kInk);
    panel->contentText = Label("contentText", card, {0, 128}, {880, 120}, "邀评窗口文本1", 40, kInk);
    // A tap on the text shakes the stars, as the main button does before a star is chosen.
    panel->contentText->GetGameObject()->AddComponent<eng::Button>();
    Bind(panel->contentText->GetGameObject(), "BlackBtnClick");
    auto close = CloseButton(card, {470, 330});
    Bind(close->GetGameObject(), "CloseBtnClick");

    // Five stars, star k choosing k.
    panel->starsObj = Rect("starsObj", card, {0, -20}, {800, 150});
    eng::Ref<CommentPanel> self = panel;
    const Color gold{1.f, 0.82f, 0.2f, 1};
    for (int k = 1; k <= 5; ++k) {
        // Star numbers start at 1 and the arrays at 0, hence k - 1. The row is centred, with star
        // 1 at x -300, star 3 at 0 and star 5 at 300.
        const float x = -300.f + 150.f * static_cast<float>(k - 1);
        auto bg = Box(std::string("starBg") + std::to_string(k), panel->starsObj, {x, 0}, {120, 120}, kTrack);
        bg->GetTransform()->SetLocalEulerAngles({0, 0, 45});
        auto button = bg->GetGameObject()->AddComponent<eng::Button>();
        button->targetGraphic = bg;
        // The star's number has to travel with the tap, so a lambda holding its own copy of k
        // takes the place of a method bound by name.
        button->onClick.Add([self, k] {
            if (self) self->SetStarCount(k);
        });
        panel->starsBg[static_cast<size_t>(k - 1)] = bg;
        // A child of the background, so it shares the 45 degree turn. It starts inactive, as no
        // star is chosen yet, and lets taps through to the button below it.
        auto star = Box(std::string("star") + std::to_string(k), bg->GetGameObject(), {}, {90, 90}, gold);
        star->raycastTarget = false;
        star->GetGameObject()->SetActive(false);
        panel->stars[static_cast<size_t>(k - 1)] = star;
    }

    // The main button: submit the stars, then confirm.
    panel->img_btn = Box("img_btn", card, {0, -240}, {360, 120}, Color::White());
    // Grey is the look before a star is chosen; the box's white leaves the sprite's own colours
    // unchanged.
    panel->img_btn->sprite = GiftCodeButtons::Sprite(GiftCodeButtons::Grey);
    panel->img_btn->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = panel->img_btn;
    Bind(panel->img_btn->GetGameObject(), "BtnClick");
    panel->text_btn = Plain("text_btn", panel->img_btn->GetGameObject(), {}, {360, 120}, 44, Color::White());
    panel->text_btn->text = "SUBMIT";
    return root;
}

}  // namespace game::SettingsTemplates
