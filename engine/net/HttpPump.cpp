/*
 * Keeps a frame hook for the service's lifetime, removing it only while an app still exists.
 */
#include "engine/net/HttpPump.h"

#include "engine/core/Time.h"
#include "engine/net/Http.h"

namespace eng {

HttpPump::HttpPump() {
    hook = App::Current().AddHook(FrameStep::Services, 0, [] { Http::Poll(Time::UnscaledTime()); });
}

HttpPump::~HttpPump() {
    if (App::Exists()) App::Current().RemoveHook(hook);
}

}  // namespace eng
