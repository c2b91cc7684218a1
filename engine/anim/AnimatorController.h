#pragma once
// An animator controller, authored as content JSON:
//
//   {"name": "CardSlotDust", "defaultState": "idle",
//    "parameters": [{"name": "isPlay", "type": "bool", "default": false}],
//    "states": [
//      {"name": "idle", "duration": 0,
//       "transitions": [{"to": "state1", "bool": "isPlay", "value": true}]},
//      {"name": "state1", "duration": 0.5, "loop": true,
//       "events": [{"time": 0.25, "method": "Puff", "int": 2}],
//       "transitions": [{"to": "idle", "bool": "isPlay", "value": false}]}]}
//
// States have a duration in seconds and may loop; a transition leaves its
// state when a bool parameter has the given value (or a trigger is set);
// events call a method by name at a time in their state, with no argument or
// one int, float or string ("int", "float", "string").
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AnimationEvent {
    enum class Arg { None, Int, Float, String };
    float time = 0;
    std::string method;
    Arg arg = Arg::None;
    int intArg = 0;
    float floatArg = 0;
    std::string stringArg;
};

struct AnimatorTransition {
    std::string to;
    std::string parameter;  // a bool parameter, or a trigger
    bool trigger = false;
    bool value = true;      // the bool's value that takes the transition
};

struct AnimatorState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorParameter {
    enum class Type { Bool, Int, Float, Trigger };
    std::string name;
    Type type = Type::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

class AnimatorController {
public:
    // Throws FormatError naming the problem (bad JSON, a missing or mistyped
    // field, a duplicate state, a negative time).
    static std::shared_ptr<const AnimatorController> Parse(const std::string& jsonText);

    const std::string& Name() const { return name; }
    const std::string& DefaultState() const { return defaultState; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const AnimatorState* FindState(const std::string& state) const;
    const AnimatorParameter* FindParameter(const std::string& parameter) const;

    // Problems a build should refuse: the default state or a transition's
    // target missing, a transition on an undeclared or non-bool parameter, an
    // event past its state's end, or (when `isMethod` is given) an event
    // naming a method that is not registered. One line per problem.
    std::vector<std::string> Validate(const std::function<bool(const std::string&)>& isMethod = {}) const;

private:
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
};

}  // namespace eng
