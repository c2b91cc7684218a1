#include "engine/core/Behaviour.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng {

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled), methods(other.methods) {}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    if (!owner || !owner->ActiveInHierarchy() || !awoken) return;
    if (on && !onEnableCalled) {
        onEnableCalled = true;
        Guard::Call("OnEnable", Path(), [this] { OnEnable(); });
    } else if (!on && onEnableCalled) {
        onEnableCalled = false;
        Guard::Call("OnDisable", Path(), [this] { OnDisable(); });
    }
}

bool Behaviour::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto record = h.promise().record;
    record->handle = h;
    record->host = Ref<Behaviour>(this);
    record->where = Path();
    auto& app = App::Current();
    record->seq = app.NextSeq();
    routines.push_back(record);
    app.AddRoutine(record);
    app.ResumeRoutine(record);
    return RoutineHandle(record);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (auto r = handle.Record()) App::Current().StopRoutine(r);
}

void Behaviour::StopAllRoutines() {
    auto list = routines;
    for (auto& w : list)
        if (auto r = w.lock()) App::Current().StopRoutine(r);
    std::erase_if(routines, [](auto& w) { return w.expired(); });
}

void Behaviour::Invoke(const std::string& name, float delay) { App::Current().ScheduleCall(this, name, delay); }
void Behaviour::CancelInvoke() { App::Current().CancelCalls(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { App::Current().CancelCalls(this, &name); }
bool Behaviour::IsInvoking() const { return App::Current().HasCalls(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return App::Current().HasCalls(this, &name); }

bool Behaviour::CallByName(const std::string& name) {
    if (!methods) return false;
    auto it = methods->calls.find(name);
    if (it == methods->calls.end()) return false;
    it->second(this);
    return true;
}

}  // namespace eng
