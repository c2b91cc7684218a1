#pragma once
// What opens a small lock of a chain lock: a suit, a rank or a colour (1 red, 2 black).
namespace game {

enum class LockType {
    Suit = 0,
    Rank = 1,
    Color = 2,
};

}  // namespace game
