/*
 * Delivers a named message to the behaviours of one game object. A call from another thread is
 * posted to the main thread with copies of its strings, and the object is looked up only at
 * delivery. There the object's behaviours are collected and each one is offered the message
 * through its method table.
 */
#include "engine/invoke/SendMessage.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace eng {
namespace {

// Runs the handler on one behaviour; false when it has none of that name.
bool Deliver(Behaviour* b, const std::string& method, const std::string& arg) {
    const MethodTable* t = b->GetMethodTable();
    if (!t) return false;
    // Text handlers are searched first: a name declared both with and without an argument runs
    // only the text version.
    if (auto it = t->messages.find(method); it != t->messages.end()) {
        auto& f = it->second;
        Guard::Call("message", b->Path() + "." + method, [&] { f(b, arg); });
        return true;
    }
    if (auto it = t->calls.find(method); it != t->calls.end()) {
        auto& f = it->second;
        Guard::Call("message", b->Path() + "." + method, [&] { f(b); });
        return true;
    }
    return false;
}

}  // namespace

void SendMessage(const std::string& objectName, const std::string& method, const std::string& arg) {
    if (!MainThread::IsMainThread()) {
        MainThread::Post([objectName, method, arg] { SendMessage(objectName, method, arg); });
        return;
    }
    Ref<GameObject> go = GameObject::Find(objectName);
    if (!go) {
        Log::Warning("SendMessage " + method + ": no object named '" + objectName + "'");
        return;
    }
    // Handlers may add or remove components: the list is taken first.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : go->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    bool received = false;
    // An earlier handler may have removed this target, so Get() is tested on each turn. Deliver
    // stands left of || so that it still runs once received is true.
    for (auto& r : targets)
        if (Behaviour* b = r.Get()) received = Deliver(b, method, arg) || received;
    if (!received) Log::Warning("SendMessage " + method + " has no receiver on '" + objectName + "'");
}

}  // namespace eng
