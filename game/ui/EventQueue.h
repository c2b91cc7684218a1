#pragma once
// The popup queue: steps that open one popup each, run one after another.
// A popup opened by a step calls Dequeue once when it has closed.
#include <deque>
#include <functional>

namespace game {

class EventQueue {
public:
    using Action = std::function<void()>;

    // Appends a step at the tail.
    static void AddLast(Action action);
    // Removes and runs the first step, when there is one.
    static void Dequeue();
    // Drops every waiting step.
    static void Clear();
    // Queues the launch popups; none are queued until the popup queue is built.
    static void EventOnLaunch() {}
    // Steps waiting.
    static int EventCount() { return static_cast<int>(steps.size()); }

private:
    static inline std::deque<Action> steps;
};

}  // namespace game
