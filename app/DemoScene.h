#pragma once
// The engine demo shown until the game's scenes exist: a fan of cards from the
// procedural provider in the world, one bobbing on a tween, a stock pile, and
// an overlay with a title, a line of facts and a Deal button that deals a new
// hand. Escape quits.
#include <string>

namespace app {

inline const std::string kDemoScene = "EngineDemo";
// Registers the scene with the current app.
void RegisterDemoScene(const std::string& rendererName, const std::string& audioName);

}  // namespace app
