#pragma once
// The game's three scenes: the first scene, which goes straight on to the
// loading scene "second", whose bar follows the load of "mainScene".
#include <string>

namespace game::GameScenes {

inline const std::string first = "first";
inline const std::string second = "second";
inline const std::string mainScene = "mainScene";

// Registers the scenes with the current app; from then on the log names
// every scene as it becomes active ("scene active: mainScene").
void Register();

}  // namespace game::GameScenes
