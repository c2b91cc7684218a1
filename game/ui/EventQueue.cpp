#include "game/ui/EventQueue.h"

#include "game/ui/TopCanvas.h"

namespace game {

void EventQueue::AddLast(Action action) { steps.push_back(std::move(action)); }

void EventQueue::AddFirst(Action action) { steps.push_front(std::move(action)); }

void EventQueue::Dequeue() {
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
    if (steps.empty()) return;
    // Out of the list before it runs: a step may queue others.
    Action next = std::move(steps.front());
    steps.pop_front();
    if (next) next();
}

void EventQueue::Clear() { steps.clear(); }

void EventQueue::EventOnBackMain(int win) {
    ++backMainCalls;
    lastBackMainWin = win;
}

}  // namespace game
