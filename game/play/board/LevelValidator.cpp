/*
 * Checks a parsed level rule by rule and returns the text of the first rule it breaks. The size
 * limits come first, then the card ids are gathered into a set, and covers and ropes are checked
 * against that set. The order of the lock chain and the ball counts come last. Because the first
 * failure returns, later steps can rely on what earlier ones established.
 */
#include "game/play/board/LevelValidator.h"

#include <set>

#include "game/play/board/CardType.h"

namespace game {

namespace {

std::string Text(int v) { return std::to_string(v); }

// A list's size, clamped so a huge one still compares above every limit.
template <class C>
int Count(const C& c) {
    // Without the clamp, a size beyond the range of int could turn negative in the cast and slip
    // under a limit. A clamped list is reported as having 1000000 entries.
    return c.size() > 1000000 ? 1000000 : static_cast<int>(c.size());
}

}  // namespace

std::string LevelValidator::FirstFailedRule(const PushConfigTest& level) {
    const auto& docs = level.GameDocuments;
    const auto& board = docs.Board;
    const int lists = static_cast<int>(board.size());

    if (lists > MaxBoardLists)
        return "Board has " + Text(lists) + " lists, at most " + Text(MaxBoardLists) + " are allowed";

    // Counts first, so nothing below loops over more than the limits allow.
    const int stock = level.GameSetting.handCardCount;
    if (stock < 0 || stock > MaxStockCards)
        return "handCardCount " + Text(stock) + " is outside 0 to " + Text(MaxStockCards);
    if (Count(docs.HandCardList) > MaxStockCards)
        return "HandCardList has " + Text(Count(docs.HandCardList)) + " cards, at most " + Text(MaxStockCards) + " are allowed";
    // The limit is on all lists together: four lists of 130 cards make 520 and fail, though each
    // alone is below 500. The sum stays in size_t, so it needs no clamp.
    size_t boardCards = 0;
    for (const auto& list : board) boardCards += list.CardList.size();
    if (boardCards > static_cast<size_t>(MaxBoardCards))
        return "Board has " + std::to_string(boardCards) + " cards, at most " + Text(MaxBoardCards) + " are allowed";
    for (const auto& list : board)
        for (const auto& card : list.CardList) {
            if (Count(card.covers) > MaxCovers)
                return "card " + Text(card.id) + " covers " + Text(Count(card.covers)) + " cards, at most " + Text(MaxCovers) +
                       " are allowed";
            if (Count(card.lockSuits) > MaxLockSuits)
                return "card " + Text(card.id) + " has " + Text(Count(card.lockSuits)) + " lockSuits, at most " +
                       Text(MaxLockSuits) + " are allowed";
        }
    if (Count(docs.Pairs) > MaxRopes)
        return "Pairs has " + Text(Count(docs.Pairs)) + " ropes, at most " + Text(MaxRopes) + " are allowed";
    if (Count(docs.task) > MaxTasks)
        return "task has " + Text(Count(docs.task)) + " targets, at most " + Text(MaxTasks) + " are allowed";

    // The ids of all lists are collected before any reference is checked, so a card may cover one
    // that stands later in the file or in another list. A repeated id is refused because covers
    // and ropes name cards by id alone.
    std::set<int> ids;
    for (const auto& list : board)
        for (const auto& card : list.CardList)
            if (!ids.insert(card.id).second) return "card id " + Text(card.id) + " is used twice";

    for (int i = 0; i < lists; ++i)
        for (const auto& card : board[i].CardList) {
            for (int covered : card.covers)
                if (!ids.count(covered))
                    return "card " + Text(card.id) + " covers unknown card id " + Text(covered);
            // The upper limit on lockSuits applies to every card, but only the suit-lock type must
            // have at least one.
            if (card.type == CardType::LockSuitsCard && card.lockSuits.empty())
                return "suit-lock card " + Text(card.id) + " has no lockSuits";
        }

    for (size_t p = 0; p < docs.Pairs.size(); ++p) {
        const auto& pair = docs.Pairs[p];
        for (int id : {pair.A, pair.B})
            if (!ids.count(id)) return "rope " + Text(static_cast<int>(p)) + " names unknown card id " + Text(id);
    }

    // Locked lists must come first without a gap, and the last list must be open. With four lists,
    // locks on 0 and 1 pass; locks on 0 and 2 fail at list 2, because list 1 was already seen
    // unlocked.
    bool unlockedSeen = false;
    for (int i = 0; i < lists; ++i) {
        const auto& locks = board[i].LockList;
        if (locks.empty()) {
            unlockedSeen = true;
            continue;
        }
        if (static_cast<int>(locks.size()) > MaxSmallLocks)
            return "list " + Text(i) + " has " + Text(static_cast<int>(locks.size())) + " small locks, at most " +
                   Text(MaxSmallLocks) + " are allowed";
        // A board with a single list therefore can't carry a lock, as list 0 is also the last one.
        if (i == lists - 1) return "list " + Text(i) + " carries a lock but no list follows it";
        if (unlockedSeen) return "list " + Text(i) + " carries a lock after an unlocked list";
    }

    const int balls = level.GameSetting.ballCardCount;
    if (balls > MaxBallCards)
        return "ballCardCount " + Text(balls) + " is above " + Text(MaxBallCards);
    if (balls < 0) return "ballCardCount " + Text(balls) + " is below 0";
    // The configured count and the listed cards are limited separately; they need not be equal.
    const int listedBalls = static_cast<int>(docs.BallCardList.size());
    if (listedBalls > MaxBallCards)
        return "BallCardList has " + Text(listedBalls) + " cards, the basket holds at most " + Text(MaxBallCards);

    return {};
}

}  // namespace game
