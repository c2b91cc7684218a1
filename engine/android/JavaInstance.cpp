/*
 * Answers Java-style calls and field reads by looking names up in an instance's own tables, and
 * turns a missing name or wrong argument count into a JavaException. Def wraps a handler in a
 * count check, so Invoke has only the name to look up; handlers put straight into the table must
 * check their own counts, which ExpectArity does for them. Class registration is passed on to the
 * bridge.
 */
#include "engine/android/JavaInstance.h"

#include <algorithm>

#include "engine/android/Bridge.h"

namespace eng::android {

JavaValue JavaInstance::Invoke(const std::string& method, const JavaArgs& args) {
    auto it = methods.find(method);
    if (it == methods.end()) ThrowNoSuchMethod(className, method, args);
    return it->second(args);
}

JavaValue JavaInstance::GetField(const std::string& field) {
    auto it = fields.find(field);
    if (it == fields.end()) throw JavaException("NoSuchFieldError: " + className + "." + field);
    return it->second();
}

void JavaInstance::Def(const std::string& name, std::initializer_list<size_t> counts, Method m) {
    // The counts are copied into a vector because the initializer_list's array does not outlive
    // the Def call. Defining a name twice replaces the first handler; there are no overloads.
    methods[name] = [cls = className, name, list = std::vector<size_t>(counts), m = std::move(m)](const JavaArgs& a) {
        if (std::find(list.begin(), list.end(), a.size()) == list.end()) ThrowNoSuchMethod(cls, name, a);
        return m(a);
    };
}

void ThrowNoSuchMethod(const std::string& className, const std::string& method, const JavaArgs& args) {
    std::string text = "NoSuchMethodError: " + className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i].ToString();
    throw JavaException(text + ")");
}

void ExpectArity(const std::string& className, const std::string& method, const JavaArgs& args,
                 std::initializer_list<size_t> counts) {
    if (std::find(counts.begin(), counts.end(), args.size()) == counts.end())
        ThrowNoSuchMethod(className, method, args);
}

void RegisterClass(const std::string& javaName, JavaClassImpl impl) { Bridge::Start().Register(javaName, std::move(impl)); }

bool IsClassRegistered(const std::string& javaName) {
    Bridge* b = Bridge::Reach();
    return b && b->IsRegistered(javaName);
}

}  // namespace eng::android
