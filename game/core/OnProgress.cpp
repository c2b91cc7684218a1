/*
 * Requests the scene named by GameScenes::second as soon as it starts.
 */
#include "game/core/OnProgress.h"

#include "engine/core/App.h"
#include "game/core/GameScenes.h"

namespace game {

void OnProgress::Start() { eng::SceneManager::LoadScene(GameScenes::second); }

}  // namespace game
