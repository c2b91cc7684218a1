#pragma once
// The level controller: the level in play and its board mode.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/board/LevelModel.h"
#include "game/play/board/PushConfigTest.h"

namespace game {

class StreakBonus;

class LevelManager : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static LevelManager* getinstance();

    eng::Ref<StreakBonus> streakBonus;
    LevelModel levelModel = LevelModel::Normal;
    int currentLevel = 1;  // -1 is the reward level

    // Builds the board of a parsed map or challenge level, or of a fertile-field level.
    void LoadLevel(const PushConfigTest& document, bool isChallenge, bool isFixedLevel);
    void LoadFF_Level(const PushConfigTest& document);

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<LevelManager> _instance;
};

}  // namespace game
