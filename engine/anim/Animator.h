#pragma once
// Plays an animator controller (AnimatorController.h) on its object. Enabled
// animators of active objects advance in step 9, after the tweens, in
// creation order, on scaled time (time scale 0 freezes them). In an advance:
// the first transition of the current state whose parameter matches is
// taken (a trigger is used up), then the state's time moves on by
// DeltaTime × speed, and every event crossed calls its method by name on
// the object's Behaviours (their name tables, engine/invoke/Methods.h: an int, float or
// string argument goes to the Event or Message entry of that name, none to
// the Call entry). A state's events fire from its start inclusive to its end
// inclusive; a looping state starts over at its end; a state that does not
// loop holds at its end. Play restarts a state.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace eng {

class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    // Starts `state` at normalizedTime × its duration (an unknown state is a
    // warning and changes nothing). There is one layer: `layer` is accepted
    // for any value.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    const std::string& CurrentState() const { return state; }
    bool IsInState(const std::string& name) const { return state == name; }
    // Time in the current state over its duration (0 for a state without one).
    float NormalizedTime() const;
    float StateTime() const { return stateTime; }

    float speed = 1;

    // One advance by `dt` seconds (what step 9 does with DeltaTime).
    void Advance(float dt);

    void Awake() override;
    void OnDestroy() override;

private:
    const AnimatorState* Current() const;
    void Enter(const AnimatorState& s, float time);
    // Fires the events of the current state in [from, to] (from itself only
    // at a fresh start); false when a handler played another state or the
    // animator went away.
    bool FireEvents(float from, float to, bool fromStart);
    void Fire(const AnimationEvent& e);
    void ResetParameters();

    std::shared_ptr<const AnimatorController> controller;
    std::string state;
    float stateTime = 0;
    bool freshStart = true;  // the state's time has not moved since it began
    uint64_t generation = 0;  // bumped by every Play and transition
    std::map<std::string, float> values;  // parameters: bools and triggers as 0/1
};

}  // namespace eng
