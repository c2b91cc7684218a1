#pragma once
// A level file as the generator and the checker hold it: the same records and
// fields as the file, in the same order.
#include <string>
#include <vector>

namespace levelgen {

// Card type codes of a level file.
namespace Type {
constexpr int Fixed = 1;
constexpr int Normal = 2;
constexpr int AddN = 3;
constexpr int Wild = 4;
constexpr int Numerical = 5;
constexpr int Boom = 6;
constexpr int Color = 7;
constexpr int Open = 8;
constexpr int Hammer = 9;
constexpr int Rock = 10;
constexpr int Ice = 11;
constexpr int Random = 12;
constexpr int LockSuits = 15;
constexpr int Mirror = 16;
constexpr int DoublePoint = 17;
}  // namespace Type

// Board modes (gameModel).
namespace Mode {
constexpr int Normal = 0;
constexpr int Roll = 1;
constexpr int RollLock = 2;
constexpr int Ladder = 3;
}  // namespace Mode

// Small-lock kinds (lockType).
namespace LockKind {
constexpr int Suit = 0;
constexpr int Rank = 1;
constexpr int Color = 2;
}  // namespace LockKind

struct CardItem {
    int id = 0;
    int x = 0, y = 0;
    float rotation = 0;
    int rank = 0;
    int suit = 0;
    std::vector<int> covers;  // ids of the cards lying on this one
    int type = Type::Normal;
    int faceUp = 0;
    std::vector<int> lockSuits;
    bool isLadder = false;
};

struct LockItem {
    int point = 0;
    int lockType = LockKind::Suit;
};

struct CardList {
    std::vector<CardItem> cards;
    std::vector<LockItem> locks;
};

struct PairData {
    int a = 0, b = 0;
};

struct TaskItem {
    int rank = 0;
    int suit = 0;
};

struct Level {
    float panelWidth = 0;
    int gameModel = Mode::Normal;
    int handCardCount = 0;
    int ballCardCount = 0;
    std::vector<PairData> pairs;
    std::vector<CardItem> hand;
    std::vector<CardItem> balls;
    std::vector<TaskItem> task;
    std::vector<CardList> board;

    int CardCount() const {
        int n = 0;
        for (auto& l : board) n += static_cast<int>(l.cards.size());
        return n;
    }
};

}  // namespace levelgen
