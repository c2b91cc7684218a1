#pragma once
// A component with a lifecycle. Hooks arrive from the frame loop in the one
// documented order; named calls and routines are owned by the Behaviour and
// end with its destruction (not with disabling or deactivation).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/invoke/Methods.h"
#include "engine/routine/Routine.h"

namespace eng {

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Named calls: fire in step 8 of the first later frame whose time reached
    // the due time; several pending calls of one name coexist.
    void Invoke(const std::string& name, float delay);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // The name table of the dynamic type (null when it declares none).
    const MethodTable* GetMethodTable() const { return methods; }
    bool CallByName(const std::string& name);

protected:
    friend class GameObject;
    friend class App;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool onEnableCalled = false;
    size_t registryIndex = 0;
    const MethodTable* methods = nullptr;
    std::vector<std::weak_ptr<RoutineRecord>> routines;
};

}  // namespace eng
