#include "game/play/flow/LevelManager.h"

#include "engine/core/GameObject.h"
#include "game/play/rules/StreakBonus.h"

namespace game {

eng::Ref<LevelManager> LevelManager::_instance;

LevelManager* LevelManager::getinstance() {
    if (!_instance) _instance = eng::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    return _instance.Get();
}

void LevelManager::Awake() { _instance = this; }

void LevelManager::OnDestroy() {
    if (_instance == this) _instance.Reset();
}

void LevelManager::LoadLevel(const PushConfigTest& /*document*/, bool /*isChallenge*/, bool /*isFixedLevel*/) {}

void LevelManager::LoadFF_Level(const PushConfigTest& /*document*/) {}

}  // namespace game
