#pragma once
// The C++ side of Java classes: an instance answers its methods and fields
// from tables; a class is registered under its Java name with its
// constructor and its static members.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/android/JavaValue.h"

namespace eng::android {

class JavaInstance : public std::enable_shared_from_this<JavaInstance> {
public:
    using Method = std::function<JavaValue(const JavaArgs& args)>;
    using Field = std::function<JavaValue()>;

    explicit JavaInstance(std::string className) : className(std::move(className)) {}
    virtual ~JavaInstance() = default;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    const std::string& ClassName() const { return className; }
    // This instance as a handle (for methods that return `this`).
    JavaObject Self() { return JavaObject(shared_from_this()); }
    // Unknown names throw NoSuchMethodError / NoSuchFieldError.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);
    virtual JavaValue GetField(const std::string& field);

    // Defines a method that takes exactly one of the given argument counts.
    void Def(const std::string& name, std::initializer_list<size_t> counts, Method m);

    std::map<std::string, Method> methods;
    std::map<std::string, Field> fields;

private:
    std::string className;
};

struct JavaClassImpl {
    // Null: no constructor can be called from C++.
    std::function<std::shared_ptr<JavaInstance>(const JavaArgs& args)> construct;
    std::map<std::string, JavaInstance::Method> staticMethods;
    std::map<std::string, JavaInstance::Field> staticFields;
};

// Registers (or replaces) a class of the current app's bridge.
void RegisterClass(const std::string& javaName, JavaClassImpl impl);
bool IsClassRegistered(const std::string& javaName);

// Calls a proxy's method as the Java side would, recorded like any call; a
// failure inside it comes back as a JavaException.
JavaValue InvokeProxy(const std::shared_ptr<JavaProxy>& proxy, const std::string& method, const JavaArgs& args);

// Helpers for implementations.
[[noreturn]] void ThrowNoSuchMethod(const std::string& className, const std::string& method, const JavaArgs& args);
// Throws NoSuchMethodError unless args has one of the given counts.
void ExpectArity(const std::string& className, const std::string& method, const JavaArgs& args,
                 std::initializer_list<size_t> counts);

}  // namespace eng::android
