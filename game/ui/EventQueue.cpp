#include "game/ui/EventQueue.h"

namespace game {

void EventQueue::AddLast(Action action) { steps.push_back(std::move(action)); }

void EventQueue::Dequeue() {
    if (steps.empty()) return;
    Action next = std::move(steps.front());
    steps.pop_front();
    if (next) next();
}

void EventQueue::Clear() { steps.clear(); }

}  // namespace game
