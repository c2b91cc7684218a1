/*
 * Passes work from any thread to the game thread: ExecuteOnMainThread appends under the lock, and
 * Update takes the oldest action first until the queue is empty or one throws.
 */
#include "game/shop/AdHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shop/AdRunState.h"

namespace game {

void AdHandler::ExecuteOnMainThread(Action action) {
    std::lock_guard lock(executeOnMainThreadQueue.mutex);
    executeOnMainThreadQueue.actions.push_back(std::move(action));
}

void AdHandler::RemoveFromParent() { eng::Destroy(this); }

void AdHandler::Awake() { EnsureAdRunState(); }

void AdHandler::Update() {
    auto& queue = executeOnMainThreadQueue;
    while (true) {
        Action action;
        try {
            // The lock ends with this block, before the action runs, so an action may itself queue
            // another without deadlock.
            std::lock_guard lock(queue.mutex);
            if (queue.actions.empty()) return;
            action = std::move(queue.actions.front());
            queue.actions.pop_front();
        } catch (const std::exception& e) {
            eng::Log::Exception(e, "AdHandler");
        }
        if (!action) continue;
        try {
            // The action has already left the queue, so one that throws is not retried.
            action();
        } catch (const std::exception& e) {
            eng::Log::Exception(e, "AdHandler");
            return;  // the rest run next frame
        }
    }
}

}  // namespace game
