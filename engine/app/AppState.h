/*
 * Keeps what the Application setters store and the getters read back. It is fetched as a service
 * of the current app, so the values belong to that app rather than to the process.
 */
#pragma once
// Per-app state behind Application and Screen: what the game has set.
#include <map>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/App.h"

namespace eng {

class AppState : public AppService {
public:
    static AppState& Get() { return App::Current().Service<AppState>(); }

    int targetFrameRate = -1;
    Application::UrlOpener urlOpener;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // Every orientation listed here starts out allowed.
    std::map<ScreenOrientation, bool> autorotate{{ScreenOrientation::Portrait, true},
                                                 {ScreenOrientation::PortraitUpsideDown, true},
                                                 {ScreenOrientation::LandscapeLeft, true},
                                                 {ScreenOrientation::LandscapeRight, true}};
};

}  // namespace eng
