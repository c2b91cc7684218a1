#pragma once
// Lives in the persistent scene for the whole run: writes the preferences
// when the app goes to the background and when it quits.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/save/Prefs.h"

namespace app {

class AppLifecycle : public eng::Behaviour {
public:
    void OnApplicationPause(bool paused) override {
        if (paused) eng::Prefs::Save();
    }
    void OnApplicationQuit() override { eng::Prefs::Save(); }
};

}  // namespace app
