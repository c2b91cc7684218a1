// java.util.Locale, android.os.Build, android.widget.Toast, java.lang.String,
// java.lang.Class and java.lang.reflect.Array.
#include "engine/android/Bridge.h"
#include "engine/android/BuiltinClasses.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Settings.h"

namespace eng::android {
namespace {
constexpr const char* kToast = "android.widget.Toast";
constexpr const char* kArray = "java.lang.reflect.Array";

// The default locale's language and country, as set (case kept).
class LocaleInstance : public JavaInstance {
public:
    LocaleInstance() : JavaInstance("java.util.Locale") {
        Def("getLanguage", {0}, [](const JavaArgs&) -> JavaValue { return Language(); });
        Def("getCountry", {0}, [](const JavaArgs&) -> JavaValue { return Country(); });
        // Gives en_US with the default settings and just en when the country is set to empty. The
        // settings are read on each call, so a locale object obtained earlier follows later
        // changes.
        Def("toString", {0}, [](const JavaArgs&) -> JavaValue {
            return Country().empty() ? Language() : Language() + "_" + Country();
        });
    }
    static std::string Language() { return Settings::Get<std::string>("locale.language", "en"); }
    static std::string Country() { return Settings::Get<std::string>("locale.country", "US"); }
};

class ToastInstance : public JavaInstance {
public:
    ToastInstance(Bridge& bridge, std::string text, int duration) : JavaInstance(kToast) {
        record = {std::move(text), duration};
        // The handlers sit in this object's own table and point back at it, so they must not be
        // copied out and kept beyond its life. The bridge is held by plain pointer too and has to
        // outlive the toast.
        auto self = this;
        Bridge* b = &bridge;
        Def("show", {0}, [self, b](const JavaArgs&) -> JavaValue {
            // The record is read when show is called, so text and duration set after makeText but
            // before show are the ones reported.
            b->RecordToast(self->record);
            return {};
        });
        Def("cancel", {0}, [](const JavaArgs&) -> JavaValue { return {}; });
        // Placed in the table without Def, so the handler checks the count itself before it
        // touches a[0].
        methods["setText"] = [self](const JavaArgs& a) -> JavaValue {
            ExpectArity(kToast, "setText", a, {1});
            self->record.text = a[0].As<std::string>();
            return {};
        };
        methods["setDuration"] = [self](const JavaArgs& a) -> JavaValue {
            ExpectArity(kToast, "setDuration", a, {1});
            self->record.duration = a[0].As<int32_t>();
            return {};
        };
    }
    ToastRecord record;
};

class StringInstance : public JavaInstance {
public:
    explicit StringInstance(std::string v) : JavaInstance("java.lang.String"), value(std::move(v)) {
        auto self = this;
        Def("toString", {0}, [self](const JavaArgs&) -> JavaValue { return self->value; });
        Def("length", {0}, [self](const JavaArgs&) -> JavaValue { return static_cast<int32_t>(self->value.size()); });
    }
    std::string value;
};

// Stands for a class by its name alone. Array.newInstance reads that name back to label the array
// it makes.
class ClassInstance : public JavaInstance {
public:
    explicit ClassInstance(std::string n) : JavaInstance("java.lang.Class"), name(std::move(n)) {
        auto self = this;
        Def("getName", {0}, [self](const JavaArgs&) -> JavaValue { return self->name; });
    }
    std::string name;
};

class ArrayInstance : public JavaInstance {
public:
    // The element name only shapes the class name: java.lang.String gives [Ljava.lang.String; as
    // the array's class. The n items start as null values.
    ArrayInstance(const std::string& element, size_t n) : JavaInstance("[L" + element + ";"), items(n) {}
    std::vector<JavaValue> items;
};

// Finds the array behind the first argument. A value that is no object fails in As with a
// ClassCastException; a null handle or an object of another class gives a null pointer here and
// the IllegalArgumentException. The reference stays valid while the handle in args keeps the array
// alive, so use it only within the call.
ArrayInstance& ArrayArg(const JavaArgs& a, const char* method) {
    auto* arr = a.at(0).As<JavaObject>().As<ArrayInstance>();
    if (!arr) throw JavaException(std::string("IllegalArgumentException: Array.") + method + " needs an array");
    return *arr;
}

// Accepts 0 up to length minus 1: with three items, index 2 passes while 3 and -1 throw. An empty
// array refuses every index. Callers check the argument count first.
size_t IndexArg(const ArrayInstance& arr, const JavaArgs& a) {
    int32_t i = a.at(1).As<int32_t>();
    if (i < 0 || static_cast<size_t>(i) >= arr.items.size())
        throw JavaException("ArrayIndexOutOfBoundsException: index " + std::to_string(i) + " of length " +
                            std::to_string(arr.items.size()));
    return static_cast<size_t>(i);
}
}  // namespace

// Wraps the name as given; whether such a class is registered is not checked here.
JavaObject MakeClassObject(const std::string& name) { return JavaObject(std::make_shared<ClassInstance>(name)); }

// Builds each class in a local table and moves it into the bridge. Only java.lang.String gets a
// constructor; the locale, toast and array objects come from static methods instead.
void RegisterSystemClasses(Bridge& bridge) {
    JavaClassImpl locale;
    locale.staticMethods["getDefault"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity("java.util.Locale", "getDefault", a, {0});
        return JavaObject(std::make_shared<LocaleInstance>());
    };
    bridge.Register("java.util.Locale", std::move(locale));

    JavaClassImpl build;
    // A static field is a function run on each read, so the value is asked for when needed and not
    // fixed at registration.
    build.staticFields["MODEL"] = []() -> JavaValue { return SystemInfo::DeviceModel(); };
    bridge.Register("android.os.Build", std::move(build));
    JavaClassImpl version;
    version.staticFields["SDK_INT"] = []() -> JavaValue { return SystemInfo::SystemVersionCode(); };
    bridge.Register("android.os.Build$VERSION", std::move(version));

    JavaClassImpl toast;
    // The first argument counts toward the three but is not looked at. A null text becomes an
    // empty string, while a duration that is not an int throws.
    toast.staticMethods["makeText"] = [b = &bridge](const JavaArgs& a) -> JavaValue {
        ExpectArity(kToast, "makeText", a, {3});
        return JavaObject(std::make_shared<ToastInstance>(*b, a[1].As<std::string>(), a[2].As<int32_t>()));
    };
    toast.staticFields["LENGTH_SHORT"] = []() -> JavaValue { return 0; };
    toast.staticFields["LENGTH_LONG"] = []() -> JavaValue { return 1; };
    bridge.Register(kToast, std::move(toast));

    JavaClassImpl string;
    // No argument and a null argument both give an empty string.
    string.construct = [](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        ExpectArity("java.lang.String", "<init>", a, {0, 1});
        return std::make_shared<StringInstance>(a.empty() ? std::string() : a[0].As<std::string>());
    };
    bridge.Register("java.lang.String", std::move(string));
    // Registered with empty tables so that the name is known to the bridge; instances are made by
    // MakeClassObject.
    bridge.Register("java.lang.Class", JavaClassImpl{});

    JavaClassImpl array;
    array.staticMethods["newInstance"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity(kArray, "newInstance", a, {2});
        auto* cls = a[0].As<JavaObject>().As<ClassInstance>();
        // Reached for a null handle and also for an object that is not a class object.
        if (!cls) throw JavaException("NullPointerException: Array.newInstance without a class");
        int32_t n = a[1].As<int32_t>();
        // Must come before the cast to size_t, which would turn -1 into a huge length. Zero is
        // allowed and makes an empty array.
        if (n < 0) throw JavaException("NegativeArraySizeException: " + std::to_string(n));
        return JavaObject(std::make_shared<ArrayInstance>(cls->name, static_cast<size_t>(n)));
    };
    array.staticMethods["set"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity(kArray, "set", a, {3});
        auto& arr = ArrayArg(a, "set");
        // The value is stored with its kind unchanged. Handles share the one array, so the change
        // shows through all of them.
        arr.items[IndexArg(arr, a)] = a[2];
        return {};
    };
    array.staticMethods["get"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity(kArray, "get", a, {2});
        auto& arr = ArrayArg(a, "get");
        return arr.items[IndexArg(arr, a)];
    };
    array.staticMethods["getLength"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity(kArray, "getLength", a, {1});
        return static_cast<int32_t>(ArrayArg(a, "getLength").items.size());
    };
    bridge.Register(kArray, std::move(array));
}

}  // namespace eng::android
