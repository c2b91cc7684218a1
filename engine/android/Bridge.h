#pragma once
// The app's Android bridge: the registry of Java classes implemented in C++,
// the record of calls, intents and toasts, the activity, and the UI thread.
// It lives as long as the app and goes after the app's teardown, so the UI
// worker finishes its queue after every OnDestroy has returned.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/android/JavaInstance.h"
#include "engine/android/JavaValue.h"
#include "engine/android/Recorder.h"
#include "engine/android/UiThread.h"
#include "engine/core/App.h"

namespace eng::android {

class Bridge : public AppService {
public:
    Bridge();
    ~Bridge() override;

    // The running bridge, or null. Usable from any thread.
    static Bridge* Current();
    // The current app's bridge, started when missing (main thread).
    static Bridge& Start();
    // Current(), or Start() when on the main thread of a running app; null otherwise.
    static Bridge* Reach();

    Recorder& GetRecorder() { return recorder; }
    UiWorker& Worker() { return *worker; }
    bool HasWorker() const { return worker != nullptr; }

    void Register(const std::string& javaName, JavaClassImpl impl);
    bool IsRegistered(const std::string& javaName) const;
    std::shared_ptr<const JavaClassImpl> Find(const std::string& javaName) const;

    // The activity behind eng.android.Player.currentActivity.
    JavaObject Activity() const { return activity; }
    // Sets the launch intent's data (the setting "android.intentUri") and
    // re-arms it even when the text is unchanged; "" leaves no data.
    void SetIntentUri(const std::string& uri);

    void RecordIntent(const IntentRecord& intent);
    void RecordToast(const ToastRecord& toast);

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<const JavaClassImpl>> classes;
    Recorder recorder;
    JavaObject activity;
    Bridge* previous = nullptr;
    std::unique_ptr<UiWorker> worker;  // last: stops first
};

// Starts the bridge for the current app; the live app calls it at start.
inline void Start() { Bridge::Start(); }

}  // namespace eng::android
