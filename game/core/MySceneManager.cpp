/*
 * Asks the engine's scene manager for one of two scenes by fixed name.
 */
#if QB_DEBUG_TOOLS
#include "game/core/MySceneManager.h"

#include "engine/core/App.h"

namespace game {

void MySceneManager::Test() { eng::SceneManager::LoadScene("MainScene2"); }

void MySceneManager::Test2() { eng::SceneManager::LoadScene("MainScene"); }

}  // namespace game
#endif
