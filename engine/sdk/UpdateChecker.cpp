/*
 * Plays a Java update-checker class on the Android bridge: it answers from a script that can be
 * replaced at run time and logs the calls that set or start something. The init and loadConfig
 * calls queue an answer on the library thread's events, the service's frame hook raises it once
 * due, and SendMessage takes it to the game. The script and the log are shared between threads, so
 * they are read and written under one mutex.
 */
#include "engine/sdk/UpdateChecker.h"

#include <nlohmann/json.hpp>

#include "engine/android/Bridge.h"
#include "engine/android/JavaInstance.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/invoke/SendMessage.h"

namespace eng::sdk {
namespace {
using android::JavaArgs;
using android::JavaInstance;
using android::JavaObject;
using android::JavaValue;

const std::string kClass = "org.quillbrook.updatechecker.BridgeUpdateChecker";

// A normal run's configuration: "updateChecker.*" settings over the defaults (type 0, no prompt).
UpdateScript FromSettings() {
    // The fields not read here, such as the button and reward texts, the failure text and the
    // answer delay, keep their built-in values in a normal run.
    UpdateScript s;
    const std::string k = "updateChecker.";
    s.fails = Settings::Get<bool>(k + "fails", s.fails);
    s.updateType = Settings::Get<int>(k + "type", s.updateType);
    s.playVersion = Settings::Get<int>(k + "playVersion", s.playVersion);
    s.packageName = Settings::Get<std::string>(k + "packageName", s.packageName);
    s.interval = Settings::Get<int>(k + "interval", s.interval);
    s.title = Settings::Get<std::string>(k + "title", s.title);
    s.content = Settings::Get<std::string>(k + "content", s.content);
    return s;
}

class UpdateCheckerService : public AppService {
public:
    UpdateCheckerService() : lib(std::make_shared<UpdateChecker>()) {
        lib->SetScript(FromSettings());
        UpdateChecker::RegisterClasses(android::Bridge::Start(), lib);
        App::Current().AddHook(FrameStep::Services, 1, [l = lib.get()] { l->RaiseDue(Time::TimeAsDouble()); });
    }
    // Stops the library thread before the checker it calls into is released.
    ~UpdateCheckerService() override { lib->Shutdown(); }
    std::shared_ptr<UpdateChecker> lib;
};
}  // namespace

UpdateChecker& UpdateChecker::Get() { return *App::Current().Service<UpdateCheckerService>().lib; }

void UpdateChecker::SetScript(UpdateScript s) {
    std::lock_guard lock(mutex);
    script = std::move(s);
}

UpdateScript UpdateChecker::Script() const {
    std::lock_guard lock(mutex);
    // A copy, so callers can read it without the lock while another thread sets a new script.
    return script;
}

std::vector<std::string> UpdateChecker::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

void UpdateChecker::Note(const std::string& call) {
    std::lock_guard lock(mutex);
    calls.push_back(call);
}

std::string UpdateChecker::ConfigJson() const {
    // Script() takes the mutex, which is not recursive, so callers must not hold it.
    UpdateScript s = Script();
    nlohmann::ordered_json j;
    j["update_type"] = s.updateType;
    j["play_version"] = s.playVersion;
    j["package_name"] = s.packageName;
    // The reward flag is the string 1 or 0, while update_type and its like are JSON numbers.
    j["first_updated_reward"] = s.hasReward ? "1" : "0";
    j["title"] = s.title;
    j["content"] = s.content;
    j["interval"] = s.interval;
    return j.dump();
}

void UpdateChecker::ScheduleAnswer() {
    UpdateScript s = Script();
    // Success or failure, the error text and the delay are fixed now; the JSON is built when the
    // answer is raised. With the default delay, an init at 10.0 is answered at 11.0.
    thread.Events().At(Now() + s.answerDelay, [this, s] {
        // From the library's thread, as the library answers: SendMessage
        // carries it through the inbox.
        SendMessage("UpdateChecker", s.fails ? "OnConfigFailure" : "OnConfigLoad", s.fails ? s.failure : ConfigJson());
    });
}

void UpdateChecker::RegisterClasses(android::Bridge& bridge, const std::shared_ptr<UpdateChecker>& self) {
    auto obj = std::make_shared<JavaInstance>(kClass);
    // The bridge keeps these handlers, so a strong pointer would hold the checker alive for as
    // long as the bridge has the class.
    std::weak_ptr<UpdateChecker> weak = self;
    auto with = [weak](auto f) {
        return [weak, f](const JavaArgs& a) -> JavaValue {
            // The lock keeps the checker alive for the length of the call; once it is gone, calls
            // return an empty value.
            auto l = weak.lock();
            return l ? f(*l, a) : JavaValue();
        };
    };
    obj->Def("init", {2}, with([](UpdateChecker& l, const JavaArgs&) {
                 l.Note("init");
                 l.ScheduleAnswer();
                 return JavaValue();
             }));
    obj->Def("loadConfig", {0}, with([](UpdateChecker& l, const JavaArgs&) {
                 l.Note("loadConfig");
                 l.ScheduleAnswer();
                 return JavaValue();
             }));
    obj->Def("setLanguage", {1}, with([](UpdateChecker& l, const JavaArgs& a) {
                 l.Note("setLanguage " + a[0].As<std::string>());
                 return JavaValue();
             }));
    for (const char* m : {"setUpdateRewardDefault", "setUpdatePushShow", "setUpdatePushOk", "setUpdatePushCancel",
                          "setUpdatePushExit"}) {
        std::string name = m;
        obj->Def(name, {1}, with([name](UpdateChecker& l, const JavaArgs& a) {
                     l.Note(name + " " + (a[0].As<bool>() ? "true" : "false"));
                     return JavaValue();
                 }));
    }
    auto text = [&](const char* m, std::string UpdateScript::*field) {
        // The script is read on each call, so a later SetScript changes the text the game gets.
        obj->Def(m, {0}, with([field](UpdateChecker& l, const JavaArgs&) { return JavaValue(l.Script().*field); }));
    };
    text("getUpdateTitle", &UpdateScript::title);
    text("getUpdateContent", &UpdateScript::content);
    text("getUpdatePositiveBtnText", &UpdateScript::positiveText);
    text("getUpdateNegativeBtnText", &UpdateScript::negativeText);
    text("getRewardTitle", &UpdateScript::rewardTitle);
    text("getRewardBtnText", &UpdateScript::rewardButton);
    text("getUpdatePackageName", &UpdateScript::packageName);
    obj->Def("getUpdateType", {0}, with([](UpdateChecker& l, const JavaArgs&) {
                 return JavaValue(static_cast<int32_t>(l.Script().updateType));
             }));
    obj->Def("getInterval", {0}, with([](UpdateChecker& l, const JavaArgs&) {
                 return JavaValue(static_cast<int32_t>(l.Script().interval));
             }));
    obj->Def("getRewardContent", {1}, with([](UpdateChecker& l, const JavaArgs& a) {
                 std::string t = l.Script().rewardContent;
                 auto at = t.find("{0}");
                 // Just the first {0} is replaced: 25 turns the default text into "You got 25
                 // coins!". A text without it is returned unchanged.
                 if (at != std::string::npos) t.replace(at, 3, std::to_string(a[0].As<int32_t>()));
                 return JavaValue(t);
             }));
    obj->Def("hasReward", {0}, with([](UpdateChecker& l, const JavaArgs&) { return JavaValue(l.Script().hasReward); }));
    obj->Def("consumeReward", {0}, with([](UpdateChecker& l, const JavaArgs&) {
                 // Takes the mutex itself and appends to calls directly, because Script() or
                 // Note() would lock it a second time. The flag and the log change together.
                 std::lock_guard lock(l.mutex);
                 l.script.hasReward = false;
                 l.calls.push_back("consumeReward");
                 return JavaValue();
             }));
    android::JavaClassImpl impl;
    impl.staticMethods["getInstance"] = [obj](const JavaArgs& a) -> JavaValue {
        android::ExpectArity(kClass, "getInstance", a, {0});
        return JavaObject(obj);
    };
    bridge.Register(kClass, std::move(impl));
}

}  // namespace eng::sdk
