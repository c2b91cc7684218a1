/*
 * Drives the emulated Java side through JavaClass and JavaObject and compares each answer with
 * exact values or exception texts. The fixture builds a World whose settings hold a launch link,
 * so the activity has an intent to hand out from the start. Typed calls turn Java results into C++
 * values, and failures arrive as JavaException with the Java exception's name in the text. Several
 * tests then read the world's call record, which also keeps the calls that failed. Settings
 * changed in the middle of a test show up in the calls that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/android/Bridge.h"
#include "engine/android/JavaClass.h"
#include "engine/app/Application.h"
#include "engine/core/Settings.h"
#include "engine/test/World.h"

using namespace eng;
using namespace eng::android;

namespace {
// Fetches the static field anew at each use, so a test that calls it twice goes the whole way from
// the player class down to the intent or the facts it asks for.
JavaObject Activity() { return JavaClass(PlayerClass).GetStatic<JavaObject>("currentActivity"); }

// Turns a thrown JavaException into its text so that a table can compare strings. Other exception
// types pass through and fail the test. A call that throws nothing gives "(no exception)", which
// equals none of the expected texts.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const JavaException& e) {
        return e.what();
    }
    return "(no exception)";
}
}  // namespace

class JavaBridge : public ::testing::Test {
protected:
    // The link has to be in the config because the world is built before the test body runs. Its
    // %20 makes the decoded and the encoded query differ.
    static test::WorldConfig Config() {
        test::WorldConfig c;
        c.settings["android.intentUri"] = "qb://open?gift_code=123456&from=mail%20link";
        return c;
    }
    // GoogleTest constructs the fixture once per test, so each test starts with a new world and
    // the exact call counts below hold whatever ran before.
    test::World world{Config()};
};

TEST_F(JavaBridge, UnknownClassMethodAndFieldThrowAndAreRecorded) {
    // Each row pairs a call with the full error text. Arguments appear in it as they were passed,
    // numbers bare and strings in quotes, so an overload miss reads getPackageName(1) while the
    // language tag reads "fr" with its quotes.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* error;
    } cases[] = {
        {"class", [] { JavaClass("com.example.Missing"); }, "ClassNotFoundException: com.example.Missing"},
        {"new", [] { JavaObject::New("org.quillbrook.androidtoolkit.imagetomp4.ImagesToMp4"); },
         "ClassNotFoundException: org.quillbrook.androidtoolkit.imagetomp4.ImagesToMp4"},
        {"method", [] { Activity().Call("getWindowManager"); },
         "NoSuchMethodError: eng.android.PlayerActivity.getWindowManager()"},
        {"overload", [] { Activity().Call<std::string>("getPackageName", 1); },
         "NoSuchMethodError: eng.android.PlayerActivity.getPackageName(1)"},
        {"static", [] { JavaClass("java.util.Locale").CallStatic<JavaObject>("forLanguageTag", "fr"); },
         "NoSuchMethodError: java.util.Locale.forLanguageTag(\"fr\")"},
        {"field", [] { JavaClass("android.os.Build").GetStatic<std::string>("SERIAL"); },
         "NoSuchFieldError: android.os.Build.SERIAL"},
        {"null object", [] { JavaObject().Call<std::string>("getQuery"); }, "NullPointerException: getQuery() on a null object"},
        {"wrong type", [] { Activity().Call<int32_t>("getPackageName"); },
         "ClassCastException: String \"org.quillbrook.cards\" cannot be read as int"},
    };
    for (auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.name;

    // Naming the missing class is enough to leave a record, although the lookup threw and no
    // member was called. The record carries the same text as the exception.
    auto calls = world.Android().CallsTo("com.example.Missing");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, "class");
    EXPECT_EQ(calls[0].thread, "main");
    EXPECT_EQ(calls[0].exception, "ClassNotFoundException: com.example.Missing");
}

TEST_F(JavaBridge, RegisteredClassesAndFailingImplementations) {
    JavaClassImpl counter;
    // Runs for each New on the class and returns an instance with its own method table. The
    // implementation has no class-wide state, so two counters would not share a count.
    counter.construct = [](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        // The list {1} allows one argument only. New without arguments therefore ends in
        // NoSuchMethodError: test.Counter.<init>(), as checked further down.
        ExpectArity("test.Counter", "<init>", a, {1});
        auto obj = std::make_shared<JavaInstance>("test.Counter");
        // The count is held by a shared pointer that the method captures by value. It must outlive
        // this function, since "next" runs long after the constructor has returned.
        auto value = std::make_shared<int>(a[0].As<int32_t>());
        // Counts up before returning: built with 41, the first call gives 42 and the second 43.
        obj->methods["next"] = [value](const JavaArgs&) -> JavaValue { return ++*value; };
        // An ordinary C++ exception from an implementation does not reach the caller as it is. The
        // bridge reports it as a JavaException reading "RuntimeException: disk full".
        obj->methods["fail"] = [](const JavaArgs&) -> JavaValue { throw std::runtime_error("disk full"); };
        return obj;
    };
    RegisterClass("test.Counter", counter);
    auto c = JavaObject::New("test.Counter", 41);
    EXPECT_EQ(c.Call<int32_t>("next"), 42);
    // The method answers an int, and reading it as a 64-bit integer is accepted. Compare the wrong
    // type case above, where a String read as int throws.
    EXPECT_EQ(c.Call<int64_t>("next"), 43);
    EXPECT_EQ(ErrorOf([&] { c.Call("fail"); }), "RuntimeException: disk full");
    EXPECT_EQ(ErrorOf([] { JavaObject::New("test.Counter"); }), "NoSuchMethodError: test.Counter.<init>()");

    auto calls = world.Android().CallsTo("test.Counter");
    // One construction, two calls of next, the failing call and the refused constructor make five.
    // Records stand in call order, so index 3 is "fail" and index 4 the New without arguments.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, "new");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"41"});
    EXPECT_EQ(calls[1].result, "42");
    EXPECT_EQ(calls[2].member, "next");
    EXPECT_EQ(calls[3].exception, "RuntimeException: disk full");
}

TEST_F(JavaBridge, LaunchIntentQueryBeforeAndAfterSetDataNull) {
    auto intent = Activity().Call<JavaObject>("getIntent");
    auto data = intent.Call<JavaObject>("getData");
    ASSERT_FALSE(data.IsNull());
    // getQuery decodes %20 to a space while getEncodedQuery keeps the text of the link. Code that
    // splits the query on & or = gets different input from the two.
    EXPECT_EQ(data.Call<std::string>("getQuery"), "gift_code=123456&from=mail link");
    EXPECT_EQ(data.Call<std::string>("getEncodedQuery"), "gift_code=123456&from=mail%20link");
    EXPECT_EQ(data.Call<std::string>("getQueryParameter", "gift_code"), "123456");
    EXPECT_EQ(data.Call<std::string>("getScheme"), "qb");
    EXPECT_EQ(data.Call<std::string>("getHost"), "open");

    // Clearing the data marks the link as used for the whole activity, not just for this intent
    // object.
    intent.Call<JavaObject>("setData", nullptr);
    EXPECT_TRUE(intent.Call<JavaObject>("getData").IsNull());
    // The same link is not read twice, even through a fresh getIntent.
    EXPECT_TRUE(Activity().Call<JavaObject>("getIntent").Call<JavaObject>("getData").IsNull());

    // A new link (as on a resume with another intent) arms it again.
    Settings::Set("android.intentUri", "qb://open?gift_code=654321");
    EXPECT_EQ(Activity().Call<JavaObject>("getIntent").Call<JavaObject>("getData").Call<std::string>("getQuery"),
              "gift_code=654321");
    // Arming does not depend on the text being different. The link is set, cleared with null and
    // set again with the same text, and the data must be back. An implementation that compared
    // only the texts would take the second one for a link already read.
    Bridge::Current()->SetIntentUri("qb://open?gift_code=654321");
    Activity().Call<JavaObject>("getIntent").Call<JavaObject>("setData", nullptr);
    Bridge::Current()->SetIntentUri("qb://open?gift_code=654321");
    EXPECT_FALSE(Activity().Call<JavaObject>("getIntent").Call<JavaObject>("getData").IsNull());

    // A link without a query answers null.
    Bridge::Current()->SetIntentUri("qb://open");
    // CallWith returns the untyped value, so the null itself can be checked instead of a string
    // made from it.
    EXPECT_TRUE(Activity().Call<JavaObject>("getIntent").Call<JavaObject>("getData").CallWith("getQuery", {}).IsNull());
}

TEST_F(JavaBridge, ActivityLocaleAndDeviceFacts) {
    // The codes come back exactly as set. Neither the upper-case language nor the lower-case
    // country is normalised on the way through the locale object.
    Settings::Set("locale.language", "MS");
    Settings::Set("locale.country", "my");
    Settings::Set("device.model", "SM-T970");
    auto files = Activity().Call<JavaObject>("getFilesDir");
    EXPECT_EQ(files.Call<std::string>("getAbsolutePath"), Application::FilesPath());
    EXPECT_EQ(Activity().Call<std::string>("getPackageName"), "org.quillbrook.cards");
    auto locale = JavaClass("java.util.Locale").CallStatic<JavaObject>("getDefault");
    EXPECT_EQ(locale.Call<std::string>("getLanguage"), "MS");
    EXPECT_EQ(locale.Call<std::string>("getCountry"), "my");
    EXPECT_EQ(JavaClass("android.os.Build").GetStatic<std::string>("MODEL"), "SM-T970");
}

TEST_F(JavaBridge, ToolkitAnswersFromTheAppFacts) {
    const std::string pkg = "org.quillbrook.androidtoolkit.";
    auto activity = Activity();
    Settings::Set("device.systemVersionCode", "30");
    // The code is worked out from the app version 2.31.0: 2 * 10000 + 31 * 100 + 0 = 23100.
    EXPECT_EQ(JavaClass(pkg + "Version").CallStatic<int32_t>("getVersionCode", activity), 23100);
    EXPECT_EQ(JavaClass(pkg + "Version").CallStatic<int32_t>("getSystemVersionCode"), 30);
    EXPECT_TRUE(JavaClass(pkg + "Network").CallStatic<bool>("isNetworkConnect", activity));
    Settings::Set("network.reachable", "false");
    EXPECT_FALSE(JavaClass(pkg + "Network").CallStatic<bool>("isNetworkConnect", activity));
    EXPECT_FALSE(JavaClass(pkg + "Screen").CallStatic<bool>("isPad", activity));
    // Converts pixels to density-independent units: with the default screen, 1080 / 2 = 540. The
    // cast keeps the height in floating point like the density.
    float heightDp = static_cast<float>(JavaClass(pkg + "Screen").CallStatic<int32_t>("getScreenHeight", activity)) /
                     JavaClass(pkg + "Screen").CallStatic<float>("getScreenDensity", activity);
    EXPECT_EQ(heightDp, 540.f);

    // The object made here answers false and then true, so it reads the setting at each call and
    // not when it is constructed.
    auto launcher = JavaObject::New(pkg + "LauncherType");
    EXPECT_FALSE(launcher.Call<bool>("LuncherFromNortification", activity));
    Settings::Set("android.launchedFromNotification", "true");
    EXPECT_TRUE(launcher.Call<bool>("LuncherFromNortification", activity));

    JavaClass(pkg + "ContactModule").CallStatic("contact", activity, "help@quillbrook.org", "Feedback", 5);
    JavaObject::New(pkg + "share.ShareModule").Call("shareApp", activity);
    JavaClass(pkg + "PolicyActivity").CallStatic("show", activity, "file:///android_asset/policy/privacy.html");
    auto contact = world.Android().CallsTo(pkg + "ContactModule", "contact");
    ASSERT_EQ(contact.size(), 1u);
    // Recorded arguments are texts: an object shows as its class name, a string with quotes, a
    // number bare. The log line checked below leaves out the activity and the quotes.
    EXPECT_EQ(contact[0].args,
              (std::vector<std::string>{"eng.android.PlayerActivity", "\"help@quillbrook.org\"", "\"Feedback\"", "5"}));
    EXPECT_TRUE(Log::Contains("Toolkit ContactModule.contact(help@quillbrook.org, Feedback, 5)"));
    EXPECT_EQ(world.Android().CallsTo(pkg + "share.ShareModule", "shareApp").size(), 1u);
    EXPECT_EQ(world.Android().CallsTo(pkg + "PolicyActivity", "show").size(), 1u);
}

TEST_F(JavaBridge, StringArraysThroughReflection) {
    // The element type is passed as a class object, as Java's reflection expects, followed by the
    // length 2.
    auto array = JavaClass("java.lang.reflect.Array")
                     .CallStatic<JavaObject>("newInstance", JavaClass("java.lang.String"), 2);
    JavaClass("java.lang.reflect.Array").CallStatic("set", array, 0, JavaObject::New("java.lang.String", "a.png"));
    EXPECT_EQ(JavaClass("java.lang.reflect.Array").CallStatic<int32_t>("getLength", array), 2);
    EXPECT_EQ(JavaClass("java.lang.reflect.Array")
                  .CallStatic<JavaObject>("get", array, 0)
                  .Call<std::string>("toString"),
              "a.png");
    // The valid indexes are 0 and 1, so 2 is the first one past the end. The value 1 is no String
    // either, but the index error is the one that comes out.
    EXPECT_EQ(ErrorOf([&] { JavaClass("java.lang.reflect.Array").CallStatic("set", array, 2, 1); }),
              "ArrayIndexOutOfBoundsException: index 2 of length 2");
}
