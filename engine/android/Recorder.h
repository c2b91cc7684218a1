#pragma once
// What the game asked of the Android side: every bridge call, and the
// intents and toasts it raised (which are logged, never executed).
// Safe to use from any thread.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng::android {

struct JavaCall {
    std::string thread;     // "main", "ui" or "other"
    std::string kind;       // "new", "call", "get", "static", "getStatic", "class", "proxy"
    std::string className;  // for "proxy": the interface
    std::string member;     // method or field; "<init>" for "new"
    std::vector<std::string> args;
    std::string result;     // as JavaValue::ToString
    std::string exception;  // empty when the call returned
};

struct IntentRecord {
    std::string action;
    std::string uri;
    std::string type;
    std::vector<std::pair<std::string, std::string>> extras;  // in putExtra order
    int flags = 0;
    std::string component;     // "package/class" when aimed at one
    bool chooser = false;      // started through a chooser with this title
    std::string chooserTitle;
};

struct ToastRecord {
    std::string text;
    int duration = 0;  // 0 short, 1 long
};

class Recorder {
public:
    void AddCall(JavaCall call);
    void AddIntent(IntentRecord intent);
    void AddToast(ToastRecord toast);

    std::vector<JavaCall> Calls() const;
    std::vector<IntentRecord> Intents() const;
    std::vector<ToastRecord> Toasts() const;
    // Calls of one class (and member, when given).
    std::vector<JavaCall> CallsTo(const std::string& className, const std::string& member = "") const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<JavaCall> calls;
    std::vector<IntentRecord> intents;
    std::vector<ToastRecord> toasts;
};

}  // namespace eng::android
