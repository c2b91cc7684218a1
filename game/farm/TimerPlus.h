#pragma once
// The timer-plus token on a map level button: reaching that level makes the
// harvest due at once, the first one also opening the harvest button.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class TimerPlus : public eng::Behaviour {
public:
    int id = 0;          // its entry in PlayerInfo::isUseTimerPlusList
    int levelIndex = 0;  // the level button it sits on

    // The token's template, inactive under parent: a badge drawn in code until art exists.
    static eng::Ref<eng::GameObject> MakeTemplate(eng::GameObject* parent);

    // The head's hop has ended: the chosen level's token, if any, takes over; true when it did.
    static bool OnHeadArrived();
    // When the chosen level is the token's: state TimerPlus and the token flies to the harvest button.
    void IsTimerPlusActive();
    // The harvest is due at once (its hour moved an hour back, saved) and the token counts as used.
    void HarvestRightNow();
    // A token already used goes away.
    void Start() override;
};

}  // namespace game
