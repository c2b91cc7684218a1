/*
 * Runs the undo button of the play screen and keeps the counters that describe the current level.
 * ShowRevokeBtn follows the undo stack and starts a fade, and RevokeBtnClick accepts a tap only
 * once that fade has brought the button to full opacity. The two share revokeBtnAlpha, which the
 * fade routine writes frame by frame. The panel is reached through one static reference, set on
 * waking and cleared on destruction.
 */
#include "game/ui/PlayPanel.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/play/board/Model.h"
#include "game/services/AnalyticsManager.h"
#include "game/core/Ctrl.h"
#include "game/shop/ADManager.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"
#include <algorithm>
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/FlowPanels.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/flow/MyGameManager.h"

namespace game {

eng::Ref<PlayPanel> PlayPanel::instance;

PlayPanel* PlayPanel::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("PlayPanel")->AddComponent<PlayPanel>();
    return instance.Get();
}

void PlayPanel::Awake() { instance = this; }

void PlayPanel::OnDestroy() {
    Unsubscribe();
    // Cleared only if it still points here, so destroying an older panel does not drop a newer one
    // that has taken its place.
    if (instance == this) instance.Reset();
}

void PlayPanel::BACK_TO_MAP() { PLAY_PANEL_ACTIVE(false); }

void PlayPanel::OutAnimComplete() {
    if (upgradeBar) upgradeBar->Rewind();
    if (removeField) removeField->SetActive(true);
    if (wildCardField) wildCardField->SetActive(true);
    EntrancePanel::GetInstance()->isLoaded = false;
}


namespace {

// Starts from the present opacity, so a fade that replaces a half-finished one continues without a
// jump. From 0.4 towards 1, after 0.25 s of the 0.5 s, the value is 0.4 + 0.6 * 0.5 = 0.7.
eng::Routine FadeRevokeBtn(eng::Ref<PlayPanel> panel, float to) {
    const float from = panel->revokeBtnAlpha;
    float elapsed = 0;
    while (elapsed < 0.5f) {
        co_await eng::NextFrame{};
        // The panel may have been destroyed while the routine waited for the frame, so it is
        // tested before each use.
        if (!panel) co_return;
        elapsed += eng::Time::DeltaTime();
        panel->revokeBtnAlpha = from + (to - from) * std::min(1.f, elapsed / 0.5f);
        if (panel->revokeBtn)
            if (auto r = panel->revokeBtn->GetComponent<eng::SpriteRenderer>()) r->color.a = panel->revokeBtnAlpha;
    }
    if (panel->revokeBtn && to == 0.f) panel->revokeBtn->SetActive(false);
}

}  // namespace

void PlayPanel::ShowRevokeBtn() {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    if (marks.Empty() || marks[0] < 1 || LevelManager::getinstance()->currentLevel == -1) return;
    const bool show = Model::GetInstance()->revokeCardStack.Count() > 1;
    // Without this exit, repeated calls would restart the fade each time. The button's real active
    // state is compared too, so one switched on or off elsewhere is brought back in line.
    if (show == isCanRevoke && revokeBtn && revokeBtn->ActiveSelf() == show) return;
    isCanRevoke = show;
    // Two fades running at once would both write the same opacity.
    if (revokeFade) StopRoutine(revokeFade);
    // A button fading in has to be active from the start; one fading out is deactivated by the
    // routine at its end.
    if (show && revokeBtn) revokeBtn->SetActive(true);
    revokeFade = StartRoutine(FadeRevokeBtn(eng::Ref<PlayPanel>(this), show ? 1.f : 0.f));
}

bool PlayPanel::RevokeBtnClick() {
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    if (anim->isAddCarding || anim->isFlopingHandCard || revokeBtnAlpha != 1.f) return false;
    CardCtrl* cards = CardCtrl::GetInstance();
    if (!cards->CanRevokeCard()) return false;
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    if (!streak) return false;
    // Has to run before the comparison below, which reads revokePrice.
    streak->RevokePriceJudge();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Either enough coins or an owned undo will do: with a price of 300, a player with 100 coins
    // and one undo still passes.
    if (player->Money() >= streak->revokePrice || player->RevokeCount() != 0) {
        streak->RevokePriceHandle();
        cards->RevokeCard(false);
        return true;
    }
    // Not enough coins: the undo pack sale for the experiment groups, else the coin shop.
    PurchasePanel::from = 5;
    if (player->IOSCA22300() || player->Google_CA_GB_22600())
        PropSalePanel::Get()->PANEL_ACTIVE_Show(CropAwardType::undo);
    else
        PurchasePanel::Show();
    return false;
}

void PlayPanel::TestDataClear() {
    MyGameManager* flow = MyGameManager::GetInstance();
    flow->CheatValue = 0;
    flow->AvoidValue = 0;
    Flip = 0;
    W = 0;
    A = 0;
    C = 0;
    FlipStack = {};
    // The stack starts with one zero, matching Flip, so reading its top is valid before the first
    // move.
    FlipStack.push(0);
}

// Both counts restart from zero, so repeated calls do not add up. A stock with one sweeper and two
// wild cards gives 2 + 1 + 1 = 4; empty references are skipped.
void PlayPanel::UpdateHAndT() {
    Model* model = Model::GetInstance();
    sweeperAndWildInHandCardCount = 0;
    for (const auto& c : model->handCardList) {
        if (!c) continue;
        if (c->type == CardType::SweeperCard) sweeperAndWildInHandCardCount += 2;
        if (c->type == CardType::WildCard) sweeperAndWildInHandCardCount += 1;
    }
    specialInTableCardCount = 0;
    for (const auto& c : model->tableCard)
        if (c && (CardCtrl::IsWildCard(*c) || CardCtrl::IsAddNCard(*c))) ++specialInTableCardCount;
}

void PlayPanel::IsCheat() {
    MyGameManager* flow = MyGameManager::GetInstance();
    flow->isCheat = !flow->isCheat;
}


}  // namespace game
