/*
 * Builds the harvest screens in code: three panels, and the harvest button on the hub. Register
 * files the panel builders under template names; a builder makes the root, adds the panel
 * component, fills its fields, wires the clicks and returns the root. BuildHubButton instead works
 * on a hub and a crop manager that already exist and fills the fields they have empty. The fields
 * set here are what the panel code later reads, so an object dropped here leaves its ref unset
 * there.
 */
#include "game/farm/HarvestTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/farm/Btn_HarvestAnim.h"
#include "game/farm/CropManager.h"
#include "game/farm/Harvest1Panel.h"
#include "game/farm/Harvest2Panel.h"
#include "game/farm/HarvestMoneyText.h"
#include "game/farm/HarvestUpgradePanel.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/MainPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TemplateParts.h"
#include "game/ui/effects/GradienT.h"

namespace game::HarvestTemplates {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;
using templateparts::Box;
using templateparts::ClickButton;
using templateparts::PlainText;
using templateparts::Card;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::Rect;
using templateparts::Root;

const Color kWhite{1, 1, 1, 1};
const Color kGold{0.98f, 0.78f, 0.2f, 1};
const Color kBlue{0.3f, 0.6f, 0.92f, 1};


// Makes the text without a string and leaves the wording to the localization component, which gets
// the key. Returns that component, not the text, so callers go through it to reach the game
// object.
Ref<LocalizationText> Localized(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                                const std::string& key, float fontSize, Color color) {
    auto text = PlainText(name, parent, at, size, fontSize, color);
    auto localized = text->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = text;
    localized->key = key;
    return localized;
}


// The button has no click handler yet; the caller must add one.
Ref<GameObject> CloseButton(eng::ParentArg parent, Vector2 at) {
    auto go = Box("closeBtn", parent, at, {90, 90}, templateparts::kRed)->GetGameObject();
    PlainText("label", go, {}, {90, 90}, 56, kWhite, "X");
    go->AddComponent<eng::Button>();
    return go;
}

// The corner cross and the OK button both end in CloseBtnClick, so the panel has a single way out.
Ref<GameObject> BuildHarvest1(eng::BuildContext& ctx) {
    auto root = Root(ctx, "Harvest1Panel");
    auto panel = root->AddComponent<Harvest1Panel>();
    panel->harvest1Panel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {900, 700});
    Localized("title", card, {0, 260}, {820, 90}, "NEW CROP", 60, kInk);
    panel->crop = Box("crop", card, {0, 40}, {200, 200}, kWhite);
    panel->cropNameText = PlainText("cropNameText", card, {0, -130}, {820, 80}, 52, kInk);
    panel->closeBtn = CloseButton(card, {420, 320});
    // The handler keeps a ref and tests it on each click, so a click after the panel is gone does
    // nothing.
    Ref<Harvest1Panel> self = panel;
    panel->closeBtn->GetComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->CloseBtnClick();
    });
    auto ok = ClickButton("okBtn", card, {0, -260}, {360, 110}, kGreen, self, [](Harvest1Panel& p) { p.CloseBtnClick(); });
    Localized("label", ok, {}, {360, 110}, "OK", 48, kWhite);
    return root;
}

// Builds the panel in its plain look, with the bubble, the bonus line and the video button
// switched off. The panel's own code turns them on when they are needed, and Upgrade rearranges
// the parts for the upgraded look.
Ref<GameObject> BuildHarvest2(eng::BuildContext& ctx) {
    auto root = Root(ctx, "Harvest2Panel");
    auto panel = root->AddComponent<Harvest2Panel>();
    Ref<Harvest2Panel> self = panel;
    panel->harvest2Panel = root->GetComponent<eng::PanelAnimation>();
    // Bound by name, so renaming the method means changing this string too. Without the call
    // isShowComplete stays false and the video button ignores clicks.
    templateparts::Bind(root, "ShowPanelComplete", "onShowFinished");

    // 16 larger than the background in both directions, which leaves a rim of 8 on each side.
    auto frame = Box("frame", root, {}, {1316, 936}, templateparts::kFrame)->GetGameObject();
    panel->bgGo = Box("bg", root, {}, {1300, 920}, templateparts::kPaper)->GetGameObject();
    // Same place and size as the plain background, so Upgrade can swap the two by switching one
    // off and the other on.
    panel->upgradeBgGo = Box("upgradeBg", root, {}, {1300, 920}, {0.99f, 0.9f, 0.62f, 1})->GetGameObject();
    panel->upgradeBgGo->SetActive(false);
    auto body = Rect("body", root, {}, {1300, 920});
    panel->shelterGo = Box("shelter", body, {0, 370}, {1300, 180}, {0.55f, 0.78f, 0.35f, 1})->GetGameObject();

    auto title = Localized("title", body, {0, 370}, {900, 100}, "农场", 72, kWhite);
    panel->titleGradient = title->GetGameObject()->AddComponent<GradienT>();
    // Off until Upgrade enables it along with the new title.
    panel->titleGradient->SetEnabled(false);

    // The info button and its bubble.
    auto info = Box("infoIcon", body, {560, 370}, {80, 80}, kBlue);
    panel->infoIm = info;
    panel->infoRt = Ref<eng::RectTransform>(templateparts::RectOf(info->GetGameObject()));
    // Left empty, so Upgrade keeps the info icon's picture.
    panel->infoSp = {};
    panel->btn_wenhao = info->GetGameObject();
    PlainText("q", info->GetGameObject(), {}, {80, 80}, 56, kWhite, "?");
    // The button is added to a plain box by hand, so the box is set to receive the pointer here.
    info->raycastTarget = true;
    info->GetGameObject()->AddComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->Btn_wenhaoClick();
    });
    // Clicking the bubble goes to Obj_BubbleClick; left alone, it is hidden by the timer that
    // Obj_BubbleActive starts.
    auto bubble = Box("Obj_Bubble", body, {300, 230}, {640, 200}, kWhite);
    bubble->raycastTarget = true;
    panel->btn_Obj_Bubble = bubble->GetGameObject();
    panel->infoText = Localized("infoText", bubble->GetGameObject(), {}, {600, 180}, "收获说明", 34, kInk);
    bubble->GetGameObject()->AddComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->Obj_BubbleClick();
    });
    panel->btn_Obj_Bubble->SetActive(false);

    panel->text_contentGo = Localized("text_content", body, {0, 250}, {1000, 70}, "Your crops are ready!", 44, kInk)
                                ->GetGameObject();
    // The amount written here is a placeholder that opening the panel overwrites.
    panel->text_harvestMoney = PlainText("text_harvestMoney", body, {0, 150}, {700, 130}, 96, kInk, "2,000");
    panel->text_harvestAdd = PlainText("text_harvestAdd", body, {0, 70}, {700, 70}, 60, kGreen);
    panel->text_harvestAdd->GetGameObject()->SetActive(false);

    // The icon slots: two rows of five, and an eleventh in the middle.
    auto group = Rect("crops", body, {0, -40}, {1200, 300});
    // The panel fades this group as a whole when the icon pages change, instead of fading each
    // slot.
    panel->cg = group->AddComponent<eng::CanvasGroup>();
    // The index sets the place: slot 7 is column 2 of the second row, at x = -440 + 440 = 0 and y
    // = -90. The order of the list matters, since the panel maps slots 0 to 9 to crops by index
    // and treats slot 10 apart.
    for (int i = 0; i < 11; ++i) {
        const Vector2 at = i < 10 ? Vector2{-440.f + 220.f * static_cast<float>(i % 5), i < 5 ? 70.f : -90.f}
                                  : Vector2{0, -10};
        auto slot = Box("crop" + std::to_string(i), group, at, {200, 200}, kWhite);
        panel->crops.push_back(slot->GetGameObject()->AddComponent<HarvestPanelCrop>());
    }
    // Shares the collect button's centre but is wider and taller, so the pulsing light shows
    // around it.
    panel->greenLightIm = Box("greenLight", body, {0, -330}, {900, 160}, {0.6f, 1, 0.5f, 0.6f});
    // The starting point of the hourglass flight; HarvestSpeedUpAni copies this object and takes
    // its position.
    panel->img_tipsPos = Box("img_tipsPos", body, {-560, 150}, {90, 110}, kGold);

    // Centred for the case without a video. When the video button appears this one moves to -335;
    // at 420 wide each, that leaves 250 between them.
    panel->btn_collect = ClickButton("btn_collect", body, {0, -330}, {420, 130}, kGreen, self,
                                [](Harvest2Panel& p) { p.CollectBtnClick(); });
    Localized("label", panel->btn_collect, {}, {420, 130}, "COLLECT", 54, kWhite);
    panel->btn_collectAD = ClickButton("btn_collectAD", body, {335, -330}, {420, 130}, kBlue, self,
                                  [](Harvest2Panel& p) { p.CollectADBtnClick(); });
    panel->text_btn_collectAD = PlainText("label", panel->btn_collectAD, {}, {420, 130}, 54, kWhite, "COLLECT +");
    panel->btn_collectAD->SetActive(false);

    // The shine over the amount.
    auto material = eng::Materials::Instance("Flash");
    // The panel and the text must refer to the same material: the panel animates _Magnitude on
    // this instance, and the text finds it by the instance's name.
    panel->material_colorFlasg = material;
    panel->text_harvestMoney->material = material->Name();
    (void)frame;
    return root;
}

// Only the closing goes through the panel component; the buy click is wired to the purchase code
// directly.
Ref<GameObject> BuildHarvestUpgrade(eng::BuildContext& ctx) {
    auto root = Root(ctx, "HarvestUpgradePanel");
    auto panel = root->AddComponent<HarvestUpgradePanel>();
    panel->panel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1000, 720});
    Localized("title", card, {0, 270}, {900, 90}, "Zodidore Vevezar", 64, kInk);
    Localized("content", card, {0, 80}, {900, 200}, "Upgrade your farm: every harvest pays more!", 44, kInk);
    panel->closeBtn = CloseButton(card, {470, 330});
    Ref<HarvestUpgradePanel> self = panel;
    panel->closeBtn->GetComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->CloseBtnClick();
    });
    // The buy button starts the upgrade's purchase; offline it shows the network notice.
    auto buy = Box("buyBtn", card, {0, -240}, {420, 130}, kGreen);
    buy->raycastTarget = true;
    // The purchase component sits on a child object of its own, apart from the click button, and
    // WireButton joins the two.
    auto store = GameObject::Create("store", buy->GetGameObject())->AddComponent<eng::sdk::PurchaseButton>();
    store->productId = IAPLearn::ProductId(23);
    IAPLearn::WireButton(
        buy->GetGameObject()->AddComponent<eng::Button>(), store,
        [] {
            if (NoAdsPanel* notice = NoAdsPanel::GetInstance()) notice->ShowNoNetToPurchase();
        },
        nullptr);
    Localized("label", buy->GetGameObject(), {}, {420, 130}, "BUY", 54, kWhite);
    return root;
}

}  // namespace

// A name that is already registered is left alone, so a template registered earlier wins and a
// second call changes nothing.
void Register() {
    if (!eng::Templates::Has("UI/Harvest1Panel")) eng::Templates::Register("UI/Harvest1Panel", BuildHarvest1);
    if (!eng::Templates::Has("UI/Harvest2Panel")) eng::Templates::Register("UI/Harvest2Panel", BuildHarvest2);
    if (!eng::Templates::Has("UI/HarvestUpgradePanel"))
        eng::Templates::Register("UI/HarvestUpgradePanel", BuildHarvestUpgrade);
}

// Builds a part only if it is missing, so parts the hub already has are kept and calling again
// adds no duplicates. The order counts: the button comes before the parts inside it, and
// harvestField before the coin, the icon and the text line placed under it.
void BuildHubButton(MainPanel& hub, CropManager& crops) {
    eng::Transform* parent = hub.GetTransform();
    if (!hub.harvestBtn) {
        // The button stands at the hub's lower left; it shows once the harvest has been opened.
        auto button = Rect("harvestBtn", parent, {0, 0}, {220, 220});
        auto* rt = templateparts::RectOf(button);
        // Both anchors sit in the parent's lower left corner, so the offset of 170 is measured
        // from there at any screen size.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition({170, 170});
        Box("bg", button, {}, {220, 220}, {0.55f, 0.78f, 0.35f, 1});
        hub.harvestBtn = button;
        button->SetActive(false);
    }
    GameObject* button = hub.harvestBtn.Get();
    if (!hub.harvestTimeText) hub.harvestTimeText = PlainText("harvestTime", button, {0, -80}, {220, 60}, 44, kWhite, "59:59");
    if (!hub.harvestLightLoop) {
        // Starts fully transparent, with an alpha of 0.
        hub.harvestLightLoop = Box("harvestLightLoop", button, {80, 80}, {120, 120}, {1, 1, 0.7f, 0});
    }
    // Starts both inactive and at zero scale. The landing of the panel's flight restores the
    // scale, and SpeedUpImageBack sets it to zero again.
    if (!hub.harvestShalou) {
        hub.harvestShalou = Box("harvestShalou", button, {80, 80}, {60, 80}, kGold)->GetGameObject();
        hub.harvestShalou->GetTransform()->SetLocalScale({0, 0, 0});
        hub.harvestShalou->SetActive(false);
    }
    // The component itself is the mark that the icons and the label have been built, so they are
    // made together or not at all.
    if (!button->GetComponent<Btn_HarvestAnim>()) {
        auto anim = button->AddComponent<Btn_HarvestAnim>();
        anim->Register();
        anim->objs_crops = Rect("objs_crops", button, {0, 10}, {220, 160});
        for (int i = 0; i < 10; ++i) {
            // Two rows of five; the upgraded button spreads them wider.
            const float x = -80.f + 40.f * static_cast<float>(i % 5), y = i < 5 ? 30.f : -30.f;
            auto icon = Box("crop" + std::to_string(i), anim->objs_crops, {x, y}, {60, 60}, kWhite);
            auto c = icon->GetGameObject()->AddComponent<Btn_Harvest_Crop>();
            // The wider place keeps the row and stretches x by a quarter: -80 becomes -100 and 40
            // becomes 50.
            c->originPos2 = {x * 1.25f, y, 0};
            anim->img_crops.push_back(c);
        }
        anim->objs_texts = Rect("objs_texts", button, {0, 10}, {220, 80});
        Localized("collect", anim->objs_texts, {}, {220, 80}, "COLLECT", 44, kWhite);
    }
    // The layer the flights and lines are made under, above the map.
    if (!hub.harvestField) {
        auto field = Rect("harvestField", parent, {}, {0, 0});
        templateparts::Stretch(field);
        hub.harvestField = field;
    }
    // Made inactive so that the coin itself does not show on the hub.
    if (!crops.preMoney) {
        auto coin = Box("preMoney", hub.harvestField, {}, {70, 70}, kGold);
        coin->GetGameObject()->SetActive(false);
        crops.preMoney = coin;
    }
    if (!crops.preHarvest) {
        auto icon = Box("preHarvest", hub.harvestField, {}, {90, 90}, kWhite);
        icon->GetGameObject()->SetActive(false);
        crops.preHarvest = icon;
    }
    if (!hub.preHarvestMoneyText) {
        auto line = Rect("preHarvestMoneyText", hub.harvestField, {}, {420, 60});
        // Added before HarvestMoneyText so that the group is already on the object when that
        // component arrives.
        line->AddComponent<eng::CanvasGroup>();
        auto text = line->AddComponent<HarvestMoneyText>();
        // Name and coins stand side by side: two fields of 200 centred at -105 and 105 leave a gap
        // of 10 and fit the line's width of 420.
        text->harvestName = PlainText("harvestName", line, {-105, 0}, {200, 60}, 40, kWhite);
        text->money = PlainText("money", line, {105, 0}, {200, 60}, 40, kGold);
        line->SetActive(false);
        hub.preHarvestMoneyText = line;
    }
    // The screen's left and right edges, where other maps' crops fly in from.
    for (int side = 0; side < 2; ++side) {
        // Each side is checked separately, so one point that is already set does not stop the
        // other from being made.
        if (crops.cropAnimPoint[static_cast<size_t>(side)]) continue;
        auto anchor = Rect(side == 0 ? "cropAnimPointLeft" : "cropAnimPointRight", parent, {}, {10, 10});
        auto* rt = templateparts::RectOf(anchor);
        // The side number doubles as the anchor: 0 is the left edge and 1 the right, both at half
        // height. The offset of 60 then puts the point outside the parent, so crops start out of
        // view.
        rt->SetAnchors({static_cast<float>(side), 0.5f}, {static_cast<float>(side), 0.5f});
        rt->SetAnchoredPosition({side == 0 ? -60.f : 60.f, 0});
        crops.cropAnimPoint[static_cast<size_t>(side)] = eng::Ref<eng::Transform>(anchor->GetTransform());
    }
}

}  // namespace game::HarvestTemplates
