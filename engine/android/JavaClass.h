#pragma once
// A Java class by name, for its static methods and fields. Naming an
// unregistered class throws "ClassNotFoundException: <name>".
#include <string>

#include "engine/android/JavaValue.h"

namespace eng::android {

class JavaClass {
public:
    explicit JavaClass(std::string name);

    const std::string& Name() const { return name; }

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const {
        return detail::Convert<R>(CallStaticWith(method, JavaArgs{JavaValue(std::forward<A>(args))...}));
    }
    JavaValue CallStaticWith(const std::string& method, JavaArgs args) const;
    template <class R>
    R GetStatic(const std::string& field) const {
        return detail::Convert<R>(GetStaticField(field));
    }
    JavaValue GetStaticField(const std::string& field) const;

    // The class as an argument (a java.lang.Class object).
    JavaObject AsObject() const;
    operator JavaValue() const { return AsObject(); }

private:
    std::string name;
};

// The engine's player class; its static field "currentActivity" is the activity.
inline constexpr const char* PlayerClass = "eng.android.Player";

}  // namespace eng::android
