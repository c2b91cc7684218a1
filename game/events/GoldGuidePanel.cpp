/*
 * Offers the gold pass at every fifth pass grade to players who have not bought it, and shows
 * copies of the gold awards they have already reached. Showing and hiding go through
 * GoldGuidePanelActive, which also switches the mask. goldGuidePanelForm decides what a close
 * does: return to the pass panel, or release the popup queue. A purchase hands that duty to the
 * confirmation panel. The award copies stay in awards from GenerateAward until DeleteAward.
 */
#include "game/events/GoldGuidePanel.h"

#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

// The test for grade > 0 is needed because 0 % 5 is also 0. With isShowPanel at 5, grades 5 and 7
// give false and grade 10 gives true.
bool GoldGuidePanel::IsShowPanel() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int grade = player->PassGrade();
    return grade > 0 && grade % 5 == 0 && grade > isShowPanel && !player->IsBuyPass();
}

void GoldGuidePanel::Start() {
    // Only groups A and B set a price; otherwise the label keeps the text it has.
    const std::string& group = PlayerInfo::GetInstance()->GoldPassGroup();
    if (goldPassPrice && (group == "A" || group == "B")) goldPassPrice->text = group == "A" ? "BUY\n$2.99" : "BUY\n$4.99";
}

void GoldGuidePanel::GoldGuidePanelActive(bool b) {
    setPanelActive(goldGuidePanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (!b) return;
    if (sr) {
        // Scrolling starts at the left end and stays locked until InAnimComplete enables it again.
        sr->SetHorizontalNormalizedPosition(0);
        sr->SetEnabled(false);
    }
    if (content) content->SetAnchoredPosition({0, 0});
}

void GoldGuidePanel::InAnimComplete() {
    if (sr) sr->SetEnabled(true);
}

void GoldGuidePanel::CloseBtnClick() {
    if (!isActiving) return;  // closed already: the queue went on then
    GoldGuidePanelActive(false);
    if (goldGuidePanelForm == GoldGuidePanelForm::passPanel) {
        // Over the pass: its look comes back, and the pass's own close releases the queue.
        if (PassPanel* pass = PassPanel::Get(); pass && pass->passPanel) pass->passPanel->Show();
        // Cleared so that the next close releases the queue unless the form is set again.
        goldGuidePanelForm = GoldGuidePanelForm::none;
        return;
    }
    EventQueue::Dequeue();
}

void GoldGuidePanel::BtnClick() {
    // The purchase confirmation takes over: it releases the popup queue when it closes.
    GoldGuidePanelActive(false);
    goldGuidePanelForm = GoldGuidePanelForm::none;
    MissionManager::GetInstance()->PurchaseGoldSucceed();
    if (auto confirm = MyUIManager::GetInstance()->GetPanel<PurchaseGoldSucceedPanel>())
        confirm->purchaseGoldSucceedPanelActive(true);
}

void GoldGuidePanel::NoNet() {
    if (NoAdsPanel* notice = NoAdsPanel::GetInstance()) notice->ShowNoNetToPurchase();
    if (PassPanel* pass = PassPanel::Get()) pass->NoPurchaseInPassPanel();
}

void GoldGuidePanel::OutAnimComplete() {
    // Once the pass is bought IsShowPanel stays false, so the object is removed after its closing
    // animation.
    if (PlayerInfo::GetInstance()->IsBuyPass()) eng::Destroy(GetGameObject());
}

void GoldGuidePanel::GenerateAward() {
    // A filled list is kept as it is, so new grades appear only after DeleteAward has emptied it.
    if (!awards.empty() || !content) return;
    PassPanel* pass = PassPanel::Get();
    if (!pass) return;
    const int reached = PlayerInfo::GetInstance()->PassGrade();
    // At grade 3 cells 0 to 2 are copied; kCells caps higher grades.
    for (int i = 0; i < reached && i < PassPanel::kCells; ++i) {
        const auto& cell = pass->goldAward[static_cast<size_t>(i)];
        if (!cell) continue;
        auto copy = eng::Instantiate(cell->GetGameObject(), content.Get());
        auto* copied = copy->GetComponent<missionAward>().Get();
        if (copied) {
            if (copied->count) copied->count->GetTransform()->SetLocalScale({0.9f, 0.9f, 0.9f});
            // The copy loses its lock and then its missionAward component, leaving a plain
            // picture. The component goes last because its fields are read first.
            if (copied->lock) eng::Destroy(copied->lock);
            eng::Destroy(copied);
        }
        awards.push_back(copy);
    }
    if (awards.size() > 6) content->SetAnchoredPosition({0, 0});
}

void GoldGuidePanel::DeleteAward() {
    for (auto& a : awards)
        if (a) eng::Destroy(a);
    awards.clear();
}

}  // namespace game
