#pragma once
// Board mode of a level (GameSetting::gameModel).
namespace game {

enum class LevelModel {
    Normal = 0,
    Roll = 1,
    RollLock = 2,
    Ladder = 3,
};

}  // namespace game
