#pragma once
// The reward and booster codes of crops, gifts and offers.
namespace game {

enum class CropAwardType { none = 0, freePlay = 1, add5 = 2, undo = 3, money = 4, wild = 5, cardSweeper = 6, wildFall = 7, cardSlot = 8 };

}  // namespace game
