// The win and lose screens, the bomb and lock-lose screens and the quit
// confirmation: their registration and the state they keep for the game flow.
#include "engine/core/GameObject.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/FirstPurPanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/TopCanvas.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/EndPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"

namespace game {

namespace {

template <class T>
T* Registered(eng::Ref<T>& slot, const char* name) {
    if (!slot) slot = eng::GameObject::Create(name)->template AddComponent<T>();
    return slot.Get();
}

// The panel made by the registry from its template; a bare one where no
// template can be made.
template <class T>
T* FromRegistry(eng::Ref<T>& slot, const char* name) {
    if (slot) return slot.Get();
    if (auto made = MyUIManager::GetInstance()->GetPanel<T>()) return made.Get();
    return Registered(slot, name);
}

}  // namespace

eng::Ref<LosePanel> LosePanel::instance;
eng::Ref<EndPanel> EndPanel::instance;

LosePanel* LosePanel::GetInstance() { return FromRegistry(instance, "LosePanel"); }
void LosePanel::Awake() {
    instance = this;
    if (!losePanel) losePanel = GetComponent<eng::PanelAnimation>();
}
void LosePanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void LosePanel::LoseHideObject() {
    SetPanel::isOnSettingPanel = true;
    if (LevelManager* levels = LevelManager::getinstance(); levels->levelModel == LevelModel::Ladder) levels->LadderHide(false);
    // The booster cards in play and the waste below its top go back to the pool.
    Model* model = Model::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    const auto boosters = model->propCard;
    for (const auto& card : boosters)
        if (card) model->RecoveryCard(card.Get());
    PlayPanel* hud = PlayPanel::GetInstance();
    if (hud->removeField) {
        auto* waste = hud->removeField->GetTransform();
        const int last = waste->ChildCount() - 1;
        for (int i = last - 1; i >= 0; --i) {
            auto card = waste->GetChild(i)->GetGameObject()->GetComponent<Card>();
            if (card && card.Get() != cards->currentCard.Get()) model->RecoveryCard(card.Get());
        }
    }
    // Bomb counters that did not go off hide.
    for (auto& card : model->tableCard)
        if (card && card->type == CardType::BoomCard) card->ShowTheBoomCtrl(false);
    MyGameManager::GetInstance()->CheatValueHandle();
}

void LosePanel::ShowLosePanel() {
    Model* model = Model::GetInstance();
    auto& flurry = PlayerInfo::GetInstance()->levelFlurry;
    flurry.left_hands = model->handCardList.Count();
    flurry.left_cards = model->tableCard.Count();
    LOSE_PANEL_ACTIVE(true);
}

void LosePanel::LOSE_PANEL_ACTIVE(bool b) {
    auto mask = MyUIManager::GetInstance()->maskPanel();
    if (!b) {
        const bool shown = isShowing;
        isShowing = false;
        // A screen that never showed is not animated out.
        setPanelActive(shown ? losePanel : eng::Ref<eng::PanelAnimation>(), false, panelID);
        if (mask) mask->MASK_PANEL_ACTIVE(false);
        if (EndPropBuyPanel::GetInstance()->isShowing) EndPropBuyPanel::GetInstance()->isShowing = false;
        // A screen that never showed (the quit's way to the map) has no hide animation to end.
        if (!losePanel || !shown) OutAnimComplete();
        return;
    }
    isShowing = true;
    setPanelActive(losePanel, true, panelID);
    if (mask) mask->MASK_PANEL_ACTIVE(true);
    SetWinText();
    LoseHideObject();
    PlayerInfo::GetInstance()->levelFlurry.win = 0;
    LevelManager* levels = LevelManager::getinstance();
    levels->SameLevelLostGift();
    // The booster pack offer's background of a loss.
    levels->TryShowGameEndIAP(1);
}

void LosePanel::SetWinText() {
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    const int collected = streak ? streak->collectMoney : 0;
    ccText = Model::numberHandle(std::to_string(collected));
    lcText = "0";
    sumText = ccText;
    for (auto [shown, text] : {std::pair{ccUI, &ccText}, {lcUI, &lcText}, {sumUI, &sumText}})
        if (shown) shown->text = *text;
}

void LosePanel::ReplayBtnBtnClick() {
    MyGameManager* flow = MyGameManager::GetInstance();
    LevelManager* levels = LevelManager::getinstance();
    if (flow->isFertileFieldMode) {
        EndFF_level();
        return;
    }
    levels->endLevelOperation = EndLevelOperation::Retry;
    EventQueue::EventOnBackMain(-1);
    const bool challenge = flow->isChallenge;
    const int level = levels->currentLevel;
    EventQueue::AddLast([challenge, level] {
        if (challenge) MyGameManager::GetInstance()->ChallengeLevelBtnClick();
        else EntrancePanel::OpenForLevel(level);
    });
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    FirstPurPanel::toMapTimes += 1;
    flow->TurnGameState(GameState::Selecting);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    LOSE_PANEL_ACTIVE(false);
}

void LosePanel::ToMapBtnClick() {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (flow->isFertileFieldMode) {
        EndFF_level();
        return;
    }
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::ToMap;
    EventQueue::EventOnBackMain(0);
    if (EventQueue::EventCount() > 0) PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    else MyUIManager::GetInstance()->BACK_TO_MAP();
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    FirstPurPanel::toMapTimes += 1;
    LOSE_PANEL_ACTIVE(false);
    flow->TurnGameState(GameState::Selecting);
}

void LosePanel::EndFF_level() {
    MyUIManager::GetInstance()->BACK_TO_MAP();
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    LOSE_PANEL_ACTIVE(false);
}

void LosePanel::OutAnimComplete() {
    ++hideEnds;
    EventQueue::Dequeue();
    // The queue's first step releases the input blocker; an empty queue releases it here.
    if (EventQueue::EventCount() == 0 && TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
}

void LosePanel::BACK_TO_MAP() {
    isShowing = false;
    setPanelActive(losePanel, false, panelID);
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::ToMap;
}

namespace {

// A notice's showing counts the level finished, in a fertile field as the give-up counts it there.
void CountNoticeLoss() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (MyGameManager::GetInstance()->isFertileFieldMode) player->FFTotalCount(player->FFTotalCount() + 1);
    else player->FarmTotalCount(player->FarmTotalCount() + 1);
}

// The notices' back key: the after-loss popups, then the map.
void NoticeToMap() {
    EventQueue::EventOnBackMain(0);
    EventQueue::AddLast([] { MyUIManager::GetInstance()->BACK_TO_MAP(); });
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    FirstPurPanel::toMapTimes += 1;
}

}  // namespace

void BoomPanel::BOOM_PANEL_ACTIVE(bool b) {
    const bool wasShown = isActiving;
    isActiving = b;
    setPanelActive(b || wasShown ? boomPanel : eng::Ref<eng::PanelAnimation>(), b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (b && !wasShown) CountNoticeLoss();
    if (!b && wasShown && !boomPanel) OutAnimComplete();
}

void BoomPanel::End_GameBtnClick() {
    BOOM_PANEL_ACTIVE(false);
    LosePanel::GetInstance()->ShowLosePanel();
}

void BoomPanel::ToMapBtnClick() {
    NoticeToMap();
    BOOM_PANEL_ACTIVE(false);
}

void BoomPanel::REPLAY_CLICK() { PlayPanel::GetInstance()->REPLAY_CLICK(); }

void BoomPanel::OutAnimComplete() { EventQueue::Dequeue(); }

void LockLosePanel::LOCKLOSE_PANEL_ACTIVE(bool b) {
    const bool wasShown = isActiving;
    isActiving = b;
    setPanelActive(b || wasShown ? lockLosePanel : eng::Ref<eng::PanelAnimation>(), b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (b && !wasShown) CountNoticeLoss();
    if (!b && wasShown && !lockLosePanel) OutPanelAnimComplete();
}

void LockLosePanel::End_GameBtnClick() {
    LOCKLOSE_PANEL_ACTIVE(false);
    LosePanel::GetInstance()->ShowLosePanel();
}

void LockLosePanel::ToMapBtnClick() {
    NoticeToMap();
    LOCKLOSE_PANEL_ACTIVE(false);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
}

void LockLosePanel::OutPanelAnimComplete() { EventQueue::Dequeue(); }

EndPanel* EndPanel::GetInstance() { return FromRegistry(instance, "EndPanel"); }
void EndPanel::Awake() {
    instance = this;
    if (!endPanel) endPanel = GetComponent<eng::PanelAnimation>();
}
void EndPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}


}  // namespace game
