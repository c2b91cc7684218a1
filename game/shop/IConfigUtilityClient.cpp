/*
 * Runs a callback or a routine after a delay on a weakly held host, logging each request first.
 * Both entry points look the host up at call time and start a small wrapper routine on it that
 * waits and then does the work.
 */
#include "game/shop/IConfigUtilityClient.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace game {
namespace {
void LogDelay(float delay) {
    std::ostringstream text;
    text << "Delay Run function in " << delay << " second";
    eng::Log::Info(text.str());
}

eng::Routine DelayedAction(IConfigUtilityClient::Action action, float delay) {
    co_await eng::Seconds(delay);
    if (action) action();
}

eng::Routine DelayedRoutine(eng::Behaviour* host, std::shared_ptr<eng::Routine> routine, float delay) {
    co_await eng::Seconds(delay);
    // The routine is moved out of the shared pointer here, so it can start only once.
    auto handle = host->StartRoutine(std::move(*routine));
    co_await handle;
}
}  // namespace

void IConfigUtilityClient::TryInvoke(Action action, float delay, bool directCallIfFailed) {
    LogDelay(delay);
    if (auto* host = hostRef.Get()) {
        host->StartRoutine(DelayedAction(std::move(action), delay));
    } else if (directCallIfFailed && action) {
        action();
    }
}

void IConfigUtilityClient::CallStartRoutine(eng::Routine routine, float delay) {
    LogDelay(delay);
    if (auto* host = hostRef.Get())
        host->StartRoutine(DelayedRoutine(host, std::make_shared<eng::Routine>(std::move(routine)), delay));
}

}  // namespace game
