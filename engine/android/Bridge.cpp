/*
 * Carries Java calls from game code to their C++ implementations. JavaObject, JavaClass and
 * InvokeProxy pass their work to Recorded, which runs it, hands arguments and outcome to the
 * bridge's recorder and lets standard failures out as JavaException. The bridge keeps the class
 * registry behind a mutex, owns the activity, and runs a UI worker that is drained through frame
 * hooks. Construction registers the classes, then makes the activity, then the worker; destruction
 * stops the worker first.
 */
#include "engine/android/Bridge.h"

#include "engine/android/BuiltinClasses.h"
#include "engine/android/JavaClass.h"
#include "engine/app/AppState.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"

namespace eng::android {
namespace {
// Atomic because the UI worker and other threads read it too. It does not own the bridge; a new
// bridge saves the old value and puts it back on destruction, so nested bridges must go in reverse
// order.
std::atomic<Bridge*> current{nullptr};

std::string ThreadName() {
    if (MainThread::IsMainThread()) return "main";
    if (UiThread::IsUiThread()) return "ui";
    return "other";
}

// Runs one bridge call, records it, and turns an implementation's own
// failure into a JavaException the game can catch.
template <class F>
JavaValue Recorded(const char* kind, const std::string& cls, const std::string& member, const JavaArgs& args, F&& f) {
    JavaCall rec{ThreadName(), kind, cls, member, {}, {}, {}};
    // Arguments become text before the call, so an object that the call changes is recorded as it
    // was passed in.
    for (auto& a : args) rec.args.push_back(a.ToString());
    Bridge* bridge = Bridge::Current();
    try {
        JavaValue r = f();
        rec.result = r.ToString();
        // Runs after f returns, so a call made inside f reaches the recorder before the one around
        // it. Without a bridge the call still runs, unrecorded.
        if (bridge) bridge->GetRecorder().AddCall(std::move(rec));
        return r;
    } catch (const JavaException& e) {
        rec.exception = e.what();
        if (bridge) bridge->GetRecorder().AddCall(std::move(rec));
        throw;
    } catch (const std::exception& e) {
        // A standard exception with the text "bad value" reaches the game as "RuntimeException:
        // bad value".
        rec.exception = std::string("RuntimeException: ") + e.what();
        // Copied rather than moved, since the next line still needs rec.exception.
        if (bridge) bridge->GetRecorder().AddCall(rec);
        throw JavaException(rec.exception);
    }
}

std::shared_ptr<const JavaClassImpl> FindClass(const std::string& name) {
    Bridge* b = Bridge::Reach();
    auto impl = b ? b->Find(name) : nullptr;
    if (!impl) throw JavaException("ClassNotFoundException: " + name);
    return impl;
}
}  // namespace

// ---- the bridge -------------------------------------------------------------

Bridge::Bridge() {
    previous = current.exchange(this);
    RegisterBuiltinClasses(*this);
    activity = MakeActivity(*this);
    // The opener captures this bridge, which is why the destructor has to clear it.
    Application::SetUrlOpener([this](const std::string& url) {
        IntentRecord view;
        view.action = "android.intent.action.VIEW";
        view.uri = url;
        RecordIntent(view);
    });
    worker = std::make_unique<UiWorker>();
    // Exact frames for the UI worker: work posted during frame k is stamped
    // with frame k's game time and has run before frame k+1's step 3.
    UiThread::PublishGameTime(App::Current().time.time);
    App::Current().AddHook(FrameStep::Time, 1000, [] { UiThread::PublishGameTime(App::Current().time.time); });
    // Waiting for an empty job is what drains the queue: the jobs posted before it have then run.
    // The main thread is blocked meanwhile, so a runnable must not wait for the main thread.
    App::Current().AddHook(FrameStep::Services, -1000, [this] { worker->RunAndWait([] {}); });
}

Bridge::~Bridge() {
    // Whatever is queued for the UI thread still runs, with the bridge alive.
    worker->Stop();
    // The bridge can outlive the app, so both the app and its state are checked before the opener
    // is cleared.
    if (App::Exists())
        if (auto* state = App::Current().FindService<AppState>()) state->urlOpener = nullptr;
    // Comes after the worker has stopped, so that the last queued jobs still find this bridge
    // through Current() and are recorded in it.
    current.store(previous);
}

Bridge* Bridge::Current() { return current.load(); }

Bridge& Bridge::Start() { return App::Current().Service<Bridge>(); }

Bridge* Bridge::Reach() {
    if (Bridge* b = current.load()) return b;
    if (MainThread::IsMainThread() && App::Exists()) return &Start();
    return nullptr;
}

void Bridge::Register(const std::string& javaName, JavaClassImpl impl) {
    std::lock_guard lock(mutex);
    // Registering a name again swaps the whole entry. Calls already running keep the old
    // implementation through their shared pointer, and since entries are const they can use it
    // without the lock.
    classes[javaName] = std::make_shared<const JavaClassImpl>(std::move(impl));
}

bool Bridge::IsRegistered(const std::string& javaName) const {
    std::lock_guard lock(mutex);
    return classes.count(javaName) > 0;
}

std::shared_ptr<const JavaClassImpl> Bridge::Find(const std::string& javaName) const {
    std::lock_guard lock(mutex);
    auto it = classes.find(javaName);
    return it == classes.end() ? nullptr : it->second;
}

void Bridge::SetIntentUri(const std::string& uri) {
    // Both steps are needed. The setting alone would not arm the intent again when the text is
    // unchanged, and arming alone would be undone by the next getIntent, which compares with the
    // setting.
    Settings::Set("android.intentUri", uri);
    RearmLaunchIntent(activity, uri);
}

namespace {
std::string Describe(const IntentRecord& i) {
    std::string text = "action=" + i.action;
    if (!i.uri.empty()) text += " uri=" + i.uri;
    if (!i.type.empty()) text += " type=" + i.type;
    if (!i.component.empty()) text += " component=" + i.component;
    if (!i.chooserTitle.empty()) text += " chooser=\"" + i.chooserTitle + "\"";
    for (auto& [k, v] : i.extras) text += " " + k + "=\"" + v + "\"";
    // Written in decimal: 0x10000000 appears as flags=268435456, and zero is left out.
    if (i.flags) text += " flags=" + std::to_string(i.flags);
    return text;
}
}  // namespace

void Bridge::RecordIntent(const IntentRecord& intent) {
    recorder.AddIntent(intent);
    Log::Info("Android intent (not started): " + Describe(intent));
}

void Bridge::RecordToast(const ToastRecord& toast) {
    recorder.AddToast(toast);
    Log::Info("Android toast: " + toast.text);
}

// ---- calls --------------------------------------------------------------------

JavaObject JavaObject::NewWith(const std::string& className, JavaArgs args) {
    JavaValue v = Recorded("new", className, "<init>", args, [&]() -> JavaValue {
        auto impl = FindClass(className);
        if (!impl->construct) ThrowNoSuchMethod(className, "<init>", args);
        auto instance = impl->construct(args);
        // A construct function may return null to say that no constructor fits. This is reported
        // like a class without a construct function, such as the player class.
        if (!instance) ThrowNoSuchMethod(className, "<init>", args);
        return JavaObject(std::move(instance));
    });
    return v.As<JavaObject>();
}

JavaValue JavaObject::CallWith(const std::string& method, JavaArgs args) const {
    return Recorded("call", ClassName(), method, args, [&]() -> JavaValue {
        // Checked inside the lambda, so that a call on a null object is recorded with its
        // exception as well.
        if (!instance) throw JavaException("NullPointerException: " + method + "() on a null object");
        return instance->Invoke(method, args);
    });
}

JavaValue JavaObject::GetField(const std::string& field) const {
    return Recorded("get", ClassName(), field, {}, [&]() -> JavaValue {
        if (!instance) throw JavaException("NullPointerException: field " + field + " of a null object");
        return instance->GetField(field);
    });
}

JavaClass::JavaClass(std::string n) : name(std::move(n)) {
    // Looks the class up just to fail early on an unknown name. The result is dropped, and later
    // calls search by name again, so a class registered anew takes effect on existing JavaClass
    // objects.
    Recorded("class", name, "", {}, [&]() -> JavaValue {
        FindClass(name);
        return {};
    });
}

JavaValue JavaClass::CallStaticWith(const std::string& method, JavaArgs args) const {
    return Recorded("static", name, method, args, [&]() -> JavaValue {
        auto impl = FindClass(name);
        auto it = impl->staticMethods.find(method);
        if (it == impl->staticMethods.end()) ThrowNoSuchMethod(name, method, args);
        return it->second(args);
    });
}

JavaValue JavaClass::GetStaticField(const std::string& field) const {
    return Recorded("getStatic", name, field, {}, [&]() -> JavaValue {
        auto impl = FindClass(name);
        auto it = impl->staticFields.find(field);
        if (it == impl->staticFields.end()) throw JavaException("NoSuchFieldError: " + name + "." + field);
        // The field is a function run at the time of reading, so its value can change between
        // reads.
        return it->second();
    });
}

JavaObject JavaClass::AsObject() const { return MakeClassObject(name); }

JavaValue InvokeProxy(const std::shared_ptr<JavaProxy>& proxy, const std::string& method, const JavaArgs& args) {
    return Recorded("proxy", proxy ? proxy->InterfaceName() : "null", method, args, [&]() -> JavaValue {
        if (!proxy) throw JavaException("NullPointerException: " + method + "() on a null proxy");
        return proxy->Invoke(method, args);
    });
}

}  // namespace eng::android
