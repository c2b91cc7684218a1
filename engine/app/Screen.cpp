/*
 * Size, density and safe-area queries read and parse their settings again on each call, so a
 * changed setting shows at the next query. Size or safe-area text that does not parse falls back
 * to a default with a warning. Orientation and the autorotation flags are kept in AppState
 * instead.
 */
#include "engine/app/Screen.h"

#include <cstdio>

#include "engine/app/AppState.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng::Screen {
namespace {
struct Size {
    int w = 1920, h = 1080;
};

Size ScreenSize() {
    std::string v = Settings::Get<std::string>("screen.size", "");
    if (v.empty()) return {};
    int w = 0, h = 0;
    char tail = 0;
    // The trailing %c catches leftover text: "800x600" fills two fields and passes, "800x600px"
    // fills three and is rejected, as is "0x600".
    if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) {
        Log::Warning("Bad screen.size '" + v + "', using 1920x1080");
        return {};
    }
    return {w, h};
}
}  // namespace

int Width() { return ScreenSize().w; }
int Height() { return ScreenSize().h; }
float Dpi() { return Settings::Get<float>("screen.dpi", 320.f); }
float Density() { return Dpi() / 160.f; }

Rect SafeArea() {
    Size s = ScreenSize();
    Rect full{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
    std::string v = Settings::Get<std::string>("screen.safeArea", "");
    if (v.empty()) return full;
    Rect r;
    char tail = 0;
    if (std::sscanf(v.c_str(), "%f,%f,%f,%f%c", &r.x, &r.y, &r.width, &r.height, &tail) != 4) {
        Log::Warning("Bad screen.safeArea '" + v + "', using the whole screen");
        return full;
    }
    return r;
}

ScreenOrientation Orientation() { return AppState::Get().orientation; }

void SetOrientation(ScreenOrientation o) {
    if (o != ScreenOrientation::AutoRotation) AppState::Get().orientation = o;
}

void SetAutorotate(ScreenOrientation o, bool allowed) { AppState::Get().autorotate[o] = allowed; }

bool Autorotate(ScreenOrientation o) {
    auto& m = AppState::Get().autorotate;
    // An orientation without an entry reads as not allowed, and find keeps the query from adding
    // one.
    auto it = m.find(o);
    return it != m.end() && it->second;
}

}  // namespace eng::Screen
