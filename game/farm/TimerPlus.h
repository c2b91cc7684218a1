#pragma once
// The timer-plus token on a map level button: entering that level makes the
// harvest due at once. For now it holds its id and level; the farm uses it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class TimerPlus : public eng::Behaviour {
public:
    int id = 0;          // its entry in PlayerInfo::isUseTimerPlusList
    int levelIndex = 0;  // the level button it sits on

    // The token's template, inactive under parent: a badge drawn in code until art exists.
    static eng::Ref<eng::GameObject> MakeTemplate(eng::GameObject* parent);
};

}  // namespace game
