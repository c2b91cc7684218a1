#pragma once
// Runs a prepared web request to its end in a per-frame routine and reports
// success or failure to a callback, with its own time-out.
#include <functional>
#include <memory>

#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"

namespace game::Tools {

class WebUtil {
public:
    // A default time-out; the operations take their own.
    static inline float timeOut = 10.f;

    // Sends the request, waits at most timeOut seconds (summed frame time)
    // and calls action once: true when it completed without an error. The
    // request is released on every path, also when action throws.
    static eng::Routine DoServerRequest(std::shared_ptr<eng::HttpRequest> request, std::function<void(bool)> action,
                                        float timeOut);
    // The same for a request its caller already sent, with a fixed 4 s time-out.
    static eng::Routine DoServerRequest(std::shared_ptr<eng::HttpRequest> download, std::function<void(bool)> action);

private:
    static eng::Routine Run(std::shared_ptr<eng::HttpRequest> request, std::function<void(bool)> action,
                            float timeOut, bool send);
};

}  // namespace game::Tools
