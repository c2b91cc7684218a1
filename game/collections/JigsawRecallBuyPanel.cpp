/*
 * Grants the jigsaw offers and shows the granted icons flying to the money button. Buy is static
 * and changes the player's and the jigsaw's saved state first, then asks the panel to animate only
 * if it exists and is showing. Closing the panel leads on to either the tip notice or the jigsaw
 * screen, depending on needTip, which a purchase clears.
 */
#include "game/collections/JigsawRecallBuyPanel.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/collections/JigsawRecallTipPanel.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void JigsawRecallBuyPanel::Awake() {
    // A reference that is already set is kept; if the lookup finds nothing, FlyIcon uses the
    // panel's own transform as parent.
    if (!purchaseField)
        if (auto field = eng::GameObject::Find("purchaseField")) purchaseField = eng::Ref<eng::Transform>(field->GetTransform());
}

void JigsawRecallBuyPanel::PANEL_ACTIVE_Show(bool tip) {
    needTip = tip;
    if (titleText) titleText->text = LocalizationManager::GetInstance()->GetValue("Story & Jigsaw");
    isShowing = true;
    setPanelActive(uiElement, true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

void JigsawRecallBuyPanel::PANEL_ACTIVE_Hide() {
    // A repeated close must stop here, or it would switch the mask off again and reopen the next
    // screen.
    if (!isShowing) return;
    isShowing = false;
    setPanelActive(uiElement, false, panelID);
    auto ui = MyUIManager::GetInstance();
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    if (needTip) {
        if (auto tip = ui->GetPanel<JigsawRecallTipPanel>()) tip->PANEL_ACTIVE_Show();
    } else if (auto screen = ui->GetPanel<JigsawRecallPanel>()) {
        screen->PANEL_ACTIVE_Show();
    }
}

// Each call grants the whole offer again, so call it once per purchase. Offer 1, for example, adds
// 35000 coins, 3 to Add5Count and 20 boxes.
bool JigsawRecallBuyPanel::Buy(int index) {
    if (index < 0 || index > 2) {
        eng::Log::Error("JigsawRecallBuyPanel::Buy: no offer " + std::to_string(index));
        return false;
    }
    const size_t i = static_cast<size_t>(index);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Credited and saved now; the routine only counts the HUD up.
    player->StartRoutine(player->GetMoney(kCoins[i], player->Money(), true, true, false, 1.8f, true));
    player->Add5Count(player->Add5Count() + kAdd5[i]);
    // Boxes are added directly, without AddFragments, so the fragment count and BoxTip stay as
    // they were.
    JigsawRecall::Box(JigsawRecall::Box() + kBox[i]);
    if (index == 2) player->WildCardCount(player->WildCardCount() + kWildOfLastOffer);
    auto ui = MyUIManager::GetInstance();
    if (ui && ui->IsExist<JigsawRecallBuyPanel>())
        if (auto panel = ui->GetPanel<JigsawRecallBuyPanel>(); panel && panel->isShowing) panel->PlayBuy(index);
    return true;
}

void JigsawRecallBuyPanel::PlayBuy(int index) {
    // Closing after a purchase returns to the jigsaw screen.
    needTip = false;
    // The index needs no check here because Buy, the only caller, has already limited it to 0 to
    // 2.
    const size_t i = static_cast<size_t>(index);
    if (PurchasePanel* shop = PurchasePanel::GetInstance()) shop->PurchaseButtonClick(btnIms[i], false);
    // The flight takes 1.2 s after its start delay, so this icon arrives at 1.7 s and begins to
    // fade 0.1 s earlier; the other two follow at steps of 0.1 s.
    FlyIcon(add5Im, index, 0.5f, 1.6f);
    FlyIcon(boxIm, index, 0.6f, 1.7f);
    if (index == 2) FlyIcon(wildIm, index, 0.7f, 1.8f);
}

// A copy of the icon springs out of the offer's button, then flies to the hub's add-money button.
void JigsawRecallBuyPanel::FlyIcon(const eng::Ref<eng::Image>& icon, int index, float start, float fade) {
    const auto& button = btnIms[static_cast<size_t>(index)];
    if (!icon || !button) return;
    eng::Transform* parent = purchaseField ? purchaseField.Get() : GetTransform();
    // Flying a copy leaves the panel's own icon in place for the next purchase.
    eng::Ref<eng::GameObject> copy = eng::Instantiate(icon->GetGameObject(), parent, false);
    copy->SetActive(true);
    eng::Transform* t = copy->GetTransform();
    const eng::Vector3 from = button->GetTransform()->Position();
    t->SetPosition(from);
    auto ui = MyUIManager::GetInstance();
    // Without a money button the copy returns to the offer's button.
    const eng::Vector3 target = ui->mainPanel && ui->mainPanel->addMoneyBtn
                                    ? ui->mainPanel->addMoneyBtn->GetTransform()->Position()
                                    : from;
    eng::Tweens::Move(t, {from.x + eng::Random::Range(-1.5f, 1.5f), from.y + eng::Random::Range(-1.5f, 1.5f), from.z},
                      0.75f)
        .SetEase(eng::Ease::OutBack);
    eng::Tweens::Move(t, target, 1.2f).SetDelay(start).SetEase(eng::Ease::InOutQuad).OnComplete([copy] {
        if (copy) eng::Destroy(copy);
    });
    if (auto image = copy->GetComponent<eng::Image>()) eng::Tweens::Fade(image.Get(), 0, 0.2f).SetDelay(fade);
}

}  // namespace game
