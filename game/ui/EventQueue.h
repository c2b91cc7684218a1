#pragma once
// The popup queue: steps that open one popup each, run one after another.
// A popup opened by a step calls Dequeue once when it has closed; a step that
// opens nothing calls it itself. The queue lives for the process.
#include <functional>
#include <list>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"

namespace game {

class EventQueue {
public:
    using Action = std::function<void()>;

    // The one queue, made on first use.
    static EventQueue& Instance();

    std::list<Action> m_Actions;  // the head runs next
    // Promotion number to the time it was last picked; in memory only.
    std::map<int, eng::DateTime> lowEvents;

    // Appends a step at the tail.
    static void AddLast(Action action);
    // Puts a step at the head.
    static void AddFirst(Action action);
    // Releases the input blocker, then removes and runs the first step, when there is one.
    static void Dequeue();
    // Drops every waiting step and releases the input blocker.
    static void Clear();
    // Steps waiting.
    static int EventCount() { return static_cast<int>(Instance().m_Actions.size()); }

    // Appends the launch popups that are due; the caller starts the run.
    static void EventOnLaunch();
    // The after-level popups: win 2 a first win, 1 a replayed win, 0 back to
    // the map after a loss, -1 a replay after a loss.
    static void EventOnBackMain(int win);
    static inline int backMainCalls = 0;
    static inline int lastBackMainWin = 0;
    // Promotion i was never picked in this process, or more than 30 minutes ago.
    static bool CheckLowTime(int i);

    // A step for a panel fetched now and held by handle: when it runs, a panel
    // that is none or gone is skipped (one log line) and the queue goes on.
    template <class T>
    static Action PanelStep(eng::Ref<T> panel, std::function<void(T&)> show, const std::string& name) {
        return [panel, show, name] {
            if (T* p = panel.Get()) {
                show(*p);
                return;
            }
            eng::Log::Info("EventQueue: " + name + " is not there, skipped");
            Dequeue();
        };
    }
};

}  // namespace game
