#pragma once
// The daily sign-in page.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class SignInPanel : public eng::Behaviour {
public:
    // The doubled sign-in reward; only logs until the panel is built.
    void GetDoubleCollect() { eng::Log::Info("SignInPanel::GetDoubleCollect"); }
};

}  // namespace game
