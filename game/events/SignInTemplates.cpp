/*
 * Builds the daily sign-in's objects in code and fills in the references their components work
 * with. RegisterMissing offers the day card and the flying reward as named templates, while
 * BuildDailyPage extends an existing hub object with the page, the title, the tabs and the close
 * button. Both routes share BuildDay and BuildAward, so a change there reaches the registered
 * templates as well as the big-prize card and the page's own reward. No click handlers are
 * attached here; the builders create the parts and store them in the panel fields.
 */
#include "game/events/SignInTemplates.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/render/Paint.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/Award.h"
#include "game/events/Day.h"
#include "game/events/SignInPanel.h"
#include "game/events/SignInSprites.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/PaintedAtlas.h"
#include "game/ui/TemplateParts.h"

namespace game::SignInTemplates {

namespace {
using templateparts::Label;
using templateparts::Plain;
using templateparts::Box;
using templateparts::kFrame;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::kPaper;
using templateparts::kRed;
using templateparts::Rect;
using templateparts::RectOf;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

const Color kBlue{0.20f, 0.50f, 0.85f, 1};
const Color kGlow{1.0f, 0.92f, 0.45f, 0.8f};


// A blue tab the selected and not selected colours tint.
eng::SpritePtr TabSprite() {
    // The table is static, so it is built on the first call and reused for all three tabs.
    static const PainterTable painters = {{"tab", [] {
                                               eng::render::Paint p(380, 90);
                                               p.FillRoundRect({0, 0, 380, 90}, 24, eng::render::Hex("#1E63B8"));
                                               p.FillRoundRect({4, 4, 372, 82}, 20, eng::render::Hex("#3F8EE6"));
                                               return p;
                                           }}};
    eng::SpriteAtlas* atlas = PaintedAtlas("hubTabs", "hubTabs", painters);
    return atlas ? atlas->GetSprite("tab") : eng::SpritePtr();
}

// A picture that ignores taps, so it does not block a button or card beneath it. White leaves the
// sprite's own colours untinted.
Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size) {
    auto image = Box(name, parent, at, size, Color::White());
    image->raycastTarget = false;
    return image;
}

// The button tints the same image that receives its taps. Callers that need to rewrite the caption
// pass a label pointer, which receives the created text; the others leave it null.
Ref<eng::Button> TextButton(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color,
                            const std::string& key, Ref<eng::Text>* label = nullptr) {
    auto image = Box(name, parent, at, size, color);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    auto text = Label("text", image->GetGameObject(), {}, size, key, 40, Color::White());
    if (label) *label = text;
    return button;
}

// One day card: base, coloured background, highlights, tag with the title,
// two rewards with their counts and the plus sign, and the big-prize picture.
Ref<Day> BuildDay(const std::string& name, eng::ParentArg parent, Vector2 at) {
    auto root = Rect(name, parent, at, {220, 300});
    root->AddComponent<eng::Image>()->color = {0.93f, 0.88f, 0.76f, 1};
    auto day = root->AddComponent<Day>();
    // Both highlights start hidden and ignore taps, so a fresh card shows its plain look until
    // code switches one on.
    day->highLightImage = Box("highLight", root, {0, 10}, {250, 250}, kGlow);
    day->highLightImage->raycastTarget = false;
    day->highLightImage->GetGameObject()->SetActive(false);
    day->colorBG = Picture("colorBG", root, {}, {220, 300});
    // Index 1 is a starting look, the same for background and tag, so that a card has matching
    // colours before its day is set.
    day->colorBG->sprite = SignInSprite("签到-内容底下1");
    day->lightImage2 = Box("light2", root, {}, {236, 316}, {1, 0.85f, 0.2f, 0.6f});
    day->lightImage2->raycastTarget = false;
    day->lightImage2->GetGameObject()->SetActive(false);
    day->tag1 = Picture("tag", root, {0, 115}, {200, 56});
    day->tag1->sprite = SignInSprite("签到-内容底上1");
    day->text3 = Plain("text3", day->tag1->GetGameObject(), {}, {200, 56}, "", 34, Color::White());
    // The rewards sit at x -55 and 55. At 80 wide they cover -95 to -15 and 15 to 95, inside the
    // card's half width of 110. Picture and count are pushed in the same pass, so index i in both
    // lists means the same reward. The count is a child of its reward picture and is shown, hidden
    // and moved with it.
    for (int i = 0; i < 2; ++i) {
        auto reward = Picture("price" + std::to_string(i), root, {i == 0 ? -55.f : 55.f, 10}, {80, 80});
        day->priceImageList.push_back(reward);
        day->priceCountList.push_back(Picture("count", reward->GetGameObject(), {0, -70}, {110, 40}));
    }
    // The plus sign is kept as an object rather than a text, so it can be switched off as a whole
    // for a day with a single reward.
    day->add = Plain("add", root, {0, 10}, {40, 60}, "+", 48, kInk)->GetGameObject();
    // Covers the middle of the card, where the two rewards are, and therefore starts hidden.
    day->priceImage = Box("bigPrice", root, {0, 0}, {150, 150}, {0.85f, 0.25f, 0.35f, 1});
    day->priceImage->raycastTarget = false;
    Plain("gift", day->priceImage->GetGameObject(), {}, {150, 150}, "?", 90, Color::White());
    day->priceImage->GetGameObject()->SetActive(false);
    return day;
}

Ref<GameObject> BuildPreDay(eng::BuildContext& ctx) { return BuildDay("preDay", ctx.parent, {})->GetGameObject(); }

// The coin picture and the item picture share one place and size, and both start active without a
// sprite; whoever uses the award has to choose between them. Also called directly by
// BuildDailyPage, so the context needs nothing but a parent.
Ref<GameObject> BuildAward(eng::BuildContext& ctx) {
    auto root = Rect("Award", ctx.parent, {}, {100, 100});
    auto award = root->AddComponent<Award>();
    award->moneyImage = Picture("moneyImage", root, {}, {90, 90});
    award->awardImage = Picture("awardImage", root, {}, {90, 90});
    award->numImage = Picture("numImage", root, {0, -60}, {200, 60});
    return root;
}

}  // namespace

// Checks each name first, so a template registered earlier is kept and calling this again changes
// nothing.
void RegisterMissing() {
    if (!eng::Templates::Has("preDay")) eng::Templates::Register("preDay", BuildPreDay);
    if (!eng::Templates::Has("Award")) eng::Templates::Register("Award", BuildAward);
}

void BuildDailyPage(const Ref<GameObject>& root, Multi_FuncPanel* panel) {
    // The reward tab holds what the hub already has; the share tab has its own builder.
    auto reward = Rect("Obj_RewardPanel", root, {}, {1100, 800});
    // The hub's existing background moves under the reward tab's object, so switching that object
    // hides or shows the old content together. Passing false keeps its local placement instead of
    // its world position.
    if (panel->bg) panel->bg->GetTransform()->SetParent(reward->GetTransform(), false);
    panel->Obj_RewardPanel = reward;

    // The daily page.
    auto daily = Rect("Obj_DailyPanel", root, {0, -40}, {1640, 820});
    // The frame is 16 larger than the paper in both directions, which leaves a border 8 wide on
    // each side.
    Box("frame", daily, {}, {1656, 836}, kFrame);
    Box("paper", daily, {}, {1640, 820}, kPaper);
    panel->Obj_DailyPanel = daily;
    auto page = Rect("SignInPanel", daily, {}, {1640, 820});
    auto signIn = page->AddComponent<SignInPanel>();
    panel->signInPanel = signIn;
    // The grid is placed from the page's left side.
    auto left = Rect("gridAnchor", page, {-800, 60}, {0, 0});
    // The anchor at -800 plus 700 puts the row's centre at x -100. The width fits five cards
    // exactly: 5 * 220 + 4 * 20 = 1180. Its right end is then at 490, and the big-prize card,
    // centred on 650, begins at 540. Changing the card width or the spacing means redoing these
    // numbers.
    auto grid = Rect("grid", left, {700, 0}, {1180, 300});
    auto row = grid->AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = 20;
    // Without forced expansion the cards do not spread over spare width, so a row with fewer cards
    // stays together in the middle.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = eng::TextAnchor::MiddleCenter;
    signIn->grid = grid;
    // The hub and the sign-in page point at the same container; cards added or removed through one
    // are seen by the other.
    panel->contain = grid;
    // Built directly and not through the "preDay" template, so replacing that template does not
    // change this card. It sits outside the grid and is reached through bigDay or its tag.
    auto big = BuildDay("BigPrice", page, {650, 60});
    big->GetGameObject()->SetTag("BigPrice");
    panel->bigDay = big;
    signIn->timer = Plain("timer", page, {0, -170}, {900, 60}, "", 40, kInk);
    signIn->collectBtn = TextButton("collectBtn", page, {100, -300}, {340, 110}, kGreen, "COLLECT");
    // The label's address is handed over so that the page can write the caption later.
    signIn->collectBtnx2 =
        TextButton("collectBtnx2", page, {196, -300}, {340, 110}, kBlue, "COLLECT", &signIn->text_btn_collectAD);
    if (auto localized = signIn->text_btn_collectAD->GetGameObject()->GetComponent<LocalizationText>())
        eng::Destroy(localized.Get());  // the page writes this label itself
    signIn->collectBtnx2->GetGameObject()->SetActive(false);
    signIn->updateTipsImage = Box("updateTips", page, {260, -250}, {40, 40}, kRed);
    signIn->updateTipsImage->raycastTarget = false;
    auto mark = Box("cheng2Image", page, {}, {100, 60}, kRed);
    mark->raycastTarget = false;
    Plain("x2", mark->GetGameObject(), {}, {100, 60}, "x2", 40, Color::White());
    mark->GetGameObject()->SetActive(false);
    signIn->cheng2Image = mark;
    // The flying reward's template lives inactive under the page.
    eng::BuildContext ctx;
    // The parent has to be set before the call, since BuildAward attaches its root to it.
    ctx.parent = page->GetTransform();
    auto award = BuildAward(ctx);
    award->SetActive(false);
    signIn->preAward = award->GetComponent<Award>();
    // Hidden at first, in step with the tabs below, where the reward tab is the one switched on.
    daily->SetActive(false);

    // The title and the three tabs above the page.
    panel->img_titleBG = Box("img_titleBG", root, {0, 370}, {620, 100}, kRed);
    panel->img_titleBG->raycastTarget = false;
    panel->text_title = Plain("text_title", panel->img_titleBG->GetGameObject(), {}, {620, 100}, "", 48, Color::White());
    // The three arrays run in parallel: index 0 is reward, 1 share and 2 daily, and the panel's
    // own tab arrays get the same order.
    const char* keys[3] = {"REWARD VIDEO", "SHARE", "签到页标题"};
    const char* names[3] = {"toggle_Reward", "toggle_Share", "toggle_Daily"};
    Ref<eng::Toggle>* toggles[3] = {&panel->toggle_Reward, &panel->toggle_Share, &panel->toggle_Daily};
    for (size_t i = 0; i < 3; ++i) {
        // The centres are -420, 0 and 420; with tabs 380 wide this leaves gaps of 40.
        auto tab = Box(names[i], root, {-420.f + 420.f * static_cast<float>(i), 480}, {380, 90}, Color::White());
        tab->sprite = TabSprite();  // tinted by the tab colours
        auto toggle = tab->GetGameObject()->AddComponent<eng::Toggle>();
        toggle->targetGraphic = tab;
        // Sets the first tab on without raising a change event, so no listener runs while the hub
        // is still being built.
        toggle->SetIsOnWithoutNotify(i == 0);
        *toggles[i] = toggle;
        panel->img_toggls_bgs[i] = tab;
        // The icon covers x -178 to -122 and the description -120 to 180, so the two do not
        // overlap within the tab's half width of 190.
        panel->img_toggle_icons[i] = Box("icon", tab->GetGameObject(), {-150, 0}, {56, 56}, kPaper);
        panel->img_toggle_icons[i]->raycastTarget = false;
        panel->text_toggls_descs[i] = Label("desc", tab->GetGameObject(), {30, 0}, {300, 80}, keys[i], 34, Color::White());
    }
    auto close = Box("closeBtn", root, {790, 370}, {80, 80}, kRed);
    Plain("x", close->GetGameObject(), {}, {80, 80}, "X", 44, Color::White());
    panel->closeBtn = close->GetGameObject()->AddComponent<eng::Button>();
    panel->closeBtn->targetGraphic = close;
}

}  // namespace game::SignInTemplates
