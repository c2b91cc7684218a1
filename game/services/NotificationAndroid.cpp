/*
 * Reaches the system notification service through the Java bridge to cancel one notification or
 * all of them. Each public method hands its call to WithService, which looks the service up anew,
 * so no Java handle is kept between calls. Standard exceptions end in the helpers, and the caller
 * is not told of a failure.
 */
#include "game/services/NotificationAndroid.h"

#include <exception>

#include "engine/android/JavaClass.h"
#include "engine/core/Log.h"

namespace game {

namespace {

using eng::android::JavaClass;
using eng::android::JavaObject;

// The activity's notification service, or a null handle when it offers none.
JavaObject Service() {
    try {
        auto activity = JavaClass(eng::android::PlayerClass).GetStatic<JavaObject>("currentActivity");
        return activity.Call<JavaObject>("getSystemService", std::string("notification"));
    } catch (const std::exception&) {
        // A lookup that throws becomes a null handle, so WithService handles it like a service
        // that is absent.
        return {};
    }
}

template <class F>
void WithService(F&& call) {
    JavaObject service = Service();
    if (!service) {
        eng::Log::Info("notifyManager not get");
        return;
    }
    try {
        call(service);
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("Notification cancel failed: ") + e.what());
    }
}

}  // namespace

void NotificationAndroid::Cancel(int id) {
    WithService([&](const JavaObject& s) { s.Call("cancel", static_cast<int32_t>(id)); });
}

void NotificationAndroid::Cancel(const std::string& tag, int id) {
    WithService([&](const JavaObject& s) { s.Call("cancel", tag, static_cast<int32_t>(id)); });
}

void NotificationAndroid::CancelAll() {
    WithService([](const JavaObject& s) { s.Call("cancelAll"); });
}

}  // namespace game
