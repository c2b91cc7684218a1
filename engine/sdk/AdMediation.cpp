/*
 * Answers the game's calls to the ad library's Java classes from a script, with no network behind
 * them. RegisterClasses puts the classes on the bridge; their methods forward to Load, Show and
 * the setters, which read the script and the loaded flags under one mutex and queue the answers as
 * timed events. The frame hook raises the due events, which reach the listeners through FireProxy,
 * where each callback is recorded first. The mutex is not recursive, so it is released before a
 * listener runs or another locking method is called.
 */
#include "engine/sdk/AdMediation.h"

#include <algorithm>

#include "engine/android/Bridge.h"
#include "engine/android/JavaInstance.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace eng::sdk {
namespace {
using android::JavaArgs;
using android::JavaInstance;
using android::JavaObject;
using android::JavaProxy;
using android::JavaValue;

const std::string kAdManager = "com.utility.ad.AdManager";

class AdMediationService : public AppService {
public:
    AdMediationService() : lib(std::make_shared<AdMediation>()) {
        AdMediation::RegisterClasses(android::Bridge::Start(), lib);
        App::Current().AddHook(FrameStep::Services, 0, [l = lib.get()] { l->RaiseDue(Time::TimeAsDouble()); });
    }
    // Stops the thread here instead of waiting for the last shared_ptr, because a Java call still
    // in progress can hold a locked one a little longer.
    ~AdMediationService() override { lib->Shutdown(); }
    std::shared_ptr<AdMediation> lib;
};

// A missing argument becomes a null proxy, which Load takes as "keep the listener already set".
std::shared_ptr<JavaProxy> ProxyArg(const JavaArgs& a, size_t i) {
    return i < a.size() ? a[i].As<std::shared_ptr<JavaProxy>>() : nullptr;
}

// An ad object the library hands out (interstitial, banner view, native, app-open).
std::shared_ptr<JavaInstance> MakeAdObject(const std::shared_ptr<AdMediation>& lib, AdKind kind,
                                           const std::string& className) {
    auto obj = std::make_shared<JavaInstance>(className);
    // The finished object is stored in adObjects, so a strong pointer inside its methods would
    // make a cycle and neither side would ever be freed.
    std::weak_ptr<AdMediation> weak = lib;
    auto with = [weak](auto f) {
        return [weak, f](const JavaArgs& a) -> JavaValue {
            auto l = weak.lock();
            return l ? f(*l, a) : JavaValue();
        };
    };
    obj->Def("load", {1}, with([kind](AdMediation& l, const JavaArgs& a) {
                 l.Load(kind, ProxyArg(a, 0));
                 return JavaValue();
             }));
    // The scripted exception is looked up under the kind's short name, so "inter.isLoaded" in
    // throwingCalls breaks this call for interstitials only. It is thrown before the state is
    // read.
    obj->Def("isLoaded", {0}, with([kind](AdMediation& l, const JavaArgs&) {
                 l.MaybeThrow(std::string(AdKindName(kind)) + ".isLoaded");
                 return JavaValue(l.IsLoaded(kind));
             }));
    // Position and visibility calls are accepted with the right argument count and then ignored,
    // as nothing is drawn here.
    if (kind == AdKind::Banner) {
        obj->Def("setPosition", {1}, [](const JavaArgs&) { return JavaValue(); });
        obj->Def("setVisibility", {1, 2}, [](const JavaArgs&) { return JavaValue(); });
        obj->Def("getSuggestHeight", {0},
                 with([](AdMediation& l, const JavaArgs&) { return JavaValue(static_cast<int32_t>(l.Script().bannerHeight)); }));
        // Goes into the lifecycle list only: a loaded banner stays loaded and its listener stays
        // set, unlike after "onDestroy".
        obj->Def("destroy", {0}, with([](AdMediation& l, const JavaArgs&) {
                     l.NoteLifecycle("banner destroy");
                     return JavaValue();
                 }));
    }
    if (kind == AdKind::Native)
        obj->Def("getFirstValidAd", {0}, with([](AdMediation& l, const JavaArgs&) { return JavaValue(l.ValidNativeAd()); }));
    return obj;
}
}  // namespace

// These names are more than log text: they label the callback records and form the first half of
// the "kind.isLoaded" entries in throwingCalls, so renaming one changes what scripts match.
const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Reward: return "reward";
        case AdKind::Interstitial: return "inter";
        case AdKind::Banner: return "banner";
        case AdKind::Native: return "native";
        case AdKind::OpenAd: return "open";
    }
    return "?";
}

AdMediation& AdMediation::Get() { return *App::Current().Service<AdMediationService>().lib; }

// The setting is read once, here; later changes of mode go through SetMode or SetScript. Any value
// other than "scripted" leaves the mode off.
AdMediation::AdMediation() { script.scripted = Settings::Get<std::string>("ads.mode", "none") == "scripted"; }
AdMediation::~AdMediation() = default;

// Replaces the whole script, including the mode and the queue of watched answers, so a script
// built from defaults switches the mode off. Loaded flags and fill counts carry over.
void AdMediation::SetScript(AdScript s) {
    std::lock_guard lock(mutex);
    script = std::move(s);
}
AdScript AdMediation::Script() const {
    std::lock_guard lock(mutex);
    return script;
}
void AdMediation::SetMode(bool scripted) {
    std::lock_guard lock(mutex);
    script.scripted = scripted;
}
void AdMediation::SetKind(AdKind kind, AdKindScript s) {
    std::lock_guard lock(mutex);
    script.kinds[kind] = s;
}
void AdMediation::QueueWatched(bool watched) {
    std::lock_guard lock(mutex);
    script.nextWatched.push_back(watched);
}

// Takes no lock itself: the caller must hold the mutex, as Load and Show do. It uses find so that
// asking for an unlisted kind adds no entry.
AdKindScript AdMediation::KindScript(AdKind kind) const {
    auto it = script.kinds.find(kind);
    return it == script.kinds.end() ? AdKindScript{} : it->second;
}

bool AdMediation::IsLoaded(AdKind kind, bool standalone) const {
    std::lock_guard lock(mutex);
    auto it = loaded.find(kind);
    return script.scripted && (created || standalone) && it != loaded.end() && it->second;
}
bool AdMediation::Created() const {
    std::lock_guard lock(mutex);
    return created;
}

std::vector<AdCallbackRecord> AdMediation::Callbacks() const {
    std::lock_guard lock(mutex);
    return callbacks;
}
std::vector<std::string> AdMediation::Lifecycle() const {
    std::lock_guard lock(mutex);
    return lifecycle;
}
std::string AdMediation::LocalConfig() const {
    std::lock_guard lock(mutex);
    return localConfig;
}
// "onCreate" and "onDestroy" change state, while other words are just recorded. What "onDestroy"
// leaves in place matters too: the ad objects, the callback history and the fill counts, so a kind
// that has used up its fillCount stays empty in the next start.
void AdMediation::NoteLifecycle(const std::string& what) {
    {
        std::lock_guard lock(mutex);
        lifecycle.push_back(what);
        if (what == "onCreate") created = true;
        if (what != "onDestroy") return;
        // That start's listeners hear nothing more; the next start sets its own.
        created = false;
        listeners.clear();
        configListener.reset();
        mediationListener.reset();
        loaded.clear();
    }
    // Drops answers still waiting from the ended start, so a load requested before "onDestroy"
    // cannot mark an ad as loaded afterwards.
    thread.Events().Clear();
}

// The decision is made under the lock and the throw happens after it. Names must match exactly,
// and "AdManager.onCreate" can also be made to fail through its own flag.
void AdMediation::MaybeThrow(const std::string& call) const {
    bool throws;
    {
        std::lock_guard lock(mutex);
        throws = std::find(script.throwingCalls.begin(), script.throwingCalls.end(), call) != script.throwingCalls.end() ||
                 (call == "AdManager.onCreate" && script.onCreateThrows);
    }
    if (throws) throw android::JavaException("java.lang.IllegalStateException: " + call + " failed");
}
// Appends to the lifecycle directly, because calling NoteLifecycle while holding the mutex would
// lock it twice.
void AdMediation::NoteConfig(const std::string& config) {
    std::lock_guard lock(mutex);
    localConfig = config;
    lifecycle.push_back("initialize");
}

// A null listener replaces the earlier one here, whereas Load ignores a null.
void AdMediation::SetListener(AdKind kind, std::shared_ptr<JavaProxy> listener) {
    std::lock_guard lock(mutex);
    listeners[kind] = std::move(listener);
}
void AdMediation::SetConfigListener(std::shared_ptr<JavaProxy> listener) {
    std::lock_guard lock(mutex);
    configListener = std::move(listener);
}

// The event looks the listener up when it is raised, so one set in the meantime gets the call.
// With the default delay of 0.5, a listener set at 10.0 is called at 10.5.
void AdMediation::SetMediationListener(std::shared_ptr<JavaProxy> listener) {
    double delay;
    {
        std::lock_guard lock(mutex);
        mediationListener = std::move(listener);
        delay = script.mediationDelay;
    }
    if (delay >= 0) thread.Events().At(Now() + delay, [this] { RaiseMediationInitialized(); });
}

// Returns the scripted answer even when the delay is negative, in which case the caller hears
// "due" but no callback follows. The flag is not reset, so each further call queues another
// callback.
bool AdMediation::CheckConfigUpdate() {
    bool due;
    double delay;
    {
        std::lock_guard lock(mutex);
        due = script.configUpdateDue;
        delay = script.configUpdateDelay;
    }
    if (due && delay >= 0) thread.Events().At(Now() + delay, [this] { RaiseConfigCenterUpdated(); });
    return due;
}

// Keeps one object per kind, so callbacks of that kind pass the same handle until a getter or
// constructor in RegisterClasses replaces it.
JavaObject AdMediation::AdObject(AdKind kind) {
    std::lock_guard lock(mutex);
    auto& obj = adObjects[kind];
    if (!obj) {
        // The rewarded video has no object of its own on the game's side; its
        // callbacks still pass one, as the library does.
        obj = JavaObject(std::make_shared<JavaInstance>(kind == AdKind::Reward ? "com.utility.ad.rewarded.RewardedAd"
                                                                               : "com.utility.ad.Ad"));
    }
    return obj;
}

JavaObject AdMediation::ValidNativeAd() {
    // Returns an empty object when no native ad is ready; IsLoaded has released the mutex by the
    // time the ad is built.
    if (!IsLoaded(AdKind::Native)) return {};
    auto ad = std::make_shared<JavaInstance>("com.utility.ad.nativead.UniNativeAd");
    ad->Def("reload", {0}, [this](const JavaArgs&) {
        std::shared_ptr<JavaProxy> l;
        {
            std::lock_guard lock(mutex);
            l = listeners[AdKind::Native];
        }
        // Load takes the mutex itself, so the listener is copied in its own block first. If the
        // native ad is still loaded, Load answers "onSuccess" without using up a fill.
        Load(AdKind::Native, l);
        return JavaValue();
    });
    return JavaObject(ad);
}

// Decides the outcome at the time of the request and queues it, so the listener is not called from
// inside this method. A script changed later does not alter an answer already queued.
void AdMediation::Load(AdKind kind, std::shared_ptr<JavaProxy> listener, bool standalone) {
    double now = Now();
    AdKindScript ks;
    bool scripted, already, started;
    {
        std::lock_guard lock(mutex);
        // A null keeps the previous listener, which the reload after a show and the stand-alone
        // bridge's fetchAd depend on.
        if (listener) listeners[kind] = listener;
        ks = KindScript(kind);
        scripted = script.scripted;
        already = loaded[kind];
        started = created || standalone;
    }
    if (!scripted || !started) {
        if (scripted) Log::Info(std::string("Ad stand-in: load ") + AdKindName(kind) + " before onCreate fails");
        // The failure skips loadDelay and is due at the current game time, but it still goes
        // through the queue and so arrives on the library thread.
        thread.Events().At(now, [this, kind] { Fire(kind, "onFailure"); });
        return;
    }
    if (already) {
        thread.Events().At(now, [this, kind] { Fire(kind, "onSuccess"); });
        return;
    }
    bool fails = ks.loadFails;
    // A fill is reserved when the load is requested, not when it is answered. With fillCount 2,
    // filled goes 0 to 1 to 2 and the third load fails because 2 >= 2; loads failed by loadFails
    // do not count.
    if (!fails && ks.fillCount >= 0) {
        std::lock_guard lock(mutex);
        fails = filled[kind] >= ks.fillCount;
        if (!fails) ++filled[kind];
    }
    thread.Events().At(now + ks.loadDelay, [this, kind, fails] {
        {
            // The flag is set before the callback so that a listener asking isLoaded from
            // "onSuccess" gets true, and the lock ends before Fire, which takes it again.
            std::lock_guard lock(mutex);
            loaded[kind] = !fails;
        }
        Fire(kind, fails ? "onFailure" : "onSuccess");
    });
}

// The return value tells at once whether the ad is shown; the callbacks come later as events.
// Checking and clearing the loaded flag under one lock keeps two callers from showing the same ad.
bool AdMediation::Show(AdKind kind, bool standalone) {
    double now = Now();
    AdKindScript ks;
    bool watched;
    {
        std::lock_guard lock(mutex);
        if (!script.scripted || !(created || standalone) || !loaded[kind]) {
            Log::Info(std::string("Ad stand-in: show ") + AdKindName(kind) + ": nothing loaded");
            return false;
        }
        ks = KindScript(kind);
        // Returns before the loaded flag is cleared, so an ad that refuses to show stays ready for
        // another try.
        if (ks.showFails) {
            Log::Info(std::string("Ad stand-in: show ") + AdKindName(kind) + ": not shown");
            return false;
        }
        loaded[kind] = false;
        watched = ks.watched;
        // Only a rewarded video that is really shown takes an entry. With false and true queued,
        // the first is closed early, the second is watched, and the third falls back to the kind's
        // own setting.
        if (kind == AdKind::Reward && !script.nextWatched.empty()) {
            watched = script.nextWatched.front();
            script.nextWatched.pop_front();
        }
    }
    Log::Info(std::string("Ad stand-in: show ") + AdKindName(kind) +
              (kind == AdKind::Reward ? (watched ? ": watched" : ": closed early") : ": shown"));
    thread.Events().At(now, [this, kind] { Fire(kind, "onShow"); });
    // The library keeps an ad loaded: the next one is requested once this one
    // closed (at once for one that never closes), with the listener of the last load.
    auto reload = [this, kind, standalone] { Load(kind, nullptr, standalone); };
    // A negative duration queues neither a dismissal nor a reward, so the next load, if wanted, is
    // due together with "onShow".
    if (ks.showSeconds < 0) {
        if (ks.reloadAfterShow) thread.Events().At(now, reload);
        return true;  // never closed
    }
    // For a watched video shown at 10.0 with showSeconds 2, the reward and the dismissal are both
    // due at 12.0, the reward queued first; with rewardAfterDismiss the reward is due at 12.25.
    bool reward = kind == AdKind::Reward && watched;
    if (reward && !ks.rewardAfterDismiss)
        thread.Events().At(now + ks.showSeconds, [this, kind] { Fire(kind, "onFinishWithReward"); });
    thread.Events().At(now + ks.showSeconds, [this, kind] { Fire(kind, "onDismiss"); });
    // A late reward comes a quarter second after the dismissal, once the game has handled it.
    if (reward && ks.rewardAfterDismiss)
        thread.Events().At(now + ks.showSeconds + 0.25, [this, kind] { Fire(kind, "onFinishWithReward"); });
    // Queued after the dismissal for the same time; loadDelay counts from when this event runs,
    // not from the show.
    if (ks.reloadAfterShow) thread.Events().At(now + ks.showSeconds, reload);
    return true;
}

// Only calls the listener: raising "onSuccess" by hand does not mark the ad as loaded, and raising
// "onDismiss" starts no reload.
bool AdMediation::Raise(AdKind kind, const std::string& method) { return Fire(kind, method); }

bool AdMediation::RaiseConfigCenterUpdated() {
    std::shared_ptr<JavaProxy> l;
    {
        std::lock_guard lock(mutex);
        l = configListener;
    }
    return FireProxy("config", l, "onConfigCenterUpdated", {});
}

bool AdMediation::RaiseMediationInitialized() {
    std::shared_ptr<JavaProxy> l;
    {
        std::lock_guard lock(mutex);
        l = mediationListener;
    }
    return FireProxy("mediation", l, "onMediationInitialized", {});
}

// Builds the arguments each callback expects: the ad alone by default, the ad with source and id
// for "onShow" except on native ads, and the ad with an error text for a native "onFailure".
bool AdMediation::Fire(AdKind kind, const std::string& method) {
    std::shared_ptr<JavaProxy> l;
    std::string source, id;
    {
        std::lock_guard lock(mutex);
        l = listeners[kind];
        source = script.source;
        id = script.adId;
    }
    // AdObject locks the mutex, so it has to come after the block above.
    JavaObject ad = AdObject(kind);
    JavaArgs args{ad};
    if (method == "onShow" && kind != AdKind::Native) args = {ad, source, id};
    if (method == "onFailure" && kind == AdKind::Native) args = {ad, std::string("no fill")};
    return FireProxy(AdKindName(kind), l, method, args);
}

// Records the callback even when there is no listener, so the history also shows answers nobody
// heard; the result is false in that case.
bool AdMediation::FireProxy(const std::string& ad, std::shared_ptr<JavaProxy> proxy, const std::string& method,
                            const JavaArgs& args) {
    {
        std::lock_guard lock(mutex);
        callbacks.push_back({ad, method, Now(), thread.IsLibraryThread() ? "library" : "other"});
    }
    if (!proxy) return false;
    // A Java exception from the listener is logged and goes no further, and the result is still
    // true because the listener was reached. Other exception types pass through.
    try {
        android::InvokeProxy(proxy, method, args);
    } catch (const android::JavaException& e) {
        Log::Error(std::string("Ad library: listener ") + ad + "." + method + " threw: " + e.what());
    }
    return true;
}

void AdMediation::RegisterClasses(android::Bridge& bridge, const std::shared_ptr<AdMediation>& self) {
    std::weak_ptr<AdMediation> weak = self;
    auto with = [weak](auto f) {
        return [weak, f](const JavaArgs& a) -> JavaValue {
            auto l = weak.lock();
            return l ? f(*l, a) : JavaValue();
        };
    };
    auto noop = [](const JavaArgs&) { return JavaValue(); };
    auto arity = [](const std::string& cls, const std::string& m, std::initializer_list<size_t> n, auto f) {
        // The counts are copied because an initializer_list does not own its elements, and the
        // returned function runs long after this call has ended.
        std::vector<size_t> counts(n);
        return [cls, m, counts, f](const JavaArgs& a) -> JavaValue {
            if (std::find(counts.begin(), counts.end(), a.size()) == counts.end())
                android::ThrowNoSuchMethod(cls, m, a);
            return f(a);
        };
    };

    // ConfigUtility.getInstance(): the configuration object and its config centre.
    auto centre = std::make_shared<JavaInstance>("com.utility.config.ConfigCenter");
    centre->Def("setOnConfigCenterUpdateListener", {1}, with([](AdMediation& l, const JavaArgs& a) {
                    l.SetConfigListener(ProxyArg(a, 0));
                    return JavaValue();
                }));
    // Made once and captured, so each getInstance call returns the same object, and its
    // getConfigCenter the same centre.
    auto config = std::make_shared<JavaInstance>("com.utility.ConfigUtility");
    config->Def("initialize", {4}, with([](AdMediation& l, const JavaArgs& a) {
                    // The local configuration is the third of the four arguments; the others are
                    // ignored.
                    l.NoteConfig(a[2].As<std::string>());
                    return JavaValue();
                }));
    config->Def("getConfigCenter", {0}, [centre](const JavaArgs&) { return JavaValue(JavaObject(centre)); });
    config->Def("checkConfigUD", {1}, with([](AdMediation& l, const JavaArgs&) { return JavaValue(l.CheckConfigUpdate()); }));
    android::JavaClassImpl cu;
    cu.staticMethods["getInstance"] = arity("com.utility.ConfigUtility", "getInstance", {0},
                                            [config](const JavaArgs&) { return JavaValue(JavaObject(config)); });
    bridge.Register("com.utility.ConfigUtility", std::move(cu));

    android::JavaClassImpl am;
    // Refers into am, which is moved to the bridge further down, so entries must be added before
    // that Register call.
    auto& s = am.staticMethods;
    s["setAdjustEnabled"] = arity(kAdManager, "setAdjustEnabled", {1}, noop);
    s["setFirebaseEnabled"] = arity(kAdManager, "setFirebaseEnabled", {1}, noop);
    s["setPreferedBannerSize"] = arity(kAdManager, "setPreferedBannerSize", {1}, noop);
    s["setMediationInitListener"] = arity(kAdManager, "setMediationInitListener", {1}, with([](AdMediation& l, const JavaArgs& a) {
                                              l.SetMediationListener(ProxyArg(a, 0));
                                              return JavaValue();
                                          }));
    for (const char* step : {"onCreate", "onStart", "onResume", "onPause", "onStop", "onDestroy"})
        s[step] = arity(kAdManager, step, {1}, with([step](AdMediation& l, const JavaArgs&) {
                            // Throws before the step is noted, so a failing "onCreate" leaves
                            // created false and later loads answer "onFailure".
                            l.MaybeThrow(std::string("AdManager.") + step);
                            l.NoteLifecycle(step);
                            return JavaValue();
                        }));
    s["onOritationChange"] = arity(kAdManager, "onOritationChange", {1}, noop);
    s["getSuggestBannerAdHeight"] = arity(kAdManager, "getSuggestBannerAdHeight", {0}, with([](AdMediation& l, const JavaArgs&) {
                                              return JavaValue(static_cast<int32_t>(l.Script().bannerHeight));
                                          }));
    // Capturing by reference is fine only because the helper is used within this function; the
    // stored lambda copies what it needs.
    auto objectGetter = [&](const char* method, AdKind kind, const char* cls) {
        auto made = std::make_shared<std::shared_ptr<JavaInstance>>();
        std::weak_ptr<AdMediation> w = self;
        s[method] = arity(kAdManager, method, {1}, [w, made, kind, cls](const JavaArgs&) -> JavaValue {
            auto l = w.lock();
            if (!l) return JavaValue();
            auto obj = l->AdObject(kind);
            // A callback raised before the first request makes AdObject store a plain
            // "com.utility.ad.Ad". The class name differs then, so the object is swapped for one
            // with load and isLoaded; later requests find the name matching and reuse it.
            if (obj.ClassName() != cls) {
                // The first request makes the object; the callbacks pass the same one.
                std::lock_guard lock(l->mutex);
                l->adObjects[kind] = JavaObject(MakeAdObject(l, kind, cls));
                obj = l->adObjects[kind];
            }
            return JavaValue(obj);
        });
    };
    objectGetter("getInterstitialAd", AdKind::Interstitial, "com.utility.ad.interstitial.InterstitialAd");
    objectGetter("getUniNativeAd", AdKind::Native, "com.utility.ad.nativead.UniNativeAdLoader");
    objectGetter("getOpenAd", AdKind::OpenAd, "com.utility.ad.open.OpenAd");
    s["loadRewardAd"] = arity(kAdManager, "loadRewardAd", {1}, with([](AdMediation& l, const JavaArgs& a) {
                                  l.Load(AdKind::Reward, ProxyArg(a, 0));
                                  return JavaValue();
                              }));
    s["isRewardAdLoaded"] = arity(kAdManager, "isRewardAdLoaded", {0}, with([](AdMediation& l, const JavaArgs&) {
                                      l.MaybeThrow("AdManager.isRewardAdLoaded");
                                      return JavaValue(l.IsLoaded(AdKind::Reward));
                                  }));
    s["showReward"] = arity(kAdManager, "showReward", {0},
                            with([](AdMediation& l, const JavaArgs&) { return JavaValue(l.Show(AdKind::Reward)); }));
    s["showInterAd"] = arity(kAdManager, "showInterAd", {2},
                             with([](AdMediation& l, const JavaArgs&) { return JavaValue(l.Show(AdKind::Interstitial)); }));
    s["showOpenAd"] = arity(kAdManager, "showOpenAd", {2},
                            with([](AdMediation& l, const JavaArgs&) { return JavaValue(l.Show(AdKind::OpenAd)); }));
    bridge.Register(kAdManager, std::move(am));

    const std::string viewClient = "com.utility.bridge.plugin.AdViewClient";
    android::JavaClassImpl av;
    // Each construction makes a new banner object that takes over the banner slot, so callbacks
    // pass the latest one. Loaded state and listener belong to the kind, not to the object.
    av.construct = [weak, viewClient](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        android::ExpectArity(viewClient, "<init>", a, {3});
        auto l = weak.lock();
        if (!l) return nullptr;
        auto obj = MakeAdObject(l, AdKind::Banner, viewClient);
        std::lock_guard lock(l->mutex);
        l->adObjects[AdKind::Banner] = JavaObject(obj);
        return obj;
    };
    bridge.Register(viewClient, std::move(av));

    const std::string reporter = "com.utility.firebase.report.FirebaseReporter";
    android::JavaClassImpl fr;
    fr.construct = [reporter](const JavaArgs& a) {
        android::ExpectArity(reporter, "<init>", a, {0});
        return std::make_shared<JavaInstance>(reporter);
    };
    bridge.Register(reporter, std::move(fr));

    android::JavaClassImpl st;
    st.staticMethods["applyData"] = arity("com.adstatics.AdStatisticData", "applyData", {1}, noop);
    bridge.Register("com.adstatics.AdStatisticData", std::move(st));

    // The stand-alone app-open ad: (activity, unit id, listener).
    const std::string openBridge = "com.utility.ad.google.OpenAdsBridge";
    android::JavaClassImpl ob;
    ob.construct = [weak, openBridge](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        android::ExpectArity(openBridge, "<init>", a, {3});
        auto l = weak.lock();
        if (!l) return nullptr;
        // The listener comes with the constructor, so fetchAd passes none to Load. It shares the
        // OpenAd slot with AdManager's open ad: the last listener set hears both, and a load by
        // one is visible to the other.
        l->SetListener(AdKind::OpenAd, ProxyArg(a, 2));
        auto obj = std::make_shared<JavaInstance>(openBridge);
        std::weak_ptr<AdMediation> w = l;
        obj->Def("fetchAd", {0}, [w](const JavaArgs&) {
            // The true marks the call as stand-alone, which lets it work before "onCreate"; the
            // show and availability checks below pass it too.
            if (auto m = w.lock()) m->Load(AdKind::OpenAd, nullptr, true);
            return JavaValue();
        });
        obj->Def("showAdIfAvailable", {1}, [w](const JavaArgs&) {
            auto m = w.lock();
            return JavaValue(m && m->Show(AdKind::OpenAd, true));
        });
        obj->Def("isAdAvailable", {0}, [w](const JavaArgs&) {
            auto m = w.lock();
            return JavaValue(m && m->IsLoaded(AdKind::OpenAd, true));
        });
        return obj;
    };
    bridge.Register(openBridge, std::move(ob));
}

}  // namespace eng::sdk
