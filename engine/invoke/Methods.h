/*
 * Builds, for a declaring type, a table that maps method names to callables taking a plain
 * Behaviour pointer. The type's Declare receives a Methods handle and fills four maps, split by
 * argument kind; MethodsOf runs Declare on first request and then hands out the same const table.
 * Handles only point at the table, so base and derived declarations share it, and a later entry
 * under the same name in the same map replaces the earlier one.
 */
#pragma once
// Methods callable by name: a Behaviour type declares them once in
//   static void Declare(eng::Methods<T> m) { Base::Declare(m); m.Call("Name", &T::Name); }
// Invoke, SendMessage and animation events resolve names through this table.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

class Behaviour;

struct MethodTable {
    std::map<std::string, std::function<void(Behaviour*)>> calls;
    std::map<std::string, std::function<void(Behaviour*, const std::string&)>> messages;
    std::map<std::string, std::function<void(Behaviour*, int)>> intEvents;
    std::map<std::string, std::function<void(Behaviour*, float)>> floatEvents;
};

template <class T>
class Methods {
public:
    explicit Methods(MethodTable& t) : table(&t) {}

    // Lets a derived Declare hand its own handle to Base::Declare: the converted handle points at
    // the same table.
    template <class U>
        requires std::is_base_of_v<U, T>
    operator Methods<U>() const {
        return Methods<U>(*table);
    }

    template <class U>
        requires std::is_base_of_v<U, T>
    Methods& Call(const std::string& name, void (U::*method)()) {
        // The stored callable forgets U, so the cast restores it; b must be an object whose type
        // includes U.
        table->calls[name] = [method](Behaviour* b) { (dynamic_cast<U*>(b)->*method)(); };
        return *this;
    }
    template <class U>
        requires std::is_base_of_v<U, T>
    Methods& Message(const std::string& name, void (U::*method)(const std::string&)) {
        table->messages[name] = [method](Behaviour* b, const std::string& a) { (dynamic_cast<U*>(b)->*method)(a); };
        return *this;
    }
    // The parameter type of the member pointer picks this overload or the float one, so one name
    // may stand in both maps.
    template <class U>
        requires std::is_base_of_v<U, T>
    Methods& Event(const std::string& name, void (U::*method)(int)) {
        table->intEvents[name] = [method](Behaviour* b, int a) { (dynamic_cast<U*>(b)->*method)(a); };
        return *this;
    }
    template <class U>
        requires std::is_base_of_v<U, T>
    Methods& Event(const std::string& name, void (U::*method)(float)) {
        table->floatEvents[name] = [method](Behaviour* b, float a) { (dynamic_cast<U*>(b)->*method)(a); };
        return *this;
    }

private:
    MethodTable* table;
};

namespace detail {
// One table per declaring type, built on first use.
template <class T>
const MethodTable* MethodsOf() {
    // A type that merely inherits Declare passes too, because its handle converts to the base's.
    // Without any Declare the result is nullptr, not an empty table.
    if constexpr (requires(Methods<T> m) { T::Declare(m); }) {
        static const MethodTable table = [] {
            MethodTable t;
            T::Declare(Methods<T>(t));
            return t;
        }();
        return &table;
    } else {
        return nullptr;
    }
}
}  // namespace detail

}  // namespace eng
