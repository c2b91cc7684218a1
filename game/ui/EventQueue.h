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
    // Puts a step at the head.
    static void AddFirst(Action action);
    // Releases the input blocker, then removes and runs the first step, when there is one.
    static void Dequeue();
    // Drops every waiting step.
    static void Clear();
    // Steps waiting.
    static int EventCount() { return static_cast<int>(steps.size()); }
    // The after-level popups (win 2 a first win, 1 a replayed win, 0 and -1 losses);
    // for now it only counts the calls.
    static void EventOnBackMain(int win);
    static inline int backMainCalls = 0;
    static inline int lastBackMainWin = 0;

private:
    static inline std::deque<Action> steps;
};

}  // namespace game
