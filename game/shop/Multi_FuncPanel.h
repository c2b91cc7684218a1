#pragma once
// The free-coins hub.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

class Multi_FuncPanel : public eng::Behaviour {
public:
    // The free-coins video reward; only logs until the panel is built.
    void WatchAward() { eng::Log::Info("Multi_FuncPanel::WatchAward"); }
    eng::Ref<eng::GameObject> bg;        // the panel's background, scaled on 3:4 screens
    eng::Ref<eng::GameObject> shareBtn;  // moved right on tall screens
    void VisitRefs(eng::RefVisitor& v) override {
        v(bg);
        v(shareBtn);
    }
};

}  // namespace game
