#pragma once
// The grades of a crop-master basket, lowest first. A mega basket is a ruby
// one lifted by the bought collect upgrade.
namespace game {

enum class BasketType : int { none = 0, wooden = 1, steel = 2, golden = 3, ruby = 4, mega = 5 };

}  // namespace game
