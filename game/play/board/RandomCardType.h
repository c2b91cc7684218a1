#pragma once
// What a RandomCard (type 12) was dealt as; None for every other card.
namespace game {

enum class RandomCardType {
    None = 0,
    BoomCard = 1,
    AddNCard = 2,
    NumericalCard = 3,
    WildCard = 4,
};

}  // namespace game
