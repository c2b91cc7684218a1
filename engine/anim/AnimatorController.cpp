/*
 * Builds an immutable animator controller from JSON text and looks up its states and parameters by
 * name. Parse reads parameters, then states with their events and transitions, and throws a
 * FormatError naming the place at the first malformed value. References between parts are left to
 * Validate, which gathers problems in a list instead of throwing, because a transition may name a
 * state that comes later in the text.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/json/Json.h"

namespace eng {
namespace {

using json::Value;

// Never returns, which the helpers rely on: they use a value right after the check that would have
// called this.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw FormatError("animator controller: " + where + ": " + what);
}

// The pointer leads into the JSON tree and is valid only while that tree lives. A key holding JSON
// null counts as present and then fails the type checks of the callers.
const Value* Member(const Value& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string String(const Value& object, const char* key, const std::string& where, bool required = true) {
    const Value* v = Member(object, key);
    if (!v) {
        if (required) Bad(where, std::string("missing \"") + key + "\"");
        // A missing optional string comes back empty, so callers cannot tell it from one written
        // as empty.
        return {};
    }
    if (!v->is_string()) Bad(where, std::string("\"") + key + "\" must be a string");
    return v->get<std::string>();
}

float Number(const Value& object, const char* key, const std::string& where, float def) {
    const Value* v = Member(object, key);
    if (!v) return def;
    if (!v->is_number()) Bad(where, std::string("\"") + key + "\" must be a number");
    double d = v->get<double>();
    // Checked as a double before narrowing. Negative values are refused because the numbers read
    // this way are times and durations, which Advance counts up from 0.
    if (!std::isfinite(d) || d < 0) Bad(where, std::string("\"") + key + "\" must be a number of at least 0");
    return static_cast<float>(d);
}

bool Bool(const Value& object, const char* key, const std::string& where, bool def) {
    const Value* v = Member(object, key);
    if (!v) return def;
    if (!v->is_boolean()) Bad(where, std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

const Value& ListOf(const Value& object, const char* key, const std::string& where) {
    // Static because the function returns a reference: a missing list needs an object that
    // outlives the call, and callers can loop over it without a null check.
    static const Value empty = Value::array();
    const Value* v = Member(object, key);
    if (!v) return empty;
    if (!v->is_array()) Bad(where, std::string("\"") + key + "\" must be a list");
    return *v;
}

AnimationEvent ParseEvent(const Value& e, const std::string& where) {
    if (!e.is_object()) Bad(where, "an event must be an object");
    AnimationEvent ev;
    ev.time = Number(e, "time", where, 0);
    ev.method = String(e, "method", where);
    // Counts the argument keys found. Each one overwrites the kind, so an event with both "int"
    // and "string" would end up as a string event; the check at the end rejects it instead.
    int args = 0;
    if (const Value* v = Member(e, "int")) {
        if (!v->is_number_integer()) Bad(where, "\"int\" must be an integer");
        ev.arg = AnimationEvent::Arg::Int;
        ev.intArg = v->get<int>();
        ++args;
    }
    if (const Value* v = Member(e, "float")) {
        if (!v->is_number()) Bad(where, "\"float\" must be a number");
        ev.arg = AnimationEvent::Arg::Float;
        ev.floatArg = v->get<float>();
        ++args;
    }
    if (const Value* v = Member(e, "string")) {
        if (!v->is_string()) Bad(where, "\"string\" must be a string");
        ev.arg = AnimationEvent::Arg::String;
        ev.stringArg = v->get<std::string>();
        ++args;
    }
    if (args > 1) Bad(where, "an event takes one argument at most");
    return ev;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text) {
    Value root;
    std::string error;
    if (!json::TryParse(text, root, &error)) Bad("JSON", error);
    if (!root.is_object()) Bad("top level", "expected an object");
    auto c = std::make_shared<AnimatorController>();
    c->name = String(root, "name", "top level", false);
    // Used as the prefix of later messages, so an error names the controller once its name is
    // known.
    const std::string top = c->name.empty() ? "top level" : "'" + c->name + "'";
    for (auto& p : ListOf(root, "parameters", top)) {
        if (!p.is_object()) Bad(top, "a parameter must be an object");
        AnimatorParameter param;
        param.name = String(p, "name", top);
        const std::string where = top + " parameter '" + param.name + "'";
        std::string type = String(p, "type", where, false);
        if (type.empty() || type == "bool")
            param.type = AnimatorParameter::Type::Bool;
        else if (type == "int")
            param.type = AnimatorParameter::Type::Int;
        else if (type == "float")
            param.type = AnimatorParameter::Type::Float;
        else if (type == "trigger")
            param.type = AnimatorParameter::Type::Trigger;
        else
            Bad(where, "unknown type \"" + type + "\"");
        // Defaults are kept as floats whatever the type: true becomes 1, and an int parameter
        // given 2.7 keeps 2.7, which GetInteger reads as 2.
        if (const Value* d = Member(p, "default")) {
            if (d->is_boolean())
                param.defaultValue = d->get<bool>() ? 1.f : 0.f;
            else if (d->is_number())
                param.defaultValue = d->get<float>();
            else
                Bad(where, "\"default\" must be a bool or a number");
        }
        // Must come before the push, or the parameter would find itself and every declaration
        // would fail.
        if (c->FindParameter(param.name)) Bad(where, "declared twice");
        c->parameters.push_back(std::move(param));
    }
    const Value& states = ListOf(root, "states", top);
    // At least one state is required, which is what lets the fallback default below take the first
    // one.
    if (states.empty()) Bad(top, "no states");
    for (auto& s : states) {
        if (!s.is_object()) Bad(top, "a state must be an object");
        AnimatorState state;
        state.name = String(s, "name", top);
        const std::string where = top + " state '" + state.name + "'";
        if (c->FindState(state.name)) Bad(where, "declared twice");
        state.duration = Number(s, "duration", where, 0);
        state.loop = Bool(s, "loop", where, false);
        for (auto& e : ListOf(s, "events", where)) state.events.push_back(ParseEvent(e, where));
        // FireEvents walks the list in order, so it has to be sorted by time. The stable sort
        // keeps events at the same time in written order: a at 0.5, b at 0.2 and c at 0.5 become
        // b, a, c.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        for (auto& t : ListOf(s, "transitions", where)) {
            if (!t.is_object()) Bad(where, "a transition must be an object");
            AnimatorTransition tr;
            tr.to = String(t, "to", where);
            // "trigger" wins when both keys are present, and "bool" and "value" are then not read.
            // With neither, the error names "bool" as missing.
            if (Member(t, "trigger")) {
                tr.parameter = String(t, "trigger", where);
                tr.trigger = true;
            } else {
                tr.parameter = String(t, "bool", where);
                tr.value = Bool(t, "value", where, true);
            }
            // Transitions keep their written order, which is their priority: Advance takes the
            // first that matches.
            state.transitions.push_back(std::move(tr));
        }
        c->states.push_back(std::move(state));
    }
    c->defaultState = String(root, "defaultState", top, false);
    // Without a named default the first state in the text is used. A name given explicitly is not
    // looked up here; Validate reports it if no such state exists.
    if (c->defaultState.empty()) c->defaultState = c->states.front().name;
    return c;
}

// The pointer leads into the controller's own vector, so it holds as long as the controller does.
// Parse returns a pointer to const, so the vector no longer grows once callers can see it.
const AnimatorState* AnimatorController::FindState(const std::string& state) const {
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameter) const {
    for (auto& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

std::vector<std::string> AnimatorController::Validate(const std::function<bool(const std::string&)>& isMethod) const {
    std::vector<std::string> problems;
    const std::string top = "animator controller '" + name + "'";
    if (!FindState(defaultState)) problems.push_back(top + ": default state '" + defaultState + "' does not exist");
    for (auto& s : states) {
        const std::string where = top + " state '" + s.name + "'";
        for (auto& t : s.transitions) {
            if (!FindState(t.to)) problems.push_back(where + ": transition to missing state '" + t.to + "'");
            const AnimatorParameter* p = FindParameter(t.parameter);
            // The kind matters because taking a trigger transition sets its parameter back to 0,
            // which on a bool would clear a value meant to last.
            auto wanted = t.trigger ? AnimatorParameter::Type::Trigger : AnimatorParameter::Type::Bool;
            if (!p)
                problems.push_back(where + ": transition on undeclared parameter '" + t.parameter + "'");
            else if (p->type != wanted)
                problems.push_back(where + ": transition on '" + t.parameter + "', which is not a " +
                                   (t.trigger ? "trigger" : "bool"));
        }
        for (auto& e : s.events) {
            // Advance stops a state's time at its duration, so an event at 1.2 in a 1 second state
            // would not be reached. One exactly at the end is fine.
            if (e.time > s.duration)
                problems.push_back(where + ": event '" + e.method + "' lies after the state's end");
            // An empty function skips this check, so a controller can be validated without a list
            // of registered methods.
            if (isMethod && !isMethod(e.method))
                problems.push_back(where + ": event method '" + e.method + "' is not registered");
        }
    }
    return problems;
}

}  // namespace eng
