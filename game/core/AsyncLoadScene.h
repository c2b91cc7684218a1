#pragma once
// The loading scene's bar: it loads the main scene in the background with
// its activation held, climbs 0.01 a frame towards the loader's progress
// while that is below 0.9, then 0.02 a frame up to 1, and only then lets the
// main scene become active.
#include <memory>

#include "engine/core/AsyncOp.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class AsyncLoadScene : public eng::Behaviour {
public:
    eng::Ref<eng::Image> progressBar;
    // The text under the bar; it carries a LocalizationText.
    eng::Ref<eng::Text> loading;
    float curProgressValue = 0;      // the value the bar moves towards
    float displayProgressValue = 0;  // the value the bar shows
    std::shared_ptr<eng::AsyncOp> operation;

    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(progressBar);
        v(loading);
    }

private:
    eng::Routine LoadingScene();
    void ShowProgress();
};

}  // namespace game
