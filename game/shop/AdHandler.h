#pragma once
// Runs actions on the game thread that other threads (the ad library's
// listeners) queue. The queue is shared by every AdHandler and lives for the
// run; each frame an AdHandler drains it, never running an action under the lock.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Behaviour.h"

namespace game {

class AdHandler : public eng::Behaviour {
public:
    using Action = std::function<void()>;
    struct Queue {
        std::mutex mutex;
        std::deque<Action> actions;
    };
    static inline Queue executeOnMainThreadQueue;

    // Any thread: the lock is held only to append.
    static void ExecuteOnMainThread(Action action);
    // Destroys this component; queued actions wait for another AdHandler.
    void RemoveFromParent();

    void Awake() override;
    void Update() override;
};

}  // namespace game
