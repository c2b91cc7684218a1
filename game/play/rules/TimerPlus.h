#pragma once
// The harvest-now token that can stand on a map level button. Only the type
// the button holds so far; its timer and tap come with the harvest tokens.
#include "engine/core/Behaviour.h"

namespace game {

class TimerPlus : public eng::Behaviour {};

}  // namespace game
