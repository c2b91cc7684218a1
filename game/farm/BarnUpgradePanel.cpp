/*
 * Offers more barn capacity after harvests were lost and pays coins for a purchase made through
 * the offer. Opening shows the plain offer; a purchase raises the capacity, sets
 * isFullBarnAfterBuy and closes the panel, and that close reopens it half a second later as the
 * compensation view. Collecting clears the flag, pays, and closes again. The flag therefore
 * decides what a close does: come back with the compensation, or let the event queue go on to its
 * next entry.
 */
#include "game/farm/BarnUpgradePanel.h"

#include <cctype>
#include <string>

#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/board/Model.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
std::string Text(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }
// Raises ASCII letters only. Bytes from 0x80 up belong to multi-byte UTF-8 characters and are left
// alone, since changing one would break the character. The cast to unsigned char is needed because
// toupper is undefined for negative values.
std::string Upper(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

BarnUpgradePanel* BarnUpgradePanel::GetInstance() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->GetPanel<BarnUpgradePanel>().Get() : nullptr;
}

// Without a panel there will be no close to advance the queue, so it is advanced here; otherwise
// the entries behind this one would wait.
void BarnUpgradePanel::ShowPanel() {
    if (BarnUpgradePanel* panel = GetInstance()) panel->BarnUpgradePanelActive(true);
    else EventQueue::Dequeue();
}

void BarnUpgradePanel::Awake() {
    if (!barnPanel) barnPanel = GetComponent<eng::PanelAnimation>();
    // GetCompensate moves these two texts, so their template positions are saved here for
    // PlainView to restore.
    if (coinText) coinTextRest = coinText->GetTransform()->LocalPosition();
    if (text1) text1Rest = text1->GetTransform()->LocalPosition();
}

// Undoes everything GetCompensate and CollectBtnClick changed, including the disabled collect
// button, because the same objects serve both views.
void BarnUpgradePanel::PlainView() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    auto ui = MyUIManager::GetInstance();
    const int lost = ui ? ui->thisTimesLessHarvest : 0;
    Show(closeBtn.Get(), true);
    Show(buy3Btn.Get(), true);
    if (missText) Show(missText->GetGameObject(), true);
    Show(collectBtn.Get(), false);
    if (collectBtn)
        if (auto button = collectBtn->GetComponent<eng::Button>()) button->interactable = true;
    if (coinText) coinText->GetTransform()->SetLocalPosition(coinTextRest);
    if (text1) text1->GetTransform()->SetLocalPosition(text1Rest);
    // +6 is offered up to capacity 7, as 7 + 6 gives 13, BarnPanel's Barn_Max_Capacity; from 8 it
    // would reach 14. Without it, the +3 button moves to the middle.
    const bool six = player->Barn_Capacity() < 8;
    Show(buy6Btn.Get(), six);
    if (buy3Btn) {
        eng::Vector3 p = buy3Btn->GetTransform()->LocalPosition();
        p.x = six ? -270 : 0;
        buy3Btn->GetTransform()->SetLocalPosition(p);
    }
    const std::string coins = Model::numberHandle(std::to_string(lost * Harvest2Panel::HarvestMoneyAccount()));
    if (coinText) coinText->text = coins;
    if (text1) text1->text = eng::text::Format(Text("仓库升级提示文本"), lost, coins);
    if (buy3BtnText) buy3BtnText->text = Upper(Text("仓库capacity")) + "+3";
    if (buy6BtnText) buy6BtnText->text = Upper(Text("仓库capacity")) + "+6";
}

void BarnUpgradePanel::BarnUpgradePanelActive(bool b) {
    isActiving = b;
    if (barnPanel) setPanelActive(barnPanel, b, panelID);
    if (auto ui = MyUIManager::GetInstance())
        if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (b) {
        PlainView();
        return;
    }
    // The flag stays set here, since GetCompensate's view still needs it for CollectBtnClick to
    // pay. The queue waits until the close that follows the payment.
    if (isFullBarnAfterBuy) Invoke("GetCompensate", 0.5f);
    else EventQueue::Dequeue();
}

// The flag and count are stored before the close at the end, which reads the flag to schedule
// GetCompensate. Without compensation the panel is left as it is.
void BarnUpgradePanel::Buy(int count, bool compensate) {
    isFullBarnAfterBuy = compensate;
    buyCount = count;
    auto ui = MyUIManager::GetInstance();
    if (ui && ui->IsExist<BarnPanel>()) {
        ui->GetPanel<BarnPanel>()->Expand_Capactiy(count);
    } else {
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->Barn_Capacity(player->Barn_Capacity() + count);
    }
    if (isFullBarnAfterBuy) BarnUpgradePanelActive(false);
}

// Both barn panels sell the +3 product, so an open upgrade panel also marks the purchase as one
// that earns compensation.
void BarnUpgradePanel::Buy3BtnClick(bool isFromUpGrade) { Buy(3, isFromUpGrade || isActiving); }
void BarnUpgradePanel::Buy6BtnClick(bool isFromUpGrade) { Buy(6, isFromUpGrade); }

// Opening comes first because it runs PlainView, which would overwrite the texts, positions and
// visibility set below. The close button is hidden, leaving collect as the way out.
void BarnUpgradePanel::GetCompensate() {
    BarnUpgradePanelActive(true);
    if (coinText) {
        coinText->GetTransform()->SetLocalPosition({44, -92, 0});
        coinText->text = Model::numberHandle(std::to_string(buyCount * Harvest2Panel::HarvestMoneyAccount()));
    }
    Show(collectBtn.Get(), true);
    if (missText) Show(missText->GetGameObject(), false);
    if (text1) {
        text1->GetTransform()->SetLocalPosition({0, 21, 0});
        text1->text = eng::text::Format(Text("仓库扩容奖励文本"), buyCount);
    }
    Show(buy3Btn.Get(), false);
    Show(buy6Btn.Get(), false);
    Show(closeBtn.Get(), false);
}

void BarnUpgradePanel::CollectBtnClick() {
    // The compensation is paid once per purchase; later taps do nothing.
    if (!isFullBarnAfterBuy) return;
    // Cleared before the delayed close below; a flag still set then would bring the compensation
    // back instead of moving the queue on.
    isFullBarnAfterBuy = false;
    if (collectBtn)
        if (auto button = collectBtn->GetComponent<eng::Button>()) button->interactable = false;
    BarnPanel::CoinBurst(GetTransform(), coinImage ? coinImage->GetTransform() : GetTransform());
    PlayerInfo* player = PlayerInfo::GetInstance();
    StartRoutine(player->GetMoney(buyCount * Harvest2Panel::HarvestMoneyAccount(), player->Money(), true, true, false,
                                  1.5f, false));
    Invoke("CloseBtnClick", 3);
}

}  // namespace game
