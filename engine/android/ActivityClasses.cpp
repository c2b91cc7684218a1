// The player class and its activity: files folder, launch intent, UI thread,
// started intents, package name.
#include "engine/android/Bridge.h"
#include "engine/android/BuiltinClasses.h"
#include "engine/android/JavaClass.h"
#include "engine/android/ViewClasses.h"
#include "engine/app/Application.h"
#include "engine/core/Guard.h"
#include "engine/core/Settings.h"

namespace eng::android {
namespace {
// Implements the activity object that game code reaches through the static field currentActivity
// of the player class. Its Java methods are lambdas that work on the instance itself, on the
// application's folders or on the bridge. An intent passed to startActivity ends as a record in
// the bridge, and a runnable goes to the bridge's UI worker. The activity holds one launch intent,
// whose data getIntent brings in line with the setting before handing it out.
constexpr const char* kActivity = "eng.android.PlayerActivity";

class ActivityInstance : public JavaInstance {
public:
    explicit ActivityInstance(Bridge& bridge)
        : JavaInstance(kActivity), launch(std::make_shared<IntentInstance>()), contentView(MakeContentView()) {
        launch->action = "android.intent.action.MAIN";
        // The lambdas belong to this instance, so a raw pointer is enough; a shared one would form
        // a cycle and the activity would not be freed.
        auto self = this;
        Bridge* b = &bridge;
        Def("getFilesDir", {0}, [](const JavaArgs&) -> JavaValue {
            return JavaObject(std::make_shared<FileInstance>(Application::FilesPath()));
        });
        Def("getCacheDir", {0}, [](const JavaArgs&) -> JavaValue {
            return JavaObject(std::make_shared<FileInstance>(Application::TemporaryCachePath()));
        });
        Def("getPackageName", {0}, [](const JavaArgs&) -> JavaValue { return Application::Identifier(); });
        Def("getApplicationContext", {0}, [self](const JavaArgs&) -> JavaValue { return self->Self(); });
        // Hands out the same intent object on repeated calls, so a setData(null) by the game is
        // still in effect at the next getIntent.
        Def("getIntent", {0}, [self](const JavaArgs&) -> JavaValue {
            self->Refresh();
            return JavaObject(self->launch);
        });
        // Only the content view is known by id; any other id finds nothing.
        Def("findViewById", {1}, [self](const JavaArgs& a) -> JavaValue {
            return a[0].As<int32_t>() == kContentViewId ? self->contentView : JavaObject();
        });
        // Arity and null are checked on the calling thread, so those errors reach the caller; a
        // failure inside run happens later, under the guard. The posted job holds its own
        // reference to the proxy, which keeps it alive until it has run.
        methods["runOnUiThread"] = [b](const JavaArgs& a) -> JavaValue {
            ExpectArity(kActivity, "runOnUiThread", a, {1});
            auto runnable = a[0].As<std::shared_ptr<JavaProxy>>();
            if (!runnable) throw JavaException("NullPointerException: runOnUiThread(null)");
            b->Worker().Post([runnable] {
                Guard::Run("UI thread", runnable->InterfaceName() + ".run",
                           [&] { InvokeProxy(runnable, "run", {}); });
            });
            return {};
        };
        // The record is built here as a copy, so changes the game makes to the intent afterwards
        // do not alter it.
        methods["startActivity"] = [b](const JavaArgs& a) -> JavaValue {
            ExpectArity(kActivity, "startActivity", a, {1});
            auto* intent = a[0].As<JavaObject>().As<IntentInstance>();
            if (!intent) throw JavaException("NullPointerException: startActivity(null)");
            b->RecordIntent(intent->ToRecord());
            return {};
        };
    }

    // The launch intent's data follows the setting: a new text arms it again,
    // while the one already read and cleared stays cleared.
    void Refresh() {
        std::string uri = Settings::Get<std::string>("android.intentUri", "");
        if (uri != seenUri) Rearm(uri);
    }
    void Rearm(const std::string& uri) {
        // Without this, the next Refresh would take the same text for a new one and bring back
        // data the game has cleared.
        seenUri = uri;
        launch->data = uri.empty() ? JavaObject() : MakeUri(uri);
    }

private:
    std::shared_ptr<IntentInstance> launch;
    JavaObject contentView;
    std::string seenUri;
};
}  // namespace

JavaObject MakeActivity(Bridge& bridge) {
    auto activity = std::make_shared<ActivityInstance>(bridge);
    activity->Refresh();
    return JavaObject(activity);
}

void RearmLaunchIntent(const JavaObject& activity, const std::string& uri) {
    if (auto* a = activity.As<ActivityInstance>()) a->Rearm(uri);
}

void RegisterBuiltinClasses(Bridge& bridge) {
    JavaClassImpl player;
    // Reads the activity at access time, because the bridge registers its classes before it
    // creates the activity.
    player.staticFields["currentActivity"] = [b = &bridge]() -> JavaValue { return b->Activity(); };
    bridge.Register(PlayerClass, std::move(player));
    RegisterIntentClasses(bridge);
    RegisterSystemClasses(bridge);
    RegisterToolkitClasses(bridge);
    RegisterViewClasses(bridge);
}

}  // namespace eng::android
