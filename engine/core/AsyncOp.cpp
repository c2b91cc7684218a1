#include "engine/core/AsyncOp.h"

#include "engine/core/App.h"

namespace eng {

void AsyncOp::Finish(std::string err) {
    if (done) return;
    error = std::move(err);
    progress = 1.f;
    done = true;
    if (App::Exists()) {
        App& app = App::Current();
        bool seenNow = app.InFrame() && app.CurrentStep() <= FrameStep::Services;
        seenDoneFrame = app.time.frameCount + (seenNow ? 0 : 1);
    }
    completed.Invoke();
}

}  // namespace eng
