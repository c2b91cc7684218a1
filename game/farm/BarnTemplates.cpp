// The built-in templates of the barn: "UI/BarnPanel" and "UI/BarnUpgradePanel".
#include "game/farm/BarnTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/BarnUpgradePanel.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/MainPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::BarnTemplates {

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
const Color kBlue{0.3f, 0.6f, 0.92f, 1};
const Color kGold{0.98f, 0.78f, 0.2f, 1};



// A store button for a capacity offer: offline it shows the network notice and starts nothing.
Ref<GameObject> StoreButton(const std::string& name, eng::ParentArg parent, Vector2 at, const std::string& product,
                            bool offlineNotice = true) {
    // The box image is what receives the taps, so raycastTarget is switched on before the button
    // goes on the same object.
    auto image = Box(name, parent, at, {300, 110}, kGreen);
    image->raycastTarget = true;
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    // The purchase component sits on a child named "store" and carries the product ID; the visible
    // button stays on the parent. WireButton ties the two together, so the ID has to be set on
    // this child for the tap to buy the right offer.
    auto store = GameObject::Create("store", image->GetGameObject())->AddComponent<eng::sdk::PurchaseButton>();
    store->productId = product;
    // Two callbacks go in: the network notice and the purchase failure. The failure one is empty,
    // so a failed or cancelled purchase shows nothing from here.
    IAPLearn::WireButton(
        button, store,
        [offlineNotice] {
            // The notice panel may not exist, hence the null test. With offlineNotice false this
            // callback does nothing, which lets a caller add its own notice handler without
            // showing the notice twice.
            if (NoAdsPanel* notice = NoAdsPanel::GetInstance(); notice && offlineNotice) notice->ShowNoNetToPurchase();
        },
        [](eng::sdk::PurchaseFailureReason) {});
    return image->GetGameObject();
}

// Builds the object tree and stores each part the panel works with in its public refs. Texts
// created without a string, such as coinText and text_capacity, stay blank until the panel fills
// them.
Ref<GameObject> BuildBarn(eng::BuildContext& ctx) {
    auto root = Root(ctx, "BarnPanel");
    auto panel = root->AddComponent<BarnPanel>();
    // The click handlers hold this ref rather than a raw pointer, so a handler can test whether
    // the panel is still there before calling it.
    Ref<BarnPanel> self = panel;
    panel->barnPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1100, 760});
    auto title = PlainText("title", card, {0, 300}, {900, 90}, 64, kInk);
    // The title has no literal text. The LocalizationText on the same object is told which text to
    // fill and under which key to look it up, so both fields must be set.
    auto localized = title->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = title;
    localized->key = "BARN";
    panel->coinImage = Box("coinImage", card, {-200, 150}, {110, 110}, kGold)->GetGameObject();
    panel->coinText = PlainText("coinText", card, {60, 150}, {460, 110}, 80, kInk);
    panel->text3 = PlainText("text3", card, {0, 30}, {900, 70}, 44, kInk);
    panel->text_capacity = PlainText("text_capacity", card, {0, -50}, {900, 70}, 44, kInk);
    // The plain collect button and the video button below share nearly one spot: their centres are
    // 55 apart while they are 300 and 260 wide. Showing both at these positions would draw one
    // over the other.
    panel->btn_collect = ClickButton("btn_collect", card, {-135, -250}, {300, 110}, kWhite, self, [](BarnPanel& p) { p.GetCoin(); });
    auto collect = PlainText("label", panel->btn_collect, {}, {300, 110}, 48, kWhite);
    auto collectKey = collect->GetGameObject()->AddComponent<LocalizationText>();
    collectKey->text = collect;
    collectKey->key = "COLLECT";
    panel->btn_collect_AD = ClickButton("btn_collect_AD", card, {-80, -250}, {260, 110}, kBlue, self, [](BarnPanel& p) { p.AdBtnClick(); });
    // This box is just the place for the multiplier digit; no sprite is given here. The "×" in
    // front of it is a separate fixed text, so a change of multiplier touches this image alone.
    panel->img_mul = Box("img_mul", panel->btn_collect_AD, {60, 0}, {60, 60}, kWhite);
    PlainText("x", panel->btn_collect_AD, {-40, 0}, {60, 60}, 48, kWhite, "×");
    // Starts hidden because whether it belongs on screen depends on the stored coins and a loaded
    // video, as BarnPanel::ShowsVideo tests, and neither is known while building.
    panel->btn_collect_AD->SetActive(false);
    // The barn's own buy button shows the network notice through its own handler.
    panel->buyBtn = StoreButton("buyBtn", card, {260, -250}, "barn3more", false);
    // This handler is added next to the one wired by StoreButton, so one tap runs both. That is
    // why StoreButton got false above: NoNet takes over the offline notice.
    panel->buyBtn->GetComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->NoNet();
    });
    panel->buy3BtnText = PlainText("buy3BtnText", panel->buyBtn, {}, {300, 110}, 40, kWhite);
    panel->closeBtn = ClickButton("closeBtn", card, {520, 350}, {90, 90}, templateparts::kRed, self, [](BarnPanel& p) { p.CloseBtnClick(); });
    PlainText("label", panel->closeBtn, {}, {90, 90}, 56, kWhite, "X");
    return root;
}

// Builds both views of the upgrade panel in one tree: the offer with its two buy buttons, and the
// compensation with its collect button. The panel switches between them by showing, hiding and
// moving these parts, so the template sets up the offer view.
Ref<GameObject> BuildBarnUpgrade(eng::BuildContext& ctx) {
    auto root = Root(ctx, "BarnUpgradePanel");
    auto panel = root->AddComponent<BarnUpgradePanel>();
    Ref<BarnUpgradePanel> self = panel;
    panel->barnPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1100, 760});
    panel->missText = PlainText("missText", card, {0, 280}, {900, 80}, 56, kInk, "OH NO!");
    panel->text1 = PlainText("text1", card, {0, 150}, {950, 140}, 44, kInk);
    panel->coinImage = Box("coinImage", card, {-180, 0}, {110, 110}, kGold)->GetGameObject();
    panel->coinText = PlainText("coinText", card, {60, 0}, {460, 110}, 80, kInk);
    // The x of -270 is repeated in BarnUpgradePanel::PlainView, which moves this button to 0 when
    // +6 is not offered and back to -270 when it is. Change both places together.
    panel->buy3Btn = StoreButton("buy3Btn", card, {-270, -250}, "barn3more");
    panel->buy3BtnText = PlainText("buy3BtnText", panel->buy3Btn, {}, {300, 110}, 40, kWhite);
    panel->buy6Btn = StoreButton("buy6Btn", card, {270, -250}, "barn6more");
    panel->buy6BtnText = PlainText("buy6BtnText", panel->buy6Btn, {}, {300, 110}, 40, kWhite);
    panel->collectBtn = ClickButton("collectBtn", card, {0, -250}, {300, 110}, kGreen, self,
                               [](BarnUpgradePanel& p) { p.CollectBtnClick(); });
    auto collect = PlainText("label", panel->collectBtn, {}, {300, 110}, 48, kWhite);
    auto collectKey = collect->GetGameObject()->AddComponent<LocalizationText>();
    collectKey->text = collect;
    collectKey->key = "COLLECT";
    // The collect button lies at x 0, where it overlaps the buy buttons' inner edges, so it stays
    // hidden until GetCompensate hides them and shows it.
    panel->collectBtn->SetActive(false);
    panel->closeBtn = ClickButton("closeBtn", card, {520, 350}, {90, 90}, templateparts::kRed, self,
                             [](BarnUpgradePanel& p) { p.CloseBtnClick(); });
    PlainText("label", panel->closeBtn, {}, {90, 90}, 56, kWhite, "X");
    return root;
}

}  // namespace

void BuildHubLabel(MainPanel& hub) {
    // A hub that already has a label, its own or one from an earlier call, keeps it, so repeated
    // calls don't stack labels.
    if (hub.barnBtnTextObj) return;
    auto group = Rect("barnBtnTextObj", hub.GetTransform(), {}, {200, 70});
    auto* rt = templateparts::RectOf(group);
    // Both anchors sit at the parent's lower left corner, so the position below is an offset from
    // that corner and holds at any screen size.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({170, 320});
    Box("bg", group, {}, {200, 70}, {0.55f, 0.36f, 0.2f, 1});
    hub.barnBtnTextObj = group;
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The text is a snapshot taken at build time: a stock of 4 with a capacity of 7 reads "4/7".
    // Later changes have to be written to text_barn_capacity.
    hub.text_barn_capacity = PlainText("text_barn_capacity", group, {}, {200, 70}, 44, kWhite,
                                  std::to_string(player->Barn_Btock_Bount()) + "/" + std::to_string(player->Barn_Capacity()));
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Levels count from 1 and the list from 0, so marks[85] is level 86, and a negative mark means
    // locked. The count is tested first because a shorter list has no such entry.
    group->SetActive(player->BarnTest() > 0 && marks.Count() > 85 && marks[85] >= 0);
}

// A template already registered under either name is kept, so another one put in place earlier
// wins and a second call changes nothing.
void Register() {
    if (!eng::Templates::Has("UI/BarnPanel")) eng::Templates::Register("UI/BarnPanel", BuildBarn);
    if (!eng::Templates::Has("UI/BarnUpgradePanel")) eng::Templates::Register("UI/BarnUpgradePanel", BuildBarnUpgrade);
}

}  // namespace game::BarnTemplates
