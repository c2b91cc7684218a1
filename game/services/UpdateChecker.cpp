/*
 * Connects the Java update library with the game's update prompts. Start sets the library up and
 * may queue a launch prompt; the library's answer arrives later in OnConfigLoad, which stores the
 * request that AddInterval and UpdatePushPanel read. The first good answer of a run also triggers
 * the check for a completed update, which raises isUpdated; the panel turns that flag into a
 * reward and clears it after paying. Library calls pass through Or, so a bridge exception is
 * logged and does not stop the game.
 */
#include "game/services/UpdateChecker.h"

#include <exception>

#include "engine/android/JavaClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/data/Date.h"
#include "game/core/data/TaskDate.h"
#include "game/services/ADTest.h"
#include "game/services/ToolkitManager.h"
#include "game/services/UpdatePushPanel.h"
#include "game/ui/EventQueue.h"

namespace game {

namespace {

using eng::android::JavaClass;
using eng::android::JavaObject;

// A library call; a bridge exception reads as the fallback.
template <class R, class F>
R Or(R fallback, const char* what, F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("Update checker ") + what + " failed: " + e.what());
        return fallback;
    }
}

// Can throw, so it is to be called inside an Or lambda, as Init does.
JavaObject Activity() { return JavaClass(eng::android::PlayerClass).GetStatic<JavaObject>("currentActivity"); }

}  // namespace

// The new component registers itself in Awake; nothing here sets instance, so the return value
// depends on AddComponent having run Awake.
UpdateChecker* UpdateChecker::Instance() {
    if (!instance) {
        auto go = eng::GameObject::Create("UpdateChecker");
        eng::DontDestroyOnLoad(go);
        go->AddComponent<UpdateChecker>();
    }
    return instance.Get();
}

void UpdateChecker::Awake() {
    if (instance && instance != this) {
        // One checker per run: a reloaded scene's copy goes.
        eng::Destroy(GetGameObject());
        return;
    }
    instance = this;
    updateChecker = Or<JavaObject>(JavaObject(), "getInstance",
                                   [] { return JavaClass(kClassName).CallStatic<JavaObject>("getInstance"); });
}

void UpdateChecker::OnDestroy() {
    // A duplicate dropped by Awake comes through here too; the comparison keeps it from clearing
    // the real checker's registration.
    if (instance == this) instance.Reset();
}

void UpdateChecker::Start() {
    // Awake only asks for a duplicate's destruction, so Start turns it away as well and the
    // library is not initialised twice.
    if (instance != this) return;
    if (Date::GetInstance()->Version_Previous() == "0") return;  // a first run checks nothing
    eng::DontDestroyOnLoad(GetGameObject());
    Init();
    const int index = TaskDate::GetInstance()->CurrentLanguageIndex();
    // Index 0 does not go through the table: it sends "en" only when the local country reads "en",
    // and an empty code otherwise.
    if (index != 0) SetLanguage(GetLanguage(index));
    else SetLanguage(ADTest::GetLocalCountry() == "en" ? "en" : "");
    // Replaces whatever handlers were set earlier, so a caller that wants these events must assign
    // its own after Start.
    configLoadAction = [](const std::string&) {};
    configFailureAction = [](const std::string&) {};
    SetUpdateRewardDefault(true);
    // The type is asked of the library directly, because updateRequest is filled only once
    // OnConfigLoad has run. Type 2 queues nothing here and waits for AddInterval; type 3 prompts
    // in both places.
    const int type = GetUpdateType();
    if (type == 1 || type == 3) EventQueue::AddFirst([] { UpdatePushPanel::Show("launch"); });
}

void UpdateChecker::Init() {
    // Or needs a value to return, so calls without a result yield a dummy 0 that nobody reads.
    Or<int>(0, "init", [&] {
        updateChecker.Call("init", Activity().Call<JavaObject>("getApplicationContext"), true);
        return 0;
    });
}

// The lambda captures value by reference, which holds because Or runs it before the setter
// returns.
#define QB_UPDATE_SETTER(Name, method, Type)                  \
    void UpdateChecker::Name(Type value) {                    \
        Or<int>(0, method, [&] {                              \
            updateChecker.Call(method, value);                \
            return 0;                                         \
        });                                                   \
    }
QB_UPDATE_SETTER(SetLanguage, "setLanguage", const std::string&)
QB_UPDATE_SETTER(SetUpdateRewardDefault, "setUpdateRewardDefault", bool)
QB_UPDATE_SETTER(SetUpdatePushShow, "setUpdatePushShow", bool)
QB_UPDATE_SETTER(SetUpdatePushOk, "setUpdatePushOk", bool)
QB_UPDATE_SETTER(SetUpdatePushCancel, "setUpdatePushCancel", bool)
QB_UPDATE_SETTER(SetUpdatePushExit, "setUpdatePushExit", bool)
#undef QB_UPDATE_SETTER

#define QB_UPDATE_GETTER(Name, method, Type, fallback) \
    Type UpdateChecker::Name() {                       \
        return Or<Type>(fallback, method, [&] { return updateChecker.Call<Type>(method); }); \
    }
QB_UPDATE_GETTER(GetUpdateTitle, "getUpdateTitle", std::string, "")
QB_UPDATE_GETTER(GetUpdatePositiveBtnText, "getUpdatePositiveBtnText", std::string, "")
QB_UPDATE_GETTER(GetUpdateNegativeBtnText, "getUpdateNegativeBtnText", std::string, "")
QB_UPDATE_GETTER(GetUpdateContent, "getUpdateContent", std::string, "")
QB_UPDATE_GETTER(GetRewardTitle, "getRewardTitle", std::string, "")
QB_UPDATE_GETTER(GetRewardBtnText, "getRewardBtnText", std::string, "")
QB_UPDATE_GETTER(GetUpdatePackageName, "getUpdatePackageName", std::string, "")
QB_UPDATE_GETTER(HasReward, "hasReward", bool, false)
#undef QB_UPDATE_GETTER

int UpdateChecker::GetUpdateType() {
    return Or<int>(0, "getUpdateType", [&] { return static_cast<int>(updateChecker.Call<int32_t>("getUpdateType")); });
}

int UpdateChecker::GetInterval() {
    return Or<int>(0, "getInterval", [&] { return static_cast<int>(updateChecker.Call<int32_t>("getInterval")); });
}

std::string UpdateChecker::GetRewardContent(int coins) {
    return Or<std::string>("", "getRewardContent",
                           [&] { return updateChecker.Call<std::string>("getRewardContent", static_cast<int32_t>(coins)); });
}

void UpdateChecker::LoadConfig() {
    Or<int>(0, "loadConfig", [&] {
        updateChecker.Call("loadConfig");
        return 0;
    });
}

void UpdateChecker::ConsumeReward() {
    Or<int>(0, "consumeReward", [&] {
        updateChecker.Call("consumeReward");
        return 0;
    });
}

// A message that fails to parse also leaves isCheck false, so the next good one still triggers the
// update check.
void UpdateChecker::OnConfigLoad(const std::string& config) {
    auto parsed = UpdateRequest::Parse(config);
    if (!parsed) {
        // A broken message changes nothing: the last configuration stands.
        eng::Log::Warning("Update configuration is not a JSON object; kept the previous one");
        return;
    }
    updateRequest = *parsed;
    if (configLoadAction) configLoadAction(config);
    // A later configuration in the same run replaces updateRequest but does not check again, so
    // this path queues the reward form once at most.
    if (!isCheck) {
        isCheck = true;
        CheckIsUpdated(updateRequest);
    }
}

void UpdateChecker::OnConfigFailure(const std::string& error) {
    eng::Log::Error("OnConfigFailure");
    eng::Log::Error(error);
    if (configFailureAction) configFailureAction(error);
}

// UpdateBtnVersion is the store version offered when OK was pressed, saved by UpdatePushPanel; 0
// means no press. With 23000 in Date and 23100 offered, an installed 23000 is unchanged and 23050
// falls short, while 23100 or more counts as updated. A failed version read gives 0, which is
// below any positive offer and so counts as not updated.
bool UpdateChecker::CheckIsUpdated(const UpdateRequest&) {
    const int v = AndroidToolkit::ToolkitManager::GetVersionCode();
    const Date* date = Date::GetInstance();
    const int pressedFor = date->UpdateBtnVersion();
    if (pressedFor == 0) return false;
    if (v == date->VersionCode || v < pressedFor) return false;
    isUpdated = true;
    EventQueue::AddLast([] { UpdatePushPanel::Show("launch"); });
    return true;
}

void UpdateChecker::AddInterval() {
    // For type 2 with an interval of 3, the third call prompts and the count starts again; an
    // interval of 1 or less prompts on each call. Type 3 prompts each time and leaves the count
    // alone.
    switch (updateRequest.update_type) {
        case 2:
            ++interval;
            if (interval >= updateRequest.interval) {
                interval = 0;
                UpdatePushPanel::Show("interval");
            }
            break;
        case 3: UpdatePushPanel::Show("interval"); break;
        default: break;
    }
}

// The position in the table is the game's language index, so entries must not be reordered or
// removed: 8 gives "pl", 38 gives "vi". A negative index gives "" too.
std::string UpdateChecker::GetLanguage(int index) {
    // "rp" at 11 is what the library has always been given; it stays.
    static constexpr const char* kCodes[] = {"en", "fr", "de", "pt", "es", "it", "hu", "nl", "pl", "cs",
                                             "sv", "rp", "da", "fi", "id", "nb", "bg", "hr", "et", "el",
                                             "is", "lv", "lt", "lb", "ru", "sr", "sk", "sl", "tr", "uk",
                                             "ar", "zh", "zh_HK", "hi", "ja", "ko", "ms", "th", "vi"};
    if (index < 0 || index >= static_cast<int>(std::size(kCodes))) return "";
    return kCodes[index];
}

}  // namespace game
