#pragma once
// Animation phase of a card (Card::cardState).
namespace game {

enum class CardState {
    none = 0,
    filping = 1,       // turning over; cannot be tapped
    swing = 2,         // playing the hint swing
    revoking = 3,      // moved back by an undo
    removing = 4,      // jumping to the waste pile
    removingLock = 5,  // flying into a small lock of a chain lock
    mirrorBroken = 6,  // its mirror is breaking
};

}  // namespace game
