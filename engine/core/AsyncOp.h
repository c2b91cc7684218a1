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
    void Finish(std::string err = {});

    // The first frame whose services step (3) sees the operation done: the
    // finishing frame when it finished by then, else the next one. A routine
    // awaiting the operation resumes in step 7 of that frame.
    int SeenDoneFrame() const { return seenDoneFrame; }

private:
    bool done = false;
    int seenDoneFrame = 0;
    float progress = 0.f;
    std::string error;
};

}  // namespace eng
