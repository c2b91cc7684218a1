/*
 * Builds the object trees of the basket panel and the pick game panel in code. Each builder makes
 * the root, adds the panel component, then creates the widgets and stores them in the component's
 * fields, where the panel's methods later find them. Buttons and finish events are tied to panel
 * methods by name, so renaming a method means changing its string here too. Parts that depend on
 * the player's state mostly start hidden and wait for the panel to show them.
 */
#include "game/farm/BasketArt.h"
#include "game/farm/BasketTemplates.h"

#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CollectPanel.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/PickpricesText.h"
#include "game/farm/ShiZiLight1.h"
#include "game/farm/cropAward.h"
#include "game/ui/BtnGlintMask.h"
#include "game/ui/EntranceSprites.h"
#include "game/ui/TemplateParts.h"
#include "game/ui/effects/Gradient3.h"

namespace game::BasketTemplates {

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
const Color kGlow{1, 0.93f, 0.55f, 0.45f};

// Without an atlas the result is an empty sprite, so the image is still created, just without a
// picture.
eng::SpritePtr BasketSprite(const std::string& name) {
    eng::SpriteAtlas* atlas = BasketArt::Atlas();
    return atlas ? atlas->GetSprite(name) : eng::SpritePtr();
}

Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                        const eng::SpritePtr& sprite) {
    auto image = Box(name, parent, at, size, Color::White());
    image->sprite = sprite;
    // Pictures take no taps, so one lying over a button or a board slot does not block it.
    image->raycastTarget = false;
    return image;
}

// The glint over a picture: a mask the size of the picture with its sweeping light.
Ref<BtnGlintMask> Glint(eng::ParentArg parent, Vector2 at, Vector2 size) {
    auto mask = Box("glint", parent, at, size, {1, 1, 1, 0.01f});
    mask->raycastTarget = false;
    // The light is a child of the mask, as tall as the picture and 60 wide, so its position is
    // measured from the middle of the picture.
    auto light = Box("BtnGlintLight", mask->GetGameObject(), {}, {60, size.y}, {1, 1, 1, 0.2f});
    light->raycastTarget = false;
    auto glint = mask->GetGameObject()->AddComponent<BtnGlintMask>();
    glint->maskRt = Ref<eng::RectTransform>(RectOf(mask->GetGameObject()));
    glint->lightRt = Ref<eng::RectTransform>(RectOf(light->GetGameObject()));
    return glint;
}

}  // namespace

Ref<GameObject> BuildBasketPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "BasketPanel", kPopupOrder, eng::PanelAnimation::Style::ScalePop);
    auto panel = root->AddComponent<BasketPanel>();
    // Setting the field here spares the panel its own lookup in Awake.
    panel->basketPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 780});

    panel->lightImage = Box("lightImage", card, {0, 90}, {560, 560}, kGlow);
    panel->lightImage->raycastTarget = false;
    auto sparkles = Rect("shiZiLight", card, {-180, 90}, {10, 10});
    panel->shiZiLight = sparkles->AddComponent<ShiZiLight1>();
    // The list must already have its size, as the loop only fills existing entries. The step of
    // 0.698 radians is about 40 degrees, so nine sparks would close the circle.
    for (size_t k = 0; k < panel->shiZiLight->childs.size(); ++k) {
        const float a = static_cast<float>(k) * 0.698f;
        auto spark = Box("spark" + std::to_string(k), sparkles, {150 * std::cos(a) - 180, 150 * std::sin(a)}, {36, 36},
                         {1, 1, 0.85f, 0.9f});
        spark->raycastTarget = false;
        // The 45 degree turn makes a diamond of the square. A scale of zero keeps the spark unseen
        // until it is grown.
        spark->GetTransform()->SetLocalEulerAngles({0, 0, 45});
        spark->GetTransform()->SetLocalScale({0, 0, 0});
        panel->shiZiLight->childs[k] = spark;
    }
    panel->basketImage = Picture("basketImage", card, {0, 90}, {240, 200}, BasketSprite("wooden篮子完整-迷你"));
    // The lid is a child of the basket picture, so it follows the picture's scaling. It starts
    // hidden, and BuildView shows it for an upgrade opening of a basket without a grade.
    panel->basketHead = Box("basketHead", panel->basketImage->GetGameObject(), {}, {230, 50}, {0.55f, 0.35f, 0.2f, 1});
    panel->basketHead->raycastTarget = false;
    panel->basketHead->GetGameObject()->SetActive(false);
    // This is only stored here; BuildView puts it on the lid when the player owns the bigger
    // basket.
    panel->basketHeadUpgradeSp = BasketSprite("wooden有盖篮子");
    // The glint has the position and size given to basketImage above, so the two need changing
    // together.
    panel->glint = Glint(card, {0, 90}, {240, 200});

    panel->starImage = Picture("starImage", card, {-60, -110}, {70, 70}, EntranceSprite("star"));
    panel->starCountText = PlainText("starCountText", card, {30, -110}, {140, 70}, 48, kInk);

    // The grade-up view: the gradient title and the next-grade tip.
    auto upgrade = Rect("upGradeObj", card, {}, {900, 780});
    panel->upGradeObj = upgrade;
    panel->upgradeText = PlainText("upgradeText", upgrade, {0, 320}, {860, 90}, 46, Color::White());
    panel->upgradeTextColor = panel->upgradeText->GetGameObject()->AddComponent<Gradient3>();
    panel->upgradeTextBg = Localized(panel->upgradeText, "箱子升级页面本文2");
    // The panel puts the number of missing stars into {0} and hides the text when that number is
    // not above zero.
    panel->tNextUpgrade =
        Localized(PlainText("tNextUpgrade", upgrade, {0, -220}, {860, 60}, 36, kInk), "{0} more stars to upgrade the basket!");
    upgrade->SetActive(false);

    // The complete view: the pick label and its bonus badge, the tip, pick, offer and replay.
    auto label = Box("pickCountImage", card, {0, 320}, {420, 90}, Color::White());
    label->raycastTarget = false;
    panel->pickCountImage = label->GetGameObject()->AddComponent<PickpricesText>();
    panel->pickCountImage->text = label;
    panel->pickCountImage->englishImageSizeX = 420;
    auto badge = Box("pickAdditionImage", card, {270, 320}, {90, 60}, kRed);
    badge->raycastTarget = false;
    // The badge's text is fixed, while StartPickGame adds the actual bonus, also 2. The two have
    // to be kept equal by hand.
    PlainText("Text", badge->GetGameObject(), {}, {90, 60}, 34, Color::White())->text = "+2";
    panel->pickAdditionImage = badge->GetGameObject();
    // {0} takes the missing stars and {1} the extra picks: 12 and 2 read "12 more stars: +2
    // picks!".
    panel->tNextPickTips =
        Localized(PlainText("tNextPickTips", card, {0, -190}, {860, 60}, 34, kInk), "{0} more stars: +{1} picks!");
    panel->pickBtn = KeyButton("pickBtn", card, {0, -300}, {300, 110}, kGreen, "PICK", "PickBtnClick");
    panel->saleBtn = KeyButton("saleBtn", card, {300, -300}, {240, 90}, kGold, "BIGGER BASKET", "SaleBtnClick");
    // The panel only switches this button on and off, so it keeps the game object and not the
    // button component.
    panel->replayText = KeyButton("replayText", card, {-300, -300}, {240, 90}, kRed, "REPLAY", "ReplayBtnClick")->GetGameObject();
    return root;
}

Ref<GameObject> BuildCollectPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "CollectPanel", kPopupOrder, eng::PanelAnimation::Style::Fade);
    auto panel = root->AddComponent<CollectPanel>();
    panel->collectPanel = root->GetComponent<eng::PanelAnimation>();
    // These two lines tie the panel's methods to the end of the show and hide animations, so
    // neither step starts while its animation is still running.
    Bind(root, "ShowCropAwardOneByOne2", "onShowFinished");
    Bind(root, "OutAnimComplete", "onHideFinished");
    auto shade = Box("bg", root, {}, {}, {0.16f, 0.27f, 0.12f, 0.94f});
    Stretch(shade->GetGameObject());

    // The basket: its back, the crops that land in it, its front.
    panel->basketInImage = Picture("basketInImage", root, {-560, -120}, {360, 300}, BasketSprite("wooden篮子里面"));
    panel->basketOut = Picture("basketOut", root, {-560, -120}, {360, 300}, BasketSprite("wooden篮子外面"));
    // A nearly clear copy of the basket's front carries the glint, so the sweep follows the
    // basket's place and size. If the front moves, this copy has to move with it.
    panel->glintIm = Picture("glintIm", root, {-560, -120}, {360, 300}, BasketSprite("wooden篮子外面"));
    panel->glintIm->color.a = 0.01f;
    panel->glint = Glint(panel->glintIm->GetGameObject(), {}, {360, 300});
    panel->pickCountImage = Picture("pickCountImage", root, {-560, 160}, {96, 96}, BasketSprite("0"));

    // The board: 18 slots in three rows of six, the rows growing towards the front.
    auto board = Rect("boardUI", root, {240, 0}, {1200, 700});
    panel->boardUI = board;
    auto plate = Box("board", board, {0, 400}, {1180, 640}, {0.55f, 0.36f, 0.2f, 1});
    plate->raycastTarget = false;
    for (int i = 0; i < CollectPanel::kSlots; ++i) {
        const int row = i / 6, col = i % 6;
        // Columns are centred on 2.5, and the step grows by 12 with each row. Slot 13 is row 2,
        // column 1: x = -1.5 * 194 = -291 and y = 620 - 400 = 220. In the first row the step of
        // 170 leaves gaps of 10 between slots 160 wide.
        const float x = (static_cast<float>(col) - 2.5f) * (170 + 12 * static_cast<float>(row));
        const float y = 620 - 200 * static_cast<float>(row);
        // The slot's own image is almost clear but stays the tap area for the whole slot, which is
        // why the glow and the pictures on it ignore taps.
        auto slotImage = Box("cropAward" + std::to_string(i), board, {x, y}, {160, 180}, {1, 1, 1, 0.01f});
        auto slot = slotImage->GetGameObject()->AddComponent<cropAward>();
        // The slot is linked to its panel before its tap handler is added, so a tap always finds
        // the panel set.
        slot->panel = panel;
        slot->lightImage = Box("lightImage", slotImage->GetGameObject(), {}, {170, 170}, kGlow);
        slot->lightImage->sprite = EntranceSprite("star");
        slot->lightImage->raycastTarget = false;
        // The prop and crop pictures start without a sprite, since the reward of a slot is not
        // known when the panel is built.
        slot->propImage = Picture("propImage", slotImage->GetGameObject(), {0, 10}, {160, 80}, {});
        slot->countText = PlainText("countText", slotImage->GetGameObject(), {0, -60}, {160, 50}, 34, Color::White());
        slot->cropImage = Picture("cropImage", slotImage->GetGameObject(), {}, {142, 90}, {});
        auto tap = slotImage->GetGameObject()->AddComponent<eng::Button>();
        tap->targetGraphic = slotImage;
        tap->onClick.Add(slot, &cropAward::CollectCropAnim);
        // The slot's place in the array is its place on the board, counted row by row from the top
        // left.
        panel->cropAwards[static_cast<size_t>(i)] = slot;
    }

    panel->collectBtn = KeyButton("collectBtn", root, {240, -420}, {320, 110}, kGreen, "COLLECT", "CollectBtnClick");
    panel->collectImage = panel->collectBtn->GetGameObject()->GetComponent<eng::Image>();
    // The three buttons of this panel start hidden, as none of them applies before the picking has
    // begun.
    panel->collectBtn->GetGameObject()->SetActive(false);
    panel->oneMorePickBtn =
        KeyButton("oneMorePickBtn", root, {640, -420}, {360, 110}, kGold, "ONE MORE PICK", "OneMorePickBtnClick");
    panel->oneMorePickBtnImage = panel->oneMorePickBtn->GetGameObject()->GetComponent<eng::Image>();
    panel->AD = Box("AD", panel->oneMorePickBtn->GetGameObject(), {-150, 40}, {50, 36}, kRed);
    panel->ad = Box("ad", panel->oneMorePickBtn->GetGameObject(), {-150, 40}, {30, 20}, Color::White());
    // Both marks lie on the button, the small white one centred on the red one. Ignoring taps lets
    // a press on them reach the button.
    panel->AD->raycastTarget = panel->ad->raycastTarget = false;
    panel->oneMorePickBtn->GetGameObject()->SetActive(false);
    panel->saleBtn = KeyButton("saleBtn", root, {-560, -420}, {280, 90}, kGold, "BIGGER BASKET", "SaleBtnClick");
    panel->saleBtn->GetGameObject()->SetActive(false);

    auto fire = Rect("pickFireWork", root, {-560, -60}, {10, 10});
    panel->pickFireWork = fire->AddComponent<eng::ParticleSystem>();
    // With no loop and an emission rate of zero, the particles come only from the burst: 16 at
    // once each time the effect is played.
    panel->pickFireWork->loop = false;
    panel->pickFireWork->duration = 0.5f;
    panel->pickFireWork->emissionRate = 0;
    panel->pickFireWork->burstCount = 16;
    panel->pickFireWork->startSpeed = 300;
    panel->pickFireWork->startSize = 18;
    panel->pickFireWork->startColor = kGold;
    auto coin = Box("preMoney", root, {}, {56, 56}, kGold);
    coin->raycastTarget = false;
    coin->sprite = BasketSprite("奖励-金币");
    panel->preMoney = coin->GetGameObject();
    // The coin is made inactive so that it does not show in the middle of the screen when the
    // panel opens.
    panel->preMoney->SetActive(false);
    return root;
}

}  // namespace game::BasketTemplates
