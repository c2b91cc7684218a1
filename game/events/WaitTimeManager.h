#pragma once
// One-shot timers that outlive scene loads: each runs as a routine of the
// host component on the hidden persistent object "WaitTimeManager" and waits
// running game time (it stands still while the game is paused).
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

// The timers' host.
class WaitTimeTask : public eng::Behaviour {
public:
    // A test pair: a timer of `timer` seconds that logs when it fires, and its stop.
    void StartClick(int timer);
    void StopClick();

private:
    eng::RoutineHandle clickTimer;
};

class WaitTimeManager {
public:
    // The host, made with its object on first use.
    static WaitTimeTask* Task();
    static inline eng::Ref<WaitTimeTask> m_Task;

    // Calls `callback` once after `time` seconds of game time; returns the routine's handle.
    static eng::RoutineHandle StartTimer(float time, std::function<void()> callback);
    // Stops the timer of the handle; nothing for an empty or finished one.
    static void StopTimer(eng::RoutineHandle& handle);
};

}  // namespace game
