#pragma once
// Driving Http::Poll from tests: frames of fake unscaled time, and polling in
// place until a request lands.
#include <chrono>

#include "engine/net/Http.h"
#include "engine/net/HttpRequest.h"

namespace nettest {

// Polls at a fixed game time until the request is done or 5 s of wall time
// pass; nothing else advances, as in a frame that waits for a sent answer.
inline bool PollUntilDone(eng::HttpRequest& r, double time = 0) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (true) {
        eng::Http::Poll(time);
        if (r.IsDone()) return true;
        if (std::chrono::steady_clock::now() > limit) return false;
        eng::Http::Wait(10);
    }
}

// Frames of fixed unscaled delta; Step runs one frame's poll.
struct Frames {
    explicit Frames(double dt) : dt(dt) { eng::Http::Poll(0); }
    double Time() const { return frame * dt; }
    void Step() {
        ++frame;
        eng::Http::Poll(Time());
    }
    int frame = 0;
    double dt;
};

}  // namespace nettest
