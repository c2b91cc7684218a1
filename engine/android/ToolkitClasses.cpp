// The toolkit library's classes (org.quillbrook.androidtoolkit.*). Version,
// network and screen answer from the app's facts; the contact, policy and
// share entry points are recorded and logged and do nothing else. The video
// builder (imagetomp4.ImagesToMp4) is absent, so creating it throws.
#include "engine/android/Bridge.h"
#include "engine/android/BuiltinClasses.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng::android {
namespace {
// A namespace-level string built at program start, so RegisterToolkitClasses must not run from
// another file's static initializer, where it might still be unconstructed.
const std::string kPackage = "org.quillbrook.androidtoolkit.";

// Makes a handler that checks the argument count, writes one log line and returns null. The counts
// are copied to a vector because the handler outlives the initializer_list. The class name must
// begin with kPackage, since that many characters are cut off for the log.
JavaInstance::Method Logged(const std::string& cls, const std::string& method, std::initializer_list<size_t> arity) {
    std::vector<size_t> counts(arity);
    return [cls, method, counts](const JavaArgs& a) -> JavaValue {
        if (std::find(counts.begin(), counts.end(), a.size()) == counts.end()) ThrowNoSuchMethod(cls, method, a);
        std::string text = "Toolkit " + cls.substr(kPackage.size()) + "." + method + "(";
        // Starts at 1 to leave the activity out of the text, so a call with the activity alone
        // logs empty parentheses, as in Toolkit ContactModule.doRtpj().
        for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? ", " : "") + PlainText(a[i]);
        Log::Info(text + ")");
        return {};
    };
}

// Every entry point takes the activity first.
JavaInstance::Method WithActivity(const std::string& cls, const std::string& method, std::function<JavaValue()> f) {
    // The activity is counted but neither read nor passed on, so f sees no arguments and a null
    // activity is accepted.
    return [cls, method, f](const JavaArgs& a) -> JavaValue {
        ExpectArity(cls, method, a, {1});
        return f();
    };
}
}  // namespace

void RegisterToolkitClasses(Bridge& bridge) {
    const std::string version = kPackage + "Version";
    JavaClassImpl v;
    v.staticMethods["getVersionCode"] = WithActivity(version, "getVersionCode", [] {
        return JavaValue(static_cast<int32_t>(Application::VersionCode()));
    });
    // Takes no arguments, not even the activity, so it cannot go through WithActivity and checks
    // for a count of 0 itself.
    v.staticMethods["getSystemVersionCode"] = [version](const JavaArgs& a) -> JavaValue {
        ExpectArity(version, "getSystemVersionCode", a, {0});
        return static_cast<int32_t>(SystemInfo::SystemVersionCode());
    };
    bridge.Register(version, std::move(v));

    const std::string network = kPackage + "Network";
    JavaClassImpl n;
    n.staticMethods["isNetworkConnect"] = WithActivity(network, "isNetworkConnect", [] {
        // Any state other than NotReachable counts as connected, whatever kind of network it is.
        return JavaValue(Application::InternetReachability() != NetworkReachability::NotReachable);
    });
    bridge.Register(network, std::move(n));

    const std::string screen = kPackage + "Screen";
    JavaClassImpl s;
    // A fixed answer: the screen size plays no part in it.
    s.staticMethods["isPad"] = WithActivity(screen, "isPad", [] { return JavaValue(false); });
    s.staticMethods["getScreenHeight"] = WithActivity(screen, "getScreenHeight", [] {
        return JavaValue(static_cast<int32_t>(Screen::Height()));
    });
    s.staticMethods["getScreenWidth"] = WithActivity(screen, "getScreenWidth", [] {
        return JavaValue(static_cast<int32_t>(Screen::Width()));
    });
    s.staticMethods["getScreenDensity"] = WithActivity(screen, "getScreenDensity", [] {
        return JavaValue(Screen::Density());
    });
    bridge.Register(screen, std::move(s));

    const std::string launcher = kPackage + "LauncherType";
    JavaClassImpl l;
    // The object is a plain JavaInstance whose behaviour lies wholly in its table. The handler is
    // put there directly because WithActivity already checks the count. The class name is captured
    // by value, since the constructor runs after this function has returned.
    l.construct = [launcher](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        ExpectArity(launcher, "<init>", a, {0});
        auto obj = std::make_shared<JavaInstance>(launcher);
        // Methods are looked up by exact text, so the spelling must stay as callers use it. The
        // setting is read on each call and counts as false when unset.
        obj->methods["LuncherFromNortification"] = WithActivity(launcher, "LuncherFromNortification", [] {
            return JavaValue(Settings::Get<bool>("android.launchedFromNotification", false));
        });
        return obj;
    };
    bridge.Register(launcher, std::move(l));

    const std::string contact = kPackage + "ContactModule";
    JavaClassImpl c;
    // Two or four arguments are accepted, the activity included; three throw NoSuchMethodError.
    c.staticMethods["contact"] = Logged(contact, "contact", {2, 4});
    c.staticMethods["doRtpj"] = Logged(contact, "doRtpj", {1});
    bridge.Register(contact, std::move(c));

    const std::string policy = kPackage + "PolicyActivity";
    JavaClassImpl p;
    p.staticMethods["show"] = Logged(policy, "show", {2});
    bridge.Register(policy, std::move(p));

    const std::string share = kPackage + "share.ShareModule";
    JavaClassImpl sh;
    // shareApp lives on an instance, so callers create the object first, while scanFile below is
    // static and needs none.
    sh.construct = [share](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        ExpectArity(share, "<init>", a, {0});
        auto obj = std::make_shared<JavaInstance>(share);
        obj->methods["shareApp"] = Logged(share, "shareApp", {1});
        return obj;
    };
    sh.staticMethods["scanFile"] = Logged(share, "scanFile", {2});
    bridge.Register(share, std::move(sh));
}

}  // namespace eng::android
