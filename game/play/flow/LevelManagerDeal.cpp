// Dealing a level file onto the board: the board cards in three passes, the
// stock, the ropes, the draw order, the covers, the ball basket and the set-up
// of the board mode.
#include <algorithm>

#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/CardCtrl.h"

namespace game {

void LevelManager::GenerateCards(const PushConfigTest& obj, bool isChallenge, bool firstTry) {
    Model* model = Model::GetInstance();
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    model->ResetCardValues();

    // Fixed cards first, then open cards with a value, then the rest; the
    // first two passes make the regular-card count.
    const auto& lists = obj.GameDocuments.Board;
    int regular = 0;
    for (int pass = 1; pass <= 3; ++pass)
        for (size_t i = 0; i < lists.size(); ++i)
            for (size_t j = 0; j < lists[i].CardList.size(); ++j) {
                const auto& item = lists[i].CardList[j];
                const bool fixed = item.type == CardType::FixedCard;
                const bool open = item.type == CardType::OpenCard && item.rank != 14;
                if ((pass == 1 && fixed) || (pass == 2 && open) || (pass == 3 && !fixed && !open)) {
                    model->GenerateCard(obj, static_cast<int>(i), static_cast<int>(j));
                    if (pass < 3) ++regular;
                }
            }

    const auto& listed = obj.GameDocuments.HandCardList;
    const int listedCount = static_cast<int>(listed.size());
    for (const auto& item : listed)
        model->GenerateHandCard(CardType::FixedCard, item.rank, item.suit, 0, listedCount)->isOpened = true;
    const int random = obj.GameSetting.handCardCount - listedCount;
    const int dealt = isChallenge ? random - 3 : random;
    for (int k = 0; k < dealt; ++k) model->GenerateHandCard(CardType::NormalCard, 0, 0, 0, random);
    if (model->handCardList.Empty())
        for (int k = 0; k < 10; ++k) model->GenerateHandCard(CardType::NormalCard, 0, 0, 0, 10);

    for (const auto& pair : obj.GameDocuments.Pairs) model->GenerateRope(pair.A, pair.B);
    model->FixCardSibling(regular);

    // `covers` names the cards lying on a card.
    for (size_t i = 0; i < lists.size() && i < static_cast<size_t>(model->board.Count()); ++i)
        for (int j = 0; j < model->board[static_cast<int>(i)]->Count() && j < static_cast<int>(lists[i].CardList.size());
             ++j) {
            const auto& item = lists[i].CardList[static_cast<size_t>(j)];
            Card* x = model->GetCardById(item.id);
            if (!x) continue;
            for (int c : item.covers) {
                Card* up = model->GetCardById(c);
                if (!up) continue;
                x->upCardList.Add(up);
                up->downCardList.Add(x);
            }
        }
    for (const auto& c : model->fieldCard)
        if (c && !c->upCardList.Empty()) c->tokenFactor = TokenFactor::Covered;

    isBall = firstTry && obj.GameSetting.ballCardCount > 0;
    if (layout->ballBasket) layout->ballBasket->ShowBasket(isBall);

    levelModel = obj.GameSetting.gameModel;
    if (layout->board) layout->board->GetTransform()->SetLocalPosition({0, 0, 0});
    auto markers = [layout](bool show) {
        for (auto* m : {&layout->rollCheckPoint, &layout->tree, &layout->rollCheckPointRightImage})
            if (*m) (*m)->SetActive(show);
    };
    if (levelModel == LevelModel::Normal) {
        const float width = static_cast<float>(model->GetCardLength(*model->board[0], 1));
        if (currentLevel >= 32 && layout->IsNeed2Roll(width, isBall)) levelModel = LevelModel::Roll;
        else {
            markers(false);
            if (isBall && layout->board) layout->board->GetTransform()->SetLocalPosition({200, 0, 0});
        }
    }
    if (levelModel == LevelModel::Roll) {
        layout->fieldWidth = static_cast<int>(obj.PanelSetting.PanelWidth);
        layout->fieldHeight = static_cast<int>(lists.size()) * 1080;
        markers(true);
        ObjAnimCtrl::GetInstance()->StartPointAnim(isBall);
        layout->isLockNoMove = false;
        layout->Move();
    } else if (levelModel == LevelModel::RollLock) {
        for (int i = 0; i < 4 && i < model->board.Count(); ++i)
            documentLength += static_cast<float>(model->GetCardLength(*model->board[i], 1));
        layout->isLockNoMove = documentLength < 2000 && !layout->IsNeed2Roll(documentLength, isBall);
        if (isBall && layout->isLockNoMove && layout->board)
            layout->board->GetTransform()->SetLocalPosition({200, 0, 0});
        markers(!layout->isLockNoMove);
        ObjAnimCtrl::GetInstance()->StartPointAnim(isBall);
        SetOtherFieldCardPos();
        layout->Move();
    } else if (levelModel == LevelModel::Ladder) {
        model->GetBoardListCount();
        layout->fieldHeight = static_cast<int>(lists.size()) * 1080;
        markers(false);
        ObjAnimCtrl::GetInstance()->LadderBgGetIn();
        ladderLastLevelCount = 0;
        for (const auto& l : lists)
            if (!l.CardList.empty()) ++ladderLastLevelCount;
    }

    CardCtrl* cardCtrl = CardCtrl::GetInstance();
    cardCtrl->theLeftestCardOnTable = CardCtrl::GetTheLeftestCardOnBoard(model->tableCard, false);
    cardCtrl->theRightestCardOnTable = CardCtrl::GetTheRightestCardOnBoard(model->tableCard, false);
    MyGameManager::GetInstance()->GameStartStrategy();

    if (firstTry && layout->ballBasket) {
        const auto& balls = obj.GameDocuments.BallCardList;
        int i = 0;
        for (; i < static_cast<int>(balls.size()); ++i) model->GenerateBallCard(i, balls[static_cast<size_t>(i)].rank,
                                                                                balls[static_cast<size_t>(i)].suit, false);
        for (; i < obj.GameSetting.ballCardCount; ++i) model->GenerateBallCard(i, 0, 0, true);
    }
}

void LevelManager::SetOtherFieldCardPos() {
    if (levelModel != LevelModel::RollLock) return;
    // On a chain-lock board every card plays as a card of list 0.
    Model* model = Model::GetInstance();
    for (CardList* list : model->board)
        for (const auto& c : *list) {
            if (!c) continue;
            c->UpDateCardInfo();
            c->listID = 0;
        }
}

}  // namespace game
