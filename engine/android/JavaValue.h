#pragma once
// Values that cross the Java bridge: null, bool, int, long, float, double,
// string, a Java object, a proxy (a C++ object implementing a Java
// interface) or a string array.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/android/JavaException.h"

namespace eng::android {

class JavaInstance;
class JavaProxy;
class JavaValue;
using JavaArgs = std::vector<JavaValue>;

// A handle to a Java-side object (implemented in C++); null when empty.
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(std::nullptr_t) {}
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance(std::move(instance)) {}

    // ClassNotFoundException for an unregistered class, NoSuchMethodError when
    // it has no constructor for these arguments.
    template <class... A>
    static JavaObject New(const std::string& className, A&&... args);
    static JavaObject NewWith(const std::string& className, JavaArgs args);

    // R is void, bool, int32_t, int64_t, float, double, std::string, JavaObject
    // or std::vector<std::string>.
    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const;
    JavaValue CallWith(const std::string& method, JavaArgs args) const;
    template <class R>
    R Get(const std::string& field) const;
    JavaValue GetField(const std::string& field) const;

    bool IsNull() const { return !instance; }
    explicit operator bool() const { return instance != nullptr; }
    std::string ClassName() const;
    const std::shared_ptr<JavaInstance>& Instance() const { return instance; }
    // The implementation behind the handle, when it is of type T.
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(instance.get());
    }
    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.instance == b.instance; }

private:
    std::shared_ptr<JavaInstance> instance;
};

class JavaValue {
public:
    using Variant = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObject,
                                 std::shared_ptr<JavaProxy>, std::vector<std::string>>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool v) : value(v) {}
    JavaValue(int32_t v) : value(v) {}
    JavaValue(int64_t v) : value(v) {}
    JavaValue(float v) : value(v) {}
    JavaValue(double v) : value(v) {}
    JavaValue(const char* v) : value(std::string(v)) {}
    // Any other pointer would silently become a bool.
    template <class T>
    JavaValue(T*) = delete;
    JavaValue(std::string v) : value(std::move(v)) {}
    JavaValue(JavaObject v) : value(std::move(v)) {}
    template <class P>
        requires std::is_base_of_v<JavaProxy, P>
    JavaValue(std::shared_ptr<P> v) : value(std::shared_ptr<JavaProxy>(std::move(v))) {}
    JavaValue(std::vector<std::string> v) : value(std::move(v)) {}

    // Null itself or a null object.
    bool IsNull() const;
    // Throws JavaException ("ClassCastException: ...") when the value is of
    // another kind. Null reads as an empty string, an empty array or a null
    // object; ints widen to long, float and double.
    template <class T>
    T As() const;
    const Variant& Raw() const { return value; }
    // For records and logs: null, true, 5, 5L, 1.5, "text", an object's class, proxy:<interface>.
    std::string ToString() const;

private:
    Variant value;
};

// Java-side calls on an object reach Invoke with the method name.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    const std::string& InterfaceName() const { return interfaceName; }
    // Default: NoSuchMethodError.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

private:
    std::string interfaceName;
};

// A java.lang.Runnable whose run() calls f.
std::shared_ptr<JavaProxy> Runnable(std::function<void()> f);

template <>
bool JavaValue::As<bool>() const;
template <>
int32_t JavaValue::As<int32_t>() const;
template <>
int64_t JavaValue::As<int64_t>() const;
template <>
float JavaValue::As<float>() const;
template <>
double JavaValue::As<double>() const;
template <>
std::string JavaValue::As<std::string>() const;
template <>
JavaObject JavaValue::As<JavaObject>() const;
template <>
std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>() const;
template <>
std::vector<std::string> JavaValue::As<std::vector<std::string>>() const;

namespace detail {
template <class T>
T Convert(const JavaValue& v) {
    if constexpr (std::is_void_v<T>)
        return;
    else if constexpr (std::is_same_v<T, JavaValue>)
        return v;
    else
        return v.As<T>();
}
}  // namespace detail

template <class... A>
JavaObject JavaObject::New(const std::string& className, A&&... args) {
    return NewWith(className, JavaArgs{JavaValue(std::forward<A>(args))...});
}

template <class R, class... A>
R JavaObject::Call(const std::string& method, A&&... args) const {
    JavaValue result = CallWith(method, JavaArgs{JavaValue(std::forward<A>(args))...});
    return detail::Convert<R>(result);
}

template <class R>
R JavaObject::Get(const std::string& field) const {
    return detail::Convert<R>(GetField(field));
}

}  // namespace eng::android
