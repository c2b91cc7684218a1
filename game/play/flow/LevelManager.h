#pragma once
// The level controller: the level in play and its board mode.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/board/LevelModel.h"

namespace game {

class StreakBonus;

class LevelManager : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static LevelManager* getinstance();

    eng::Ref<StreakBonus> streakBonus;
    LevelModel levelModel = LevelModel::Normal;
    int currentLevel = 1;  // -1 is the reward level

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<LevelManager> _instance;
};

}  // namespace game
