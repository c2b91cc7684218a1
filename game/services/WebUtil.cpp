/*
 * Drives a web request by polling it once per frame inside a routine. Both public operations feed
 * one private routine and differ in who sends the request and which time-out holds.
 */
#include "game/services/WebUtil.h"

#include "engine/core/Time.h"

namespace game::Tools {

namespace {
// Aborts an unfinished request and lets go of it when the routine's frame goes.
struct Release {
    // A reference to the routine's own parameter, so resetting it drops the share the routine
    // holds.
    std::shared_ptr<eng::HttpRequest>& request;
    ~Release() {
        if (request && !request->IsDone()) request->Abort();
        request.reset();
    }
};
}  // namespace

eng::Routine WebUtil::DoServerRequest(std::shared_ptr<eng::HttpRequest> request, std::function<void(bool)> action,
                                      float timeOut) {
    return Run(std::move(request), std::move(action), timeOut, true);
}

eng::Routine WebUtil::DoServerRequest(std::shared_ptr<eng::HttpRequest> download, std::function<void(bool)> action) {
    return Run(std::move(download), std::move(action), 4.f, false);
}

eng::Routine WebUtil::Run(std::shared_ptr<eng::HttpRequest> request, std::function<void(bool)> action, float timeOut,
                          bool send) {
    Release release{request};
    if (!request) {
        if (action) action(false);
        co_return;
    }
    if (send) request->Send();
    float counter = 0;
    bool timedOut = false;
    while (!request->IsDone()) {
        // Checked before the frame's time is added: with a 4 s limit and 0.5 s frames, a sum of
        // 4.0 still waits and 4.5 gives up.
        if (counter > timeOut) {
            timedOut = true;
            break;
        }
        counter += eng::Time::DeltaTime();
        co_await eng::NextFrame();
    }
    const bool ok = !timedOut && request->IsDone() && request->Error().empty();
    auto callback = std::move(action);
    // Runs before release is destroyed, so a timed-out request is aborted only after the callback
    // returns.
    if (callback) callback(ok);
}

}  // namespace game::Tools
