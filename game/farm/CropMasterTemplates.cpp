/*
 * Builds three popup object trees in code and hands their parts to the panel components that run
 * them. Each builder makes a root with a PanelAnimation, adds its panel component, then creates
 * the children and stores the ones the panel needs in its fields. Small local helpers make the
 * repeated pieces, and basket pictures come from the atlas that BasketArt gives. Most clicks are
 * bound by method name, so a renamed handler needs its string changed here too.
 */
#include "game/farm/BasketArt.h"
#include "game/farm/CropMasterTemplates.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/farm/CMintroducePanel.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/PickPricePanel.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/BtnGlintMask.h"
#include "game/ui/EntranceSprites.h"
#include "game/ui/TemplateParts.h"

namespace game::CropMasterTemplates {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;
using templateparts::PlainText;
using templateparts::Localized;
using templateparts::KeyButton;
using templateparts::Bind;
using templateparts::Box;
using templateparts::Card;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::kPopupOrder;
using templateparts::kRed;
using templateparts::Rect;
using templateparts::RectOf;
using templateparts::Root;
using templateparts::Stretch;

const Color kGold{0.96f, 0.72f, 0.15f, 1};
const Color kGlow{1, 0.93f, 0.55f, 0.35f};
// Ordered from the lowest grade to the highest. The words are also the first part of the sprite
// names and name the grade objects, so changing one changes which sprite is asked for.
const char* const kGrades[] = {"wooden", "steel", "golden", "ruby", "mega"};

// Without an atlas this gives an empty sprite, so the panels are still built, with their pictures
// blank.
eng::SpritePtr BasketSprite(const std::string& name) {
    eng::SpriteAtlas* atlas = BasketArt::Atlas();
    return atlas ? atlas->GetSprite(name) : eng::SpritePtr();
}

// A round mark button (close, info) with a plain sign.
Ref<eng::Button> MarkButton(const std::string& name, eng::ParentArg parent, Vector2 at, Color color, const std::string& sign,
                            const std::string& handler) {
    auto image = Box(name, parent, at, {72, 72}, color);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    // The box itself is the button's graphic, so the button's visual states act on the coloured
    // square and not on the sign.
    button->targetGraphic = image;
    PlainText("Text", image->GetGameObject(), {}, {72, 72}, 40, Color::White())->text = sign;
    Bind(image->GetGameObject(), handler);
    return button;
}

// A decoration: white leaves the sprite's own colours as they are, and raycasts are off so that it
// doesn't take clicks from what lies under it.
Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                        const eng::SpritePtr& sprite) {
    auto image = Box(name, parent, at, size, Color::White());
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// The canvas group lets a panel fade the whole page at once. Callers reach the page's object
// through it to add children.
Ref<eng::CanvasGroup> Page(const std::string& name, eng::ParentArg parent, Vector2 size) {
    auto go = Rect(name, parent, {}, size);
    return go->AddComponent<eng::CanvasGroup>();
}

}  // namespace

Ref<GameObject> BuildCollectUpgrade(eng::BuildContext& ctx) {
    // The order is 50 above the one the other two panels use, to keep the offer over them when
    // both are open.
    auto root = Root(ctx, "CollectUpgradePanel", kPopupOrder + 50, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<CollectUpgradePanel>();
    panel->collectUpgradePanel = root->GetComponent<eng::PanelAnimation>();
    panel->mainCg = Page("main", root, {1000, 760});
    auto main = panel->mainCg->GetGameObject();
    // Two equal strips on one centre, turned 0 and 90 degrees, form a cross. The panel gets their
    // transforms through lightRts.
    for (int k = 0; k < 2; ++k) {
        auto light = Box("light" + std::to_string(k), main, {0, 40}, {620, 140}, kGlow);
        light->raycastTarget = false;
        light->GetTransform()->SetLocalEulerAngles({0, 0, 90.f * static_cast<float>(k)});
        panel->lightRts.push_back(Ref<eng::RectTransform>(RectOf(light->GetGameObject())));
    }
    auto card = Card(main, {1000, 760});
    auto sparks = Rect("particles", card, {0, 40}, {10, 10})->AddComponent<eng::ParticleSystem>();
    sparks->startColor = kGold;
    sparks->startSize = 14;
    sparks->startSpeed = 120;
    sparks->emissionRate = 12;
    panel->title = Localized(PlainText("title", card, {0, 310}, {940, 90}, 52, kInk), "Bigger Basket,More Reward!");
    // The ladder of thresholds: the plain grade and the bigger basket's one under each.
    for (int k = 0; k < 4; ++k) {
        // Columns are centred on zero: k = 0 to 3 gives x = -330, -110, 110 and 330.
        const float x = -330.f + 220.f * static_cast<float>(k);
        Picture("basket" + std::to_string(k), card, {x, 150}, {150, 125}, BasketSprite(std::string(kGrades[k]) + "篮子完整-迷你"));
        // The lower picture is one grade up, so k = 3 pairs ruby with mega. Four columns are the
        // limit for five grades, since a fifth would read past the end of kGrades.
        Picture("bigger" + std::to_string(k), card, {x, -40}, {150, 125},
                BasketSprite(std::string(kGrades[k + 1]) + "篮子完整-迷你"));
        for (int row = 0; row < 2; ++row) {
            auto text = PlainText("starCount" + std::to_string(2 * k + row), card, {x, row == 0 ? 60.f : -130.f}, {150, 50}, 38,
                                  kInk);
            // Even slots hold the plain grade's threshold and odd slots the bigger basket's:
            // column 2 fills slots 4 and 5. The last one written is 7, so the array needs eight
            // places.
            panel->starCountTexts[static_cast<size_t>(2 * k + row)] = text;
        }
    }
    panel->buyBtn = KeyButton("buyBtn", card, {0, -280}, {360, 110}, kGreen, "Upgrade", "");
    // KeyButton returns just the button, so its label is fetched from the children for the panel
    // to change later.
    panel->upgrade = panel->buyBtn->GetGameObject()->GetComponentInChildren<LocalizationText>();
    // The purchase component sits on a child object of its own. WireButton ties it to the visible
    // button, together with the callback for having no connection.
    auto store = GameObject::Create("store", panel->buyBtn->GetGameObject())->AddComponent<eng::sdk::PurchaseButton>();
    store->productId = IAPLearn::ProductId(39);
    // The callback keeps a Ref and tests it before use, so a call that comes after the panel is
    // gone does nothing.
    Ref<CollectUpgradePanel> self = panel;
    IAPLearn::WireButton(panel->buyBtn, store, [self] {
        if (self) self->IsNotNet();
    }, nullptr);
    panel->closeBtn = MarkButton("closeBtn", card, {470, 350}, kRed, "X", "CloseClick");
    panel->infoBtn = MarkButton("infoBtn", card, {-470, 350}, kGold, "?", "InfoClick");
    panel->infoCg = Page("info", root, {1000, 760});
    auto info = Card(panel->infoCg->GetGameObject(), {1000, 760});
    Localized(PlainText("infoText", info, {}, {900, 600}, 40, kInk),
              "The bigger basket lifts every crop basket one grade: more picks in every pick game!");
    // The info page starts both transparent and inactive. To show it, the panel has to activate
    // the object as well as raise the alpha.
    panel->infoCg->alpha = 0;
    panel->infoCg->GetGameObject()->SetActive(false);
    return root;
}

Ref<GameObject> BuildCMintroduce(eng::BuildContext& ctx) {
    auto root = Root(ctx, "CMintroducePanel", kPopupOrder, eng::PanelAnimation::Style::Fade);
    auto panel = root->AddComponent<CMintroducePanel>();
    panel->cmIntroducePanel = root->GetComponent<eng::PanelAnimation>();
    // InitUI is hooked to the start of the show and ShowUI2 to its end, so the contents are set up
    // before the fade has finished and the second step follows it.
    root->GetComponent<eng::PanelAnimation>()->onShowStarted.Add(panel, &CMintroducePanel::InitUI);
    Bind(root, "ShowUI2", "onShowFinished");
    // Both full-size pages, the introduction and the page about more stars, hang under this one
    // object, so moving it moves them together.
    auto all = Rect("allObj", root, {}, {1920, 1080});
    panel->allObj = Ref<eng::RectTransform>(RectOf(all));
    panel->introducePanel = Page("introducePanel", all, {1920, 1080});
    auto intro = panel->introducePanel->GetGameObject();
    Box("bg", intro, {0, 0}, {1500, 900}, {0.98f, 0.94f, 0.83f, 0.96f})->raycastTarget = false;
    panel->light = Box("light", intro, {}, {190, 190}, kGlow);
    panel->light->raycastTarget = false;
    // The ladder: five grades left to right, each with its anchor, threshold and star icon.
    std::array<Ref<eng::RectTransform>*, 5> grades = {&panel->wooden, &panel->steel, &panel->golden, &panel->ruby, &panel->mega};
    // Slot 0 is the place before the first grade, 160 to the left of wooden. It shifts the grade
    // anchors by one: wooden is slot 1 and mega slot 5, so basketCountText needs six places.
    auto none = Rect("anchor0", intro, {-640, 200}, {10, 10});
    panel->basketCountText[0] = Ref<eng::RectTransform>(RectOf(none));
    for (int g = 0; g < 5; ++g) {
        // Five columns 240 apart, from x = -480 for wooden to 480 for mega.
        const float x = -480.f + 240.f * static_cast<float>(g);
        auto grade = Rect(kGrades[g], intro, {x, 300}, {220, 260});
        *grades[static_cast<size_t>(g)] = Ref<eng::RectTransform>(RectOf(grade));
        // Just the two ends of the ladder get a canvas group. Mega starts transparent, so the
        // ladder first shows four grades until the panel raises its alpha.
        if (g == 0) panel->woodenCg = grade->AddComponent<eng::CanvasGroup>();
        if (g == 4) {
            panel->megaCg = grade->AddComponent<eng::CanvasGroup>();
            panel->megaCg->alpha = 0;
        }
        Picture("basket", grade, {0, 40}, {180, 150}, BasketSprite(std::string(kGrades[g]) + "篮子完整-迷你"));
        auto anchor = Rect("anchor", grade, {0, 40}, {10, 10});
        panel->basketCountText[static_cast<size_t>(g + 1)] = Ref<eng::RectTransform>(RectOf(anchor));
        panel->starCountTexts[static_cast<size_t>(g)] = PlainText("starCount", grade, {20, -80}, {140, 50}, 40, kInk);
        auto star = Picture("star" + std::to_string(g), grade, {-50, -80}, {44, 44}, EntranceSprite("star"));
        panel->starRts[static_cast<size_t>(g)] = Ref<eng::RectTransform>(RectOf(star->GetGameObject()));
    }
    auto head = Box("head", intro, {}, {90, 90}, {0.95f, 0.55f, 0.35f, 1});
    head->raycastTarget = false;
    panel->head = Ref<eng::RectTransform>(RectOf(head->GetGameObject()));
    // The counter is laid out by hand on a plate 260 wide: the icon covers x from -110 to -50 and
    // the number from -50 to 110. Moving or widening one means shifting the other.
    panel->starCountBg = Box("starCountBg", intro, {0, 250}, {260, 80}, {0.36f, 0.25f, 0.16f, 1});
    panel->starImage = Picture("starImage", intro, {-80, 250}, {60, 60}, EntranceSprite("star"));
    panel->starCountText = PlainText("starCountText", intro, {30, 250}, {160, 70}, 44, Color::White());
    panel->introduceText = PlainText("introduceText", intro, {0, 150}, {1300, 80}, 36, kInk);
    Localized(panel->introduceText, "Win stars on the crop's levels to fill its basket. Better baskets give more picks!");
    panel->obj_howtobecomemaster =
        KeyButton("obj_howtobecomemaster", intro, {-520, -360}, {300, 90}, kGold, "MORE STARS", "MoreStarBtnClick")->GetGameObject();
    panel->letsGoBtn = KeyButton("letsGoBtn", intro, {0, -360}, {320, 110}, kGreen, "LET'S GO", "LetsGoBtnClick");
    // This is the image on the same object as letsGoBtn, kept apart so the panel can reach the
    // graphic directly.
    panel->letsGo = panel->letsGoBtn->GetGameObject()->GetComponent<eng::Image>();
    panel->saleBtn = KeyButton("saleBtn", intro, {520, -360}, {300, 90}, kGold, "BIGGER BASKET", "SaleBtnClick");
    // The window lies over the mega basket: x = 480 is the fifth column, and y = 340 is the
    // grade's 300 plus the picture's 40. It must move with the ladder. The window is nearly clear,
    // and the brighter strip inside it is what the player sees.
    auto glintMask = Box("glint", intro, {480, 340}, {220, 260}, {1, 1, 1, 0.01f});
    glintMask->raycastTarget = false;
    auto light = Box("BtnGlintLight", glintMask->GetGameObject(), {}, {60, 260}, {1, 1, 1, 0.2f});
    light->raycastTarget = false;
    panel->glint = glintMask->GetGameObject()->AddComponent<BtnGlintMask>();
    panel->glint->maskRt = Ref<eng::RectTransform>(RectOf(glintMask->GetGameObject()));
    panel->glint->lightRt = Ref<eng::RectTransform>(RectOf(light->GetGameObject()));
    panel->moreStarPanel = Page("moreStarPanel", all, {1920, 1080});
    auto more = panel->moreStarPanel->GetGameObject();
    Box("bg", more, {0, 40}, {1500, 760}, {0.98f, 0.94f, 0.83f, 0.96f})->raycastTarget = false;
    Localized(PlainText("moreStarText", more, {0, 80}, {1300, 300}, 40, kInk),
              "Replay won levels for three stars: every new star goes into the basket.");
    KeyButton("backBtn", more, {0, -320}, {320, 110}, kGreen, "OK", "BackBtnClick");
    // This page waits hidden behind the introduction, transparent and inactive, and BackBtnClick
    // is bound to its one button.
    panel->moreStarPanel->alpha = 0;
    more->SetActive(false);
    return root;
}

Ref<GameObject> BuildPickPrice(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PickPricePanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<PickPricePanel>();
    panel->pickPricePanel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 520});
    // The picture is the golden basket whatever grade the player has filled, and the panel gets no
    // reference to it.
    Picture("basket", card, {0, 110}, {240, 200}, BasketSprite("golden篮子完整-迷你"));
    Localized(PlainText("content", card, {0, -60}, {840, 120}, 40, kInk), "Your basket is full! Pick your prizes before moving on.");
    // The panel keeps this button in okBtn, while the picture and the text stay as built.
    panel->okBtn = KeyButton("okBtn", card, {0, -180}, {300, 100}, kGreen, "OK", "");
    return root;
}

}  // namespace game::CropMasterTemplates
