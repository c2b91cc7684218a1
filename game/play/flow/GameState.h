#pragma once
// The state of the game flow (MyGameManager::gameState).
namespace game {

enum class GameState {
    Selecting = 0,
    Loading = 1,
    Waiting = 2,
    Gaming = 3,
    Tips = 4,
    Pausing = 5,
    Lose = 6,
    Win = 7,
    SignIn = 8,
    Share = 9,
    Account = 10,
    AccountStar = 11,
    AccountMapStar = 12,
    Harvest1 = 13,
    TimerPlus = 14,
    Licensing = 15,
    PiggyBankOpen = 16,
    WaitingRward = 17,
};

}  // namespace game
