#include "game/animation/CardAnimCtrl.h"

#include "engine/core/GameObject.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/PlayPanel.h"

namespace game {

eng::Ref<CardAnimCtrl> CardAnimCtrl::instance;

CardAnimCtrl* CardAnimCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("CardAnimCtrl")->AddComponent<CardAnimCtrl>();
    return instance.Get();
}

void CardAnimCtrl::Awake() { instance = this; }

void CardAnimCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

bool CardAnimCtrl::IsCanRemoveCard() const {
    if (isPairing || isCardSwaping || isFlopingHandCard || isDoubleWildCarding) return false;
    return !(isAddCarding && !isAddCardSpeedUp);
}

bool CardAnimCtrl::IsCanRevokeCard() const {
    return !(isPairing || isAddCarding || isJumping || isAddCardTweening || isSweepering || isPainting);
}

void CardAnimCtrl::ClearState() {
    isAddCardTweening = false;
    isSweepering = false;
    isCardSwaping = false;
    isPairing = false;
    isAddCardSpeedUp = false;
    isAddCarding = false;
    isAwardCarding = false;
    isDoubleWildCarding = false;
    isAddCardCount = 0;
    isAddHandCardCount = 0;
    removingWildCard.Clear();
    AddNWildRemoveSortIDList.Clear();
    cardSweeperCanRemoveList.Clear();
    paintingCard.Clear();
    CanRemoveCardList.Clear();
    // Add-N and booster cards of the level left stop where they are.
    KillAddCardTweens();
    currentAddNCard.Reset();
    addNTimes = 0;
}

void CardAnimCtrl::EndIsJumping() {
    if (--isJumpingCardCount == 0) isJumping = false;
    MyGameManager::GetInstance()->JudgeIsWin();
    LevelManager* levels = LevelManager::getinstance();
    if (levels->isPassLadder) levels->CheckLadderPass();
}

void CardAnimCtrl::EndIsCardTweening() {
    if (--isAddCardCount <= 0) {
        isAddCardTweening = false;
        isAddCardTweenEnding = false;
    }
    CardCtrl* cardCtrl = CardCtrl::GetInstance();
    Model* model = Model::GetInstance();
    cardCtrl->theLeftestCardOnTable = CardCtrl::GetTheLeftestCardOnBoard(model->tableCard, true);
    cardCtrl->theRightestCardOnTable = CardCtrl::GetTheRightestCardOnBoard(model->tableCard, true);
    MyGameManager::GetInstance()->JudgeIsWin();
}

void CardAnimCtrl::EndIsAddCarding() {
    if (--isAddHandCardCount > 0) return;
    isAddCarding = false;
    isAddCardSpeedUp = false;
    MyGameManager::GetInstance()->EndTweening();
    CardCtrl::GetInstance()->RemoveRandomAddNWild();
}

void CardAnimCtrl::EndIsDoubleWildCarding(Card* card) {
    if (card) removingWildCard.Remove(card->ID);
    if (removingWildCard.Empty()) isDoubleWildCarding = false;
}

void CardAnimCtrl::EndBrushAnimRightNow() { isPainting = false; }


}  // namespace game
