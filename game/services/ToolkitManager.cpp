/*
 * Forwards game requests to Java classes and turns most bridge exceptions into ordinary return
 * values. Reads go through Or, which logs the failure and hands back a fallback; actions that
 * report an outcome go through Status, which returns the failure as text and logs nothing.
 * SaveVideoTask works differently: its constructor starts the job and keeps any failure text, and
 * the caller learns of it later through CheckResult.
 */
#include "game/services/ToolkitManager.h"

#include <exception>

#include "engine/android/JavaClass.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace game::AndroidToolkit {

using eng::android::JavaClass;
using eng::android::JavaObject;

JavaObject CurrentActivity() {
    return JavaClass(eng::android::PlayerClass).GetStatic<JavaObject>("currentActivity");
}

namespace {
// Only what runs inside call is covered, so the class lookup and CurrentActivity() belong in the
// lambda, not before it. Callers name R themselves, and the lambda's result is converted to it.
template <class R, class F>
R Or(R fallback, const char* what, F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("Toolkit ") + what + " failed: " + e.what());
        return fallback;
    }
}

// "0" when the call went through, else the exception's text.
template <class F>
std::string Status(F&& call) {
    // "0" says only that nothing was thrown; whether the user then sent, read or shared anything
    // is not known here.
    try {
        call();
        return "0";
    } catch (const std::exception& e) {
        return e.what();
    }
}
}  // namespace

int ToolkitManager::GetVersionCode() {
    return Or<int>(0, "getVersionCode", [] {
        return JavaClass(VersionClassName).CallStatic<int32_t>("getVersionCode", CurrentActivity());
    });
}

int ToolkitManager::GetSystemVersionCode() {
    return Or<int>(0, "getSystemVersionCode",
                   [] { return JavaClass(VersionClassName).CallStatic<int32_t>("getSystemVersionCode"); });
}

bool ToolkitManager::LuncherFromNortification() {
    return Or<bool>(false, "LuncherFromNortification", [] {
        return JavaObject::New(LauncherTypeClassName).Call<bool>("LuncherFromNortification", CurrentActivity());
    });
}

std::string ToolkitManager::Contact(const std::string& email) {
    return Status([&] { JavaClass(ContactClassName).CallStatic("contact", CurrentActivity(), email); });
}

std::string ToolkitManager::Contact(const std::string& email, const std::string& title, int star) {
    return Status([&] {
        JavaClass(ContactClassName).CallStatic("contact", CurrentActivity(), email, title, static_cast<int32_t>(star));
    });
}

std::string ToolkitManager::ShowPolicy() {
    // The setting gives just the file name and is read on each call; the assets folder in front of
    // it is fixed.
    std::string page = eng::Settings::Get<std::string>("toolkit.policyPage", "privacy_policy.html");
    return Status([&] {
        JavaClass(PolicyFullClassName).CallStatic("show", CurrentActivity(), "file:///android_asset/policy/" + page);
    });
}

std::string ToolkitManager::ShowPurchaseNote() {
    return Status([] {
        JavaClass(PolicyFullClassName)
            .CallStatic("show", CurrentActivity(), std::string("file:///android_asset/webfiles/notice.html"));
    });
}

std::string ToolkitManager::Share() {
    return Status([] { JavaObject::New(ShareFullClassName).Call("shareApp", CurrentActivity()); });
}

void ToolkitManager::Rtpj() { JavaClass(ContactClassName).CallStatic("doRtpj", CurrentActivity()); }

void ToolkitManager::ScanFile(const std::string& path) {
    JavaClass(ShareFullClassName).CallStatic("scanFile", CurrentActivity(), path);
}

bool ToolkitManager::IsNetworkConnected() {
    return Or<bool>(false, "isNetworkConnect",
                    [] { return JavaClass(NetworkClassName).CallStatic<bool>("isNetworkConnect", CurrentActivity()); });
}

bool ToolkitManager::IsPad() {
    return Or<bool>(false, "isPad", [] { return JavaClass(ScreenClassName).CallStatic<bool>("isPad", CurrentActivity()); });
}

float ToolkitManager::GetScreenHeightDp() {
    // Both reads share one Or, so a failure of either gives 0 instead of a half-computed value. A
    // height of 1920 at density 3 gives 640.
    return Or<float>(0.f, "getScreenHeight", [] {
        JavaClass screen(ScreenClassName);
        auto activity = CurrentActivity();
        int32_t height = screen.CallStatic<int32_t>("getScreenHeight", activity);
        float density = screen.CallStatic<float>("getScreenDensity", activity);
        return static_cast<float>(height) / density;
    });
}

SaveVideoTask ToolkitManager::SaveVideo(const std::vector<std::string>& inputPaths, const std::string& outpath) {
    return SaveVideoTask(inputPaths, outpath);
}

// ---- SaveVideoTask ----

SaveVideoTask::SaveVideoTask(const std::vector<std::string>& inputPaths, const std::string& outpath) {
    // The two stages fail differently: without a builder androidObj stays null, while a failed
    // save leaves a builder and a filled error. CheckResult relies on that difference, and neither
    // failure reaches the caller as an exception.
    try {
        androidObj = JavaObject::New(BuilderClassName);
    } catch (const std::exception& e) {
        error = e.what();
        eng::Log::Warning("The video builder could not be created: " + error);
        return;
    }
    try {
        // The array is built inside the try as well, so a path that cannot be converted is
        // recorded like a failed save.
        androidObj.Call("save", javaArrayFromCS(inputPaths), outpath);
    } catch (const std::exception& e) {
        error = e.what();
        eng::Log::Warning("The video could not be saved: " + error);
    }
}

// Builds a Java String[] by reflection: newInstance makes it at its final length, then set fills
// it slot by slot in the vector's order. An empty vector gives an array of length 0.
JavaObject SaveVideoTask::javaArrayFromCS(const std::vector<std::string>& values) {
    JavaClass array("java.lang.reflect.Array");
    auto result = array.CallStatic<JavaObject>("newInstance", JavaClass("java.lang.String"),
                                               static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        array.CallStatic("set", result, static_cast<int32_t>(i), JavaObject::New("java.lang.String", values[i]));
    return result;
}

// The stored error comes before the question to the builder, so a job that never started is not
// polled. Nothing is cached: each call, IsOk's included, asks the builder afresh, and an exception
// from it is returned as text without being stored.
std::string SaveVideoTask::CheckResult() const {
    if (!androidObj) return error.empty() ? "The video builder is missing" : error;
    if (!error.empty()) return error;
    try {
        return androidObj.Call<std::string>("checkResult");
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace game::AndroidToolkit
