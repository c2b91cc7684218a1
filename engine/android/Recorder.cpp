/*
 * Appends to three lists under one mutex and hands out copies, so a caller can walk a result while
 * other threads go on recording. Only the call list is capped; intents and toasts grow until
 * Clear.
 */
#include "engine/android/Recorder.h"

namespace eng::android {
namespace {
// A long live session makes many calls; the record keeps the latest.
constexpr size_t kMaxCalls = 20000;
}

void Recorder::AddCall(JavaCall call) {
    std::lock_guard lock(mutex);
    // At 20000 calls the oldest 10000 go in one erase, leaving 10001 after the push. Dropping half
    // at a time means the shift of the remaining entries is paid once per 10000 calls, not on each
    // one.
    if (calls.size() >= kMaxCalls) calls.erase(calls.begin(), calls.begin() + kMaxCalls / 2);
    calls.push_back(std::move(call));
}

void Recorder::AddIntent(IntentRecord intent) {
    std::lock_guard lock(mutex);
    intents.push_back(std::move(intent));
}

void Recorder::AddToast(ToastRecord toast) {
    std::lock_guard lock(mutex);
    toasts.push_back(std::move(toast));
}

std::vector<JavaCall> Recorder::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

std::vector<IntentRecord> Recorder::Intents() const {
    std::lock_guard lock(mutex);
    return intents;
}

std::vector<ToastRecord> Recorder::Toasts() const {
    std::lock_guard lock(mutex);
    return toasts;
}

std::vector<JavaCall> Recorder::CallsTo(const std::string& className, const std::string& member) const {
    std::lock_guard lock(mutex);
    std::vector<JavaCall> out;
    for (auto& c : calls)
        if (c.className == className && (member.empty() || c.member == member)) out.push_back(c);
    return out;
}

void Recorder::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
    intents.clear();
    toasts.clear();
}

}  // namespace eng::android
