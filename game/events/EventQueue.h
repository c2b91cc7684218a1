#pragma once
// The popup queue: steps that open one popup each, run one after another.
// The launch popups come with the events; this holds the queue the flow uses.
#include <deque>
#include <functional>

namespace game {

class EventQueue {
public:
    static inline std::deque<std::function<void()>> queue;

    static void AddLast(std::function<void()> step) { queue.push_back(std::move(step)); }
    static int Count() { return static_cast<int>(queue.size()); }
    // Runs the front step; it stays counted until it has run.
    static void Dequeue() {
        if (queue.empty()) return;
        auto step = std::move(queue.front());
        queue.pop_front();
        if (step) step();
    }
};

}  // namespace game
