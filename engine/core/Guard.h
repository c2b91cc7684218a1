#pragma once
// Every callback the engine makes runs inside a guard: an exception is logged
// as "Exception in <kind> <where>: <what>" and the caller goes on.
#include <functional>
#include <string>

namespace eng::Guard {

// Returns false when the call threw.
bool Run(const char* kind, const std::string& where, const std::function<void()>& call);

template <class F>
bool Call(const char* kind, const std::string& where, F&& f) {
    return Run(kind, where, std::function<void()>(std::forward<F>(f)));
}

}  // namespace eng::Guard
