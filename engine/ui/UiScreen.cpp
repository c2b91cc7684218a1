/*
 * Reads the screen size setting and parses it again only when its text differs from the last one
 * seen, so an unreadable value is not logged on every call.
 */
#include "engine/ui/UiScreen.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng::ui {

Vector2 ScreenSize() {
    static std::mutex mutex;
    static std::string lastRaw;
    static Vector2 lastSize{1920, 1080};
    std::string raw = Settings::Get<std::string>("screen.size", "1920x1080");
    std::lock_guard lock(mutex);
    if (raw == lastRaw) return lastSize;
    lastRaw = raw;
    int w = 0, h = 0;
    char tail = 0;
    // The extra %c catches trailing text: "1280x720" converts two fields, "1280x720px" three and
    // is refused.
    if (std::sscanf(raw.c_str(), "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0) {
        lastSize = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        Log::Warning("screen.size '" + raw + "' is not WxH; using 1920x1080");
        lastSize = {1920, 1080};
    }
    return lastSize;
}

}  // namespace eng::ui
