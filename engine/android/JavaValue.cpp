/*
 * Holds the reading and printing rules for values that cross the bridge. Each As specialization
 * first looks for its own kind, then for the few kinds it may widen or read as null, and otherwise
 * ends in CastError, which names the kind and the value in a ClassCastException. ToString visits
 * the same variant to give the text used in those errors and in the argument list of
 * NoSuchMethodError. The proxy classes at the end take calls by method name.
 */
#include "engine/android/JavaValue.h"

#include <sstream>

#include "engine/android/JavaInstance.h"

namespace eng::android {
namespace {
// The case numbers are positions in JavaValue::Variant, so adding or moving an alternative there
// means changing this switch too. The string array, index 9, is the one that reaches default.
const char* KindName(const JavaValue::Variant& v) {
    switch (v.index()) {
        case 0: return "null";
        case 1: return "boolean";
        case 2: return "int";
        case 3: return "long";
        case 4: return "float";
        case 5: return "double";
        case 6: return "String";
        case 7: return "Object";
        case 8: return "Proxy";
        default: return "String[]";
    }
}

[[noreturn]] void CastError(const JavaValue& v, const char* to) {
    throw JavaException(std::string("ClassCastException: ") + KindName(v.Raw()) + " " + v.ToString() +
                        " cannot be read as " + to);
}
}  // namespace

std::string JavaObject::ClassName() const { return instance ? instance->ClassName() : "null"; }

bool JavaValue::IsNull() const {
    if (std::holds_alternative<std::monostate>(value)) return true;
    // A value can hold an object or proxy alternative whose pointer is empty; it counts as null
    // although its variant index is not 0.
    if (auto* o = std::get_if<JavaObject>(&value)) return o->IsNull();
    if (auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&value)) return *p == nullptr;
    return false;
}

template <>
bool JavaValue::As<bool>() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    CastError(*this, "boolean");
}

template <>
int32_t JavaValue::As<int32_t>() const {
    // Nothing narrows to int: a long holding 5 throws here, though an int holding 5 can be read as
    // a long.
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    CastError(*this, "int");
}

template <>
int64_t JavaValue::As<int64_t>() const {
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    if (auto* l = std::get_if<int64_t>(&value)) return *l;
    CastError(*this, "long");
}

template <>
float JavaValue::As<float>() const {
    if (auto* f = std::get_if<float>(&value)) return *f;
    // Doubles and longs are refused, but an int is taken even where float cannot hold it exactly:
    // 16777217 reads as 16777216.
    if (auto* i = std::get_if<int32_t>(&value)) return static_cast<float>(*i);
    CastError(*this, "float");
}

template <>
double JavaValue::As<double>() const {
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    // Exact up to 2^53 in magnitude; larger longs may be rounded to the nearest double.
    if (auto* l = std::get_if<int64_t>(&value)) return static_cast<double>(*l);
    CastError(*this, "double");
}

template <>
std::string JavaValue::As<std::string>() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    // IsNull also covers a null object and a null proxy, so those read as an empty string. The
    // object, proxy and array reads below accept only the plain null besides their own kind; a
    // null proxy read as an object throws.
    if (IsNull()) return {};
    CastError(*this, "String");
}

template <>
JavaObject JavaValue::As<JavaObject>() const {
    if (auto* o = std::get_if<JavaObject>(&value)) return *o;
    if (std::holds_alternative<std::monostate>(value)) return {};
    CastError(*this, "Object");
}

template <>
std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>() const {
    if (auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&value)) return *p;
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    CastError(*this, "Proxy");
}

template <>
std::vector<std::string> JavaValue::As<std::vector<std::string>>() const {
    if (auto* a = std::get_if<std::vector<std::string>>(&value)) return *a;
    if (std::holds_alternative<std::monostate>(value)) return {};
    CastError(*this, "String[]");
}

std::string JavaValue::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t l) const { return std::to_string(l) + "L"; }
        std::string operator()(float f) const {
            // The stream's default format keeps six significant digits and drops trailing zeros,
            // so 2.0f prints as 2f and a double 2.0 prints as 2, just like an int.
            std::ostringstream o;
            o << f;
            return o.str() + "f";
        }
        std::string operator()(double d) const {
            std::ostringstream o;
            o << d;
            return o.str();
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const JavaObject& o) const { return o.IsNull() ? "null" : o.ClassName(); }
        std::string operator()(const std::shared_ptr<JavaProxy>& p) const {
            return p ? "proxy:" + p->InterfaceName() : "null";
        }
        std::string operator()(const std::vector<std::string>& a) const {
            std::string out = "[";
            // The separator carries the opening quote: for a and b the first step adds "a" and the
            // second adds , "b", giving ["a", "b"]. An empty array gives [].
            for (size_t i = 0; i < a.size(); ++i) out += (i ? ", \"" : "\"") + a[i] + "\"";
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

JavaValue JavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
    ThrowNoSuchMethod(interfaceName, method, args);
}

namespace {
class RunnableProxy : public JavaProxy {
public:
    explicit RunnableProxy(std::function<void()> f) : JavaProxy("java.lang.Runnable"), run(std::move(f)) {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        // The only call accepted is run with no arguments; anything else fails as it would on a
        // proxy without methods. An empty function is allowed and makes run do nothing.
        if (method != "run" || !args.empty()) ThrowNoSuchMethod(InterfaceName(), method, args);
        if (run) run();
        return {};
    }

private:
    std::function<void()> run;
};
}  // namespace

std::shared_ptr<JavaProxy> Runnable(std::function<void()> f) { return std::make_shared<RunnableProxy>(std::move(f)); }

}  // namespace eng::android
