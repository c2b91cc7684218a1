// Dealing a level file onto the board: the board cards in three passes, the
// stock, the ropes, the draw order, the covers, the ball basket and the set-up
// of the board mode.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Num.h"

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
#include "game/play/rules/StreakBonus.h"
#include "game/ui/PlayPanel.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/Rope.h"

namespace game {

// Deals a parsed level file in a fixed order: board cards, stock, ropes, cover links, ball basket,
// the set-up of the board mode and last the ball cards. GenerateCards drives this through the
// shared Model and InterfaceCtrl, and on a chain-lock board it calls SetOtherFieldCardPos, which
// lays the lists out from left to right with the locks between them. That layout needs the locks
// to exist and isLockNoMove to be decided, since it branches on it. levelModel starts as the
// file's mode but can turn from Normal into Roll, and the later steps go by the changed value.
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
                // An open card of rank 14 counts as having no value, so it waits for pass 3 and
                // stays out of the regular count.
                const bool open = item.type == CardType::OpenCard && item.rank != 14;
                if ((pass == 1 && fixed) || (pass == 2 && open) || (pass == 3 && !fixed && !open)) {
                    model->GenerateCard(obj, static_cast<int>(i), static_cast<int>(j));
                    // With 2 fixed cards, 5 valued open cards and 20 others, regular ends at 7,
                    // the number FixCardSibling gets below.
                    if (pass < 3) ++regular;
                }
            }

    const auto& listed = obj.GameDocuments.HandCardList;
    const int listedCount = static_cast<int>(listed.size());
    for (const auto& item : listed)
        model->GenerateHandCard(CardType::FixedCard, item.rank, item.suit, 0, listedCount)->isOpened = true;
    // The listed cards use up part of handCardCount: with 20 wanted and 4 listed, random is 16 and
    // a challenge deals 13 of them. A result of zero or less deals none.
    const int random = obj.GameSetting.handCardCount - listedCount;
    const int dealt = isChallenge ? random - 3 : random;
    for (int k = 0; k < dealt; ++k) model->GenerateHandCard(CardType::NormalCard, 0, 0, 0, random);
    // The stock must not start empty. A challenge with handCardCount 3 and no listed card deals 0
    // above and gets ten cards here.
    if (model->handCardList.Empty())
        for (int k = 0; k < 10; ++k) model->GenerateHandCard(CardType::NormalCard, 0, 0, 0, 10);

    for (const auto& pair : obj.GameDocuments.Pairs) model->GenerateRope(pair.A, pair.B);
    model->FixCardSibling(regular);

    // `covers` names the cards lying on a card.
    for (size_t i = 0; i < lists.size() && i < static_cast<size_t>(model->board.Count()); ++i)
        for (int j = 0; j < model->board[static_cast<int>(i)]->Count() && j < static_cast<int>(lists[i].CardList.size());
             ++j) {
            const auto& item = lists[i].CardList[static_cast<size_t>(j)];
            // The lookup goes by id because the three passes did not create the cards in file
            // order; an id without a card is skipped.
            Card* x = model->GetCardById(item.id);
            if (!x) continue;
            for (int c : item.covers) {
                Card* up = model->GetCardById(c);
                if (!up) continue;
                // The link is kept on both sides: if A's covers name B, B joins A's upCardList and
                // A joins B's downCardList.
                x->upCardList.Add(up);
                up->downCardList.Add(x);
            }
        }
    // This has to wait until all the links exist, since a filled upCardList is what marks a card
    // as covered.
    for (const auto& c : model->fieldCard)
        if (c && !c->upCardList.Empty()) c->tokenFactor = TokenFactor::Covered;

    isBall = firstTry && obj.GameSetting.ballCardCount > 0;
    if (layout->ballBasket) {
        layout->ballBasket->ShowBasket(isBall);
        const float ticket = streakBonus ? streakBonus->ticket : 0.f;
        // The basket shows half the ticket, rounded down twice: 7.9 becomes 7 and then 3. Without
        // a streak bonus it shows 0.
        if (isBall) layout->ballBasket->SetCoin(eng::num::TruncToInt(ticket) / 2);
    }

    levelModel = obj.GameSetting.gameModel;
    // Back to the origin first, so that a shift made for the basket in an earlier deal does not
    // carry over.
    if (layout->board) layout->board->GetTransform()->SetLocalPosition({0, 0, 0});
    auto markers = [layout](bool show) {
        for (auto* m : {&layout->rollCheckPoint, &layout->tree, &layout->rollCheckPointRightImage})
            if (*m) (*m)->SetActive(show);
    };
    // Room for the basket: the board moves 200 board units to the right.
    auto makeRoomForBasket = [layout] {
        // The shift is scaled with the board: at scale 0.5 it is 100. The callers check
        // layout->board, which is used here without a test.
        eng::Transform* t = layout->board->GetTransform();
        t->SetLocalPosition({200 * t->LocalScale().x, 0, 0});
    };
    if (levelModel == LevelModel::Normal) {
        const float width = static_cast<float>(model->GetCardLength(*model->board[0], 1));
        // From level 32 on, a Normal board whose first list is too wide is played as Roll; below
        // 32 it stays Normal at any width.
        if (currentLevel >= 32 && layout->IsNeed2Roll(width, isBall)) levelModel = LevelModel::Roll;
        else {
            markers(false);
            if (isBall && layout->board) makeRoomForBasket();
        }
    }
    // This is a new if and not an else, so a Normal level that has just become Roll gets its
    // scrolling set-up here.
    if (levelModel == LevelModel::Roll) {
        layout->fieldWidth = static_cast<int>(obj.PanelSetting.PanelWidth);
        layout->fieldHeight = static_cast<int>(lists.size()) * 1080;
        layout->SetPanelTransform();
        markers(true);
        layout->NewEndPointImage();
        ObjAnimCtrl::GetInstance()->StartPointAnim(isBall);
        layout->isLockNoMove = false;
        layout->Move();
    } else if (levelModel == LevelModel::RollLock) {
        LockCtrl* locks = LockCtrl::GetInstance();
        for (size_t i = 0; i < lists.size(); ++i)
            if (!lists[i].LockList.empty()) locks->GenerateLock(obj, static_cast<int>(i))->FixSMPos();
        for (int i = 0; i < 4 && i < model->board.Count(); ++i) {
            // The width is added to documentLength, so the field must be 0 when the deal starts.
            // Lists of 600 and 500 with one lock between them give 600 + 140 + 500 = 1240.
            documentLength += static_cast<float>(model->GetCardLength(*model->board[i], 1));
            if (i < locks->bigLocks.Count()) documentLength += 140;
        }
        // The board stands still only when it is under 2000 wide and IsNeed2Roll also finds that
        // it fits; the basket shift and the markers below depend on this.
        layout->isLockNoMove = documentLength < 2000 && !layout->IsNeed2Roll(documentLength, isBall);
        if (isBall && layout->isLockNoMove && layout->board)
            makeRoomForBasket();
        markers(!layout->isLockNoMove);
        if (!locks->bigLocks.Empty()) {
            locks->currentBigLock = locks->bigLocks[0];
            // The layout gives the locks their places, so it comes before SetCloud is called on
            // them.
            SetOtherFieldCardPos();
            for (const auto& l : locks->bigLocks) layout->SetCloud(l.Get());
        }
        ObjAnimCtrl::GetInstance()->StartPointAnim(isBall);
        layout->Move();
    } else if (levelModel == LevelModel::Ladder) {
        model->GetBoardListCount();
        layout->fieldHeight = static_cast<int>(lists.size()) * 1080;
        // The count leaves out cards whose token factor is below Covered, so it must follow the
        // cover marking above.
        CheckLadderCount(layout->currentListID);
        markers(false);
        LadderHide(true);
        ObjAnimCtrl::GetInstance()->LadderBgGetIn();
        // CheckLadderPass compares this with currentListID + 1 to recognise the last list.
        ladderLastLevelCount = model->BoardListCount;
    }
    // A ladder level shows one list per canvas width, list i at i widths.
    for (size_t i = 0; i < layout->fields.size(); ++i)
        if (eng::GameObject* field = layout->fields[i].Get()) {
            eng::Vector3 at = field->GetTransform()->LocalPosition();
            // With a canvas 1920 wide, list 2 stands at 3840. Other modes put each field back to
            // 0, which undoes the offsets of an earlier ladder level.
            at.x = levelModel == LevelModel::Ladder ? static_cast<float>(i) * layout->canvasSize.x : 0.f;
            field->GetTransform()->SetLocalPosition(at);
        }
    if (PlayPanel* panel = PlayPanel::GetInstance(); panel->ladder) panel->ladder->SetActive(levelModel == LevelModel::Ladder);

    CardCtrl* cardCtrl = CardCtrl::GetInstance();
    // The outermost cards are looked up after the mode set-up, because the chain-lock layout moves
    // cards sideways.
    cardCtrl->theLeftestCardOnTable = CardCtrl::GetTheLeftestCardOnBoard(model->tableCard, false);
    cardCtrl->theRightestCardOnTable = CardCtrl::GetTheRightestCardOnBoard(model->tableCard, false);
    if (levelModel == LevelModel::RollLock) {
        LockCtrl* locks = LockCtrl::GetInstance();
        locks->LockFunction(1);
        for (int i = 0; i < model->board.Count() && i < locks->bigLocks.Count(); ++i)
            if (!model->board[i]->Empty() && locks->bigLocks[i]) model->CheckCardMatching(*model->board[i], *locks->bigLocks[i]);
    }
    MyGameManager::GetInstance()->GameStartStrategy();

    if (firstTry && layout->ballBasket) {
        // Only the balls the basket has get a card; the rest of the file's ball cards are dropped.
        const auto& balls = obj.GameDocuments.BallCardList;
        const int slots = static_cast<int>(layout->ballBasket->ballCardPoss.size());
        // With 5 slots, a ballCardCount of 8 and 3 listed balls, wanted is 8 and the warning
        // reports 3 dropped.
        const int wanted = std::max(obj.GameSetting.ballCardCount, static_cast<int>(balls.size()));
        if (wanted > slots)
            eng::Log::Warning("LevelManager: the basket has " + std::to_string(slots) + " balls; " +
                              std::to_string(wanted - slots) + " ball cards of the level are dropped");
        int i = 0;
        for (; i < static_cast<int>(balls.size()) && i < slots; ++i)
            model->GenerateBallCard(i, balls[static_cast<size_t>(i)].rank, balls[static_cast<size_t>(i)].suit, false);
        // This loop goes on from the i where the listed balls stopped: with 3 listed and a
        // ballCardCount of 5, it fills slots 3 and 4.
        for (; i < obj.GameSetting.ballCardCount && i < slots; ++i) model->GenerateBallCard(i, 0, 0, true);
    }
}

// Works from left to right, since each list is shifted by the lock before it and each lock is
// placed by the list it follows. When the whole board stands still, everything is then moved left
// by fixLength.
void LevelManager::SetOtherFieldCardPos() {
    if (levelModel != LevelModel::RollLock) return;
    Model* model = Model::GetInstance();
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    LockCtrl* locks = LockCtrl::GetInstance();
    const int lockCount = locks->bigLocks.Count();
    auto lockX = [&](int i) { return locks->bigLocks[i]->GetTransform()->LocalPosition().x; };
    // Where lock i stands: right of the rightmost card of list i, or right of lock i - 1.
    auto place = [&](int i) {
        Lock* lock = locks->bigLocks[i].Get();
        const CardList& list = *model->board[i];
        float x = i > 0 ? lockX(i - 1) + 140 : 140;
        // The lock keeps 76 from the card's edge: a card at 500 with half length 60 puts it at
        // 636. The x set above remains only when the list has no rightmost card.
        if (Card* r = CardCtrl::GetTheRightestCardOnBoard(list, true))
            x = r->GetTransform()->LocalPosition().x + CardCtrl::GetRotateCardHalfLength(*r) + 76;
        const float y = 20.f * static_cast<float>(lock->smallLocks.Count());
        lock->GetTransform()->SetLocalPosition({x, y, 0});
        lock->pos = {x, y};
    };
    for (int i = 0; i < 4 && i < model->board.Count(); ++i) {
        // A list after the last lock keeps its file positions.
        if (i > 0 && i - 1 < lockCount) {
            const float w = static_cast<float>(model->GetCardLength(*model->board[i], 1) / 2);
            const float base = lockX(i - 1) + 76;
            for (const auto& c : *model->board[i]) {
                if (!c) continue;
                eng::Transform* t = c->GetTransform();
                // With the previous lock at 636 and a list 400 wide, base is 712 and w is 200, so
                // a card the file puts at -150 lands at 762.
                t->SetLocalPosition({base + t->LocalPosition().x + w, t->LocalPosition().y, 0});
            }
        }
        if (i < lockCount && locks->bigLocks[i]) {
            // The parent is set before place(), which writes a position local to that parent.
            if (!layout->fields.empty() && layout->fields[0])
                locks->bigLocks[i]->GetTransform()->SetParent(layout->fields[0]->GetTransform(), false);
            place(i);
        }
    }
    // Measured only now, when the lists and locks have their final order and spacing.
    layout->fixLength = model->GetFixLength();
    if (layout->isLockNoMove) {
        for (CardList* list : model->board)
            for (const auto& c : *list) {
                if (!c) continue;
                eng::Transform* t = c->GetTransform();
                t->SetLocalPosition({t->LocalPosition().x - layout->fixLength, t->LocalPosition().y, t->LocalPosition().z});
                c->UpDateCardInfo();
                c->listID = 0;
                c->IsHide();
                // A rope has to be refreshed after its card has moved.
                if (c->cordLock && c->cordLock->rope) c->cordLock->rope->UpdateRepe();
            }
        for (int i = 0; i < lockCount; ++i) {
            Lock* lock = locks->bigLocks[i].Get();
            // The locks are placed again from the shifted cards instead of being shifted
            // themselves. lock->ID is used as the index of both the lock and its list, so it must
            // match the lock's place in bigLocks.
            if (lock && lock->ID < model->board.Count()) place(lock->ID);
        }
    } else {
        layout->NewEndPointImage();
    }
    // On a chain-lock board every card plays as a card of list 0.
    for (CardList* list : model->board)
        for (const auto& c : *list) {
            if (!c) continue;
            c->UpDateCardInfo();
            c->listID = 0;
        }
}

}  // namespace game
