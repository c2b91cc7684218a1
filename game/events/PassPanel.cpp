#include "game/events/PassPanel.h"

#include <string>

#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionManager.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

PassPanel* PassPanel::Get() { return MyUIManager::GetInstance()->GetPanel<PassPanel>().Get(); }

void PassPanel::Start() {
    PtsCount = PlayerInfo::GetInstance()->PtsCount();
    const bool gold = PlayerInfo::GetInstance()->IsBuyPass();
    if (buyBtn) buyBtn->SetActive(!gold);
    if (goldBanner) goldBanner->SetActive(gold);
}

void PassPanel::PASS_PANEL_ACTIVE(bool b, bool /*isEnd*/) {
    if (!b && !isActiving) return;  // closed already: the queue was released then
    setPanelActive(passPanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (b) {
        InitPass();
        if (PlayerInfo::GetInstance()->IsBuyPass() && NoBuyGoldText) NoBuyGoldText->SetActive(false);
    } else {
        EventQueue::Dequeue();
    }
}

bool PassPanel::IsVisible() const {
    return passPanel && passPanel->GetGameObject()->ActiveInHierarchy() && !passPanel->IsHiding();
}

void PassPanel::InitPass() { InitPtsSlider(); }

void PassPanel::InitPtsSlider() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    grade = player->PtsCount() / 5;
    newAward = player->PassGrade() < grade;
    player->PassGrade(grade);
    if (newAward) IsCanGetMissionAward();
}

void PassPanel::ActiveAlbumPass() { PlayerInfo::GetInstance()->IsPassRewardAdjustment(2); }

int PassPanel::IsCanGetMissionAward() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const auto& got = player->IsMissionAwardGot;
    freeAwardCanCollectCount = goldAwardCanCollectCount = 0;
    for (int i = 0; i < player->PassGrade() && i < 30; ++i) {
        if (i < got.Count() && !got[i]) ++freeAwardCanCollectCount;
        if (30 + i < got.Count() && !got[30 + i]) ++goldAwardCanCollectCount;
    }
    allAwardCanCollectCount = freeAwardCanCollectCount + (player->IsBuyPass() ? goldAwardCanCollectCount : 0);
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->MissionAwardCount(allAwardCanCollectCount);
    return allAwardCanCollectCount;
}

int PassPanel::GetAward(MissionAwardType type, int s) { return GrantMissionAward(type, s); }

void PassPanel::BuyBtnClick() {
    MissionManager::GetInstance()->PurchaseGoldSucceed();
    if (auto confirm = MyUIManager::GetInstance()->GetPanel<PurchaseGoldSucceedPanel>())
        confirm->purchaseGoldSucceedPanelActive(true);
    // Only the look goes: the registry keeps the pass open, and the
    // confirmation's hide brings it back.
    if (passPanel) passPanel->Hide();
    InitPass();
}

}  // namespace game
