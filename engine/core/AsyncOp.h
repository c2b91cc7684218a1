#pragma once
// An operation that completes in a later frame (scene loads, bundle opens).
#include <string>

#include "engine/core/Event.h"

namespace eng {

class AsyncOp {
public:
    virtual ~AsyncOp() = default;
    bool IsDone() const { return done; }
    float Progress() const { return progress; }
    const std::string& Error() const { return error; }

    // Scene loads hold at 0.9 until this is set.
    bool allowSceneActivation = true;
    Event<> completed;

    void SetProgress(float p) { progress = p; }
    void Finish(std::string err = {}) {
        if (done) return;
        error = std::move(err);
        progress = 1.f;
        done = true;
        completed.Invoke();
    }

private:
    bool done = false;
    float progress = 0.f;
    std::string error;
};

}  // namespace eng
