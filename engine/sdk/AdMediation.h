#pragma once
// The ad-mediation library's stand-in: the com.utility.* classes on the
// Android bridge (ConfigUtility and its config centre, ad.AdManager,
// bridge.plugin.AdViewClient, firebase.report.FirebaseReporter,
// adstatics.AdStatisticData, ad.google.OpenAdsBridge). No ad network is
// reachable here: with `ads.mode` none (the default) no ad ever loads; with
// `ads.mode` scripted loads and shows answer as the script says.
//
// Listener proxies get their calls ("onSuccess", "onFailure", "onShow"(ad,
// source, id), "onFinishWithReward", "onClick", "onDismiss",
// "onConfigCenterUpdated", "onMediationInitialized", "onMediaDownloaded")
// on the library's own thread. Every answer is an event due at a game time
// (the time of the frame the call was made in, plus the scripted delay);
// step 3 of the first frame at or after it raises it and waits until the
// callback returned.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/android/JavaValue.h"
#include "engine/sdk/LibraryThread.h"

namespace eng::android {
class Bridge;
}

namespace eng::sdk {

enum class AdKind { Reward, Interstitial, Banner, Native, OpenAd };
const char* AdKindName(AdKind kind);  // "reward", "inter", "banner", "native", "open"

struct AdKindScript {
    double loadDelay = 1.0;    // game seconds from a load to its answer
    bool loadFails = false;    // the answer is "onFailure"
    double showSeconds = 2.0;  // from "onShow" to "onDismiss"; < 0: never closed
    bool watched = true;       // a rewarded video: "onFinishWithReward" before "onDismiss"
    bool rewardAfterDismiss = false;  // the reward is reported 0.25 s after the dismissal
    bool showFails = false;    // a loaded ad is not shown (show answers false)
    int fillCount = -1;        // loads that fill before every later one fails; < 0 no limit
    bool reloadAfterShow = true;  // the library loads the next ad after each show (after its dismissal)
};

struct AdScript {
    bool scripted = false;  // ads.mode = scripted
    std::map<AdKind, AdKindScript> kinds;  // a kind not listed uses the defaults
    // Rewarded videos shown from now on: watched (true) or skipped, ahead of `watched`.
    std::deque<bool> nextWatched;
    bool configUpdateDue = false;     // what checkConfigUD answers
    double configUpdateDelay = 1.0;   // "onConfigCenterUpdated" after checkConfigUD when due; < 0 never
    double mediationDelay = 0.5;      // "onMediationInitialized" after its listener is set; < 0 never
    std::string source = "scripted";  // "onShow"'s source and id
    std::string adId = "scripted-ad";
    int bannerHeight = 0;             // getSuggestBannerAdHeight, getSuggestHeight
    bool onCreateThrows = false;      // AdManager.onCreate throws a JavaException
    // Library calls ("Class.method") that throw a JavaException, as a broken library would.
    std::vector<std::string> throwingCalls;
};

struct AdCallbackRecord {
    std::string ad;      // AdKindName, "config" or "mediation"
    std::string method;  // the listener method called
    double gameTime = 0;
    std::string thread;  // "library" or "other" (a test raising it)
};

class AdMediation {
public:
    // The current app's stand-in (installed by sdk::Install).
    static AdMediation& Get();

    AdMediation();
    ~AdMediation();

    // Scripts are read by the library thread and the UI worker: change them
    // through these, from the main thread, between frames.
    void SetScript(AdScript script);
    AdScript Script() const;
    void SetMode(bool scripted);
    void SetKind(AdKind kind, AdKindScript script);
    void QueueWatched(bool watched);

    // Calls a listener of the kind as the library would, on the calling thread
    // (any thread); false when no listener of that kind was given yet.
    bool Raise(AdKind kind, const std::string& method);
    // The config centre's or the mediation's listener.
    bool RaiseConfigCenterUpdated();
    bool RaiseMediationInitialized();

    // Whether an ad of the kind is ready. Before "onCreate" (and after
    // "onDestroy") nothing is ready, loads fail and shows answer false; the
    // stand-alone app-open bridge does not wait for "onCreate".
    bool IsLoaded(AdKind kind, bool standalone = false) const;
    bool Created() const;
    std::vector<AdCallbackRecord> Callbacks() const;
    // "initialize", "onCreate", "onStart", ..., in call order.
    std::vector<std::string> Lifecycle() const;
    // The local configuration given to ConfigUtility.initialize.
    std::string LocalConfig() const;
    size_t PendingEvents() { return thread.Events().Pending(); }

    // Step 3: raises the due events on the library thread.
    void RaiseDue(double now) { thread.RaiseDue(now); }
    void Shutdown() { thread.Stop(); }

    // The Java classes; the bridge keeps `self` alive.
    static void RegisterClasses(android::Bridge& bridge, const std::shared_ptr<AdMediation>& self);

    // Library entry points (any thread).
    void Load(AdKind kind, std::shared_ptr<android::JavaProxy> listener, bool standalone = false);
    bool Show(AdKind kind, bool standalone = false);
    void SetListener(AdKind kind, std::shared_ptr<android::JavaProxy> listener);
    void SetConfigListener(std::shared_ptr<android::JavaProxy> listener);
    void SetMediationListener(std::shared_ptr<android::JavaProxy> listener);
    bool CheckConfigUpdate();
    void NoteLifecycle(const std::string& what);
    // Throws the scripted JavaException of a library call, if any.
    void MaybeThrow(const std::string& call) const;
    void NoteConfig(const std::string& config);
    android::JavaObject AdObject(AdKind kind);
    android::JavaObject ValidNativeAd();

private:
    bool Fire(AdKind kind, const std::string& method);
    bool FireProxy(const std::string& ad, std::shared_ptr<android::JavaProxy> proxy, const std::string& method,
                   const android::JavaArgs& args);
    AdKindScript KindScript(AdKind kind) const;

    mutable std::mutex mutex;
    AdScript script;
    std::map<AdKind, std::shared_ptr<android::JavaProxy>> listeners;
    std::map<AdKind, android::JavaObject> adObjects;
    std::map<AdKind, bool> loaded;
    std::map<AdKind, int> filled;  // successful loads per kind
    bool created = false;          // between "onCreate" and "onDestroy"
    std::shared_ptr<android::JavaProxy> configListener, mediationListener;
    std::vector<AdCallbackRecord> callbacks;
    std::vector<std::string> lifecycle;
    std::string localConfig;
    LibraryThread thread;  // last: stops first
};

}  // namespace eng::sdk
