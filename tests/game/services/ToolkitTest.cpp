// The toolkit bridge: answers through the Android side, each fallback when
// the toolkit classes throw, the video task, and the recorded intents.
#include <gtest/gtest.h>

#include "engine/android/Bridge.h"
#include "engine/android/BuiltinClasses.h"
#include "engine/android/JavaClass.h"
#include "engine/android/JavaInstance.h"
#include "engine/app/Application.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "game/services/SendEmail.h"
#include "game/services/ToolkitManager.h"
#include "tests/game/services/ServicesWorld.h"

namespace {

using game::AndroidToolkit::ToolkitManager;
using servicestest::ServicesWorld;

// Drives the static calls of ToolkitManager and the mail and share helpers against a recorded
// Android side, so that no real device is needed. Options fixes the app version and the screen
// density from which the expected numbers follow. The first tests compare answers from working
// classes with those after BreakToolkit has put throwing ones in their place. The Intents tests
// send mails about a small file and read back the intents that were started, with their extras,
// and the log lines.
hubtest::HubOptions Options() {
    hubtest::HubOptions o;
    o.world.settings["app.version"] = "2.31.0";
    o.world.settings["screen.dpi"] = "320";  // density 2
    return o;
}

// Every toolkit class replaced by one whose methods and constructor throw.
void BreakToolkit() {
    // One method table serves all seven classes: it holds the union of their method names, so a
    // class may get names that it never uses.
    for (const std::string& name :
         {ToolkitManager::VersionClassName, ToolkitManager::NetworkClassName, ToolkitManager::ScreenClassName,
          ToolkitManager::ContactClassName, ToolkitManager::PolicyFullClassName, ToolkitManager::ShareFullClassName,
          ToolkitManager::LauncherTypeClassName}) {
        eng::android::JavaClassImpl broken;
        // The name is captured by value because the lambda stays in the class registry after this
        // loop has ended.
        auto thrower = [name](const eng::android::JavaArgs&) -> eng::android::JavaValue {
            throw eng::android::JavaException("RuntimeException: " + name + " is broken");
        };
        for (const char* m : {"getVersionCode", "getSystemVersionCode", "contact", "show", "doRtpj", "scanFile",
                              "isNetworkConnect", "isPad", "getScreenHeight", "getScreenDensity"})
            broken.staticMethods[m] = thrower;
        // Construction throws too, so a call that makes an object first fails just like a static
        // one.
        broken.construct = [name](const eng::android::JavaArgs&) -> std::shared_ptr<eng::android::JavaInstance> {
            throw eng::android::JavaException("RuntimeException: " + name + " cannot be made");
        };
        eng::android::RegisterClass(name, std::move(broken));
    }
}

TEST(Toolkit, AnswersThroughTheToolkitClassesWithTheActivity) {
    ServicesWorld w(Options());
    // The version text becomes one number: 2 * 10000 + 31 * 100 + 0 = 23100.
    EXPECT_EQ(ToolkitManager::GetVersionCode(), 23100);
    EXPECT_FALSE(ToolkitManager::LuncherFromNortification());
    EXPECT_FALSE(ToolkitManager::IsPad());
    EXPECT_TRUE(ToolkitManager::IsNetworkConnected());
    // 320 dpi over Android's base of 160 gives density 2, so 540 dp stands for 1080 pixels.
    EXPECT_FLOAT_EQ(ToolkitManager::GetScreenHeightDp(), 540.f);
    // "0" is the answer for success; a failed call returns the exception's text instead, as the
    // next test shows.
    EXPECT_EQ(ToolkitManager::Contact("help@example.org"), "0");
    EXPECT_EQ(ToolkitManager::Contact("help@example.org", "Stars", 4), "0");
    EXPECT_EQ(ToolkitManager::Share(), "0");
    EXPECT_EQ(ToolkitManager::ShowPurchaseNote(), "0");
    EXPECT_NO_THROW(ToolkitManager::Rtpj());
    EXPECT_NO_THROW(ToolkitManager::ScanFile("/sdcard/video.mp4"));

    auto contact = w.world.Android().CallsTo(ToolkitManager::ContactClassName, "contact");
    ASSERT_EQ(contact.size(), 2u);
    EXPECT_EQ(contact[1].args.size(), 4u);
    // The activity comes first, then the three values passed in. The recorder keeps a number bare,
    // while the strings further down carry their quotes.
    EXPECT_EQ(contact[1].args[3], "4");

    // The policy page's file name is a setting.
    EXPECT_EQ(ToolkitManager::ShowPolicy(), "0");
    eng::Settings::Set("toolkit.policyPage", "policy_de.html");
    ToolkitManager::ShowPolicy();
    auto shows = w.world.Android().CallsTo(ToolkitManager::PolicyFullClassName, "show");
    // The purchase note shown earlier goes through the same class and method, so it is record 0
    // and the two policy calls are 1 and 2. The setting is read at each call, so the new page name
    // works without a restart.
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].args[1], R"("file:///android_asset/webfiles/notice.html")");
    EXPECT_EQ(shows[1].args[1], R"("file:///android_asset/policy/privacy_policy.html")");
    EXPECT_EQ(shows[2].args[1], R"("file:///android_asset/policy/policy_de.html")");
}

TEST(Toolkit, ThrowingToolkitClassesFallBackAndTheBulkSaveStoresVersionCodeZero) {
    ServicesWorld w(Options());
    // Broken only after the world has started, so that the start itself runs with working classes.
    BreakToolkit();
    EXPECT_EQ(ToolkitManager::GetVersionCode(), 0);
    EXPECT_EQ(ToolkitManager::GetSystemVersionCode(), 0);
    EXPECT_FALSE(ToolkitManager::LuncherFromNortification());
    EXPECT_FALSE(ToolkitManager::IsNetworkConnected());
    EXPECT_FALSE(ToolkitManager::IsPad());
    EXPECT_EQ(ToolkitManager::GetScreenHeightDp(), 0.f);
    // All five calls are made while the list is built, before the first check. None may throw,
    // since each turns the exception into its returned text.
    for (const std::string& text : {ToolkitManager::Contact("a@b.c"), ToolkitManager::Contact("a@b.c", "t", 5),
                                    ToolkitManager::ShowPolicy(), ToolkitManager::ShowPurchaseNote(),
                                    ToolkitManager::Share()}) {
        EXPECT_NE(text, "0");
        EXPECT_NE(text.find("RuntimeException"), std::string::npos) << text;
    }
    // These two have no answer to fall back on, so the exception reaches the caller, who must be
    // ready to catch it.
    EXPECT_THROW(ToolkitManager::Rtpj(), eng::android::JavaException);
    EXPECT_THROW(ToolkitManager::ScanFile("/sdcard/a.mp4"), eng::android::JavaException);

    // The bulk save asks the toolkit for the version code, so the fallback 0 is written although
    // the settings say 2.31.0.
    w.Hub()->SaveDate();
    EXPECT_EQ(w.Get<int>("VersionCode"), 0);
}

TEST(Toolkit, AVideoWithoutItsBuilderIsNotSaved) {
    ServicesWorld w(Options());
    auto task = ToolkitManager::SaveVideo({"/a.png", "/b.png"}, "/out.mp4");
    // With no builder class the task still comes back, but it holds no Java object. IsOk must be
    // false then, and CheckResult names the class that was not found.
    EXPECT_FALSE(task.androidObj);
    EXPECT_FALSE(task.IsOk());
    EXPECT_NE(task.CheckResult().find("imagetomp4.ImagesToMp4"), std::string::npos) << task.CheckResult();

    // The string array the builder would get.
    auto array = game::AndroidToolkit::SaveVideoTask::javaArrayFromCS({"/a.png", "/b.png"});
    eng::android::JavaClass reflect("java.lang.reflect.Array");
    // The length is read through Java's own reflection class, which proves that the result is a
    // real Java array of two elements.
    EXPECT_EQ(reflect.CallStatic<int32_t>("getLength", array), 2);
}

class Intents : public ::testing::Test {
protected:
    ServicesWorld w{Options()};
    // Declared after w because members are built in this order: the world must be up when
    // FilesPath is asked.
    std::string file = eng::Application::FilesPath() + "/feedback.png";
    // The senders check that the file exists, so it must be written before each test.
    void SetUp() override { eng::fs::WriteAllText(file, "png"); }
    std::vector<eng::android::IntentRecord> Started() { return w.world.Android().Intents(); }
    static std::string Extra(const eng::android::IntentRecord& r, const std::string& key) {
        for (auto& [k, v] : r.extras)
            if (k == "android.intent.extra." + key) return v;
        // A marker different from the empty string, because some tests expect an extra that is
        // present but empty.
        return "<none>";
    }
};

TEST_F(Intents, SendFileToMailsTheFileOrLogsThatItIsMissing) {
    game::SendEmail::SendFileTo("help@example.org", "Title", "Subject", "Body", file);
    ASSERT_EQ(Started().size(), 1u);
    auto r = Started()[0];
    EXPECT_EQ(r.action, "android.intent.action.SEND");
    EXPECT_EQ(r.uri, "mailto:help@example.org");
    EXPECT_EQ(r.flags, 1);
    EXPECT_FALSE(r.chooser);
    EXPECT_EQ(Extra(r, "TITLE"), "Title");
    EXPECT_EQ(Extra(r, "SUBJECT"), "Subject");
    EXPECT_EQ(Extra(r, "TEXT"), "Body");
    EXPECT_EQ(Extra(r, "STREAM"), "file://" + file);

    game::SendEmail::SendFileTo("help@example.org", "Title", "Subject", "Body", file + ".missing");
    // The count stays at one: a missing file stops this form before any intent starts, and only
    // the log tells of it.
    EXPECT_EQ(Started().size(), 1u);
    EXPECT_EQ(w.LogsContaining("file !exits"), 1);

    // The other form goes through a chooser and leaves out a missing file.
    game::SendEmailAndroid::SendFileTo("help@example.org", "Title", "Subject", "Body", file + ".missing");
    ASSERT_EQ(Started().size(), 2u);
    EXPECT_TRUE(Started()[1].chooser);
    EXPECT_EQ(Started()[1].chooserTitle, "Feedback");
    EXPECT_EQ(Extra(Started()[1], "STREAM"), "<none>");
    EXPECT_EQ(Extra(Started()[1], "TEXT"), "Body");
}

TEST_F(Intents, ContactWithImageSharesTheFileThroughTheProvider) {
    game::SendEmail::SendEmailWithImage("Feedback", "Hello", file);
    ASSERT_EQ(Started().size(), 1u);
    auto r = Started()[0];
    EXPECT_EQ(r.type, "message/rfc822");
    // The extra is there with no address in it, so the mail opens without a recipient.
    EXPECT_EQ(Extra(r, "EMAIL"), "");
    EXPECT_EQ(Extra(r, "TITLE"), "Feedback");
    EXPECT_EQ(Extra(r, "SUBJECT"), "Feedback");
    EXPECT_EQ(Extra(r, "TEXT"), "Hello");
    // The file lies in the app's files folder, which the provider maps to "/files/", so another
    // app gets a content link and not the raw path.
    EXPECT_EQ(Extra(r, "STREAM"), "content://org.quillbrook.fileprovider666/files/feedback.png");
    EXPECT_EQ(w.LogsContaining("File path : " + file), 1);
    EXPECT_EQ(w.LogsContaining("7.0 url"), 1);

    game::SendEmail::ContactWithImage(file + ".missing", {"a@b.c"}, "t", "x");
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(Intents, TheShareIntentIsBuiltNotStarted) {
    auto chooser = game::SendEmail::BuildShareFileToActivityIntent("Share", "/sdcard/v.mp4", {"com.example", "com.example.Share"});
    EXPECT_TRUE(Started().empty());
    auto* intent = chooser.As<eng::android::IntentInstance>();
    // The cast gives null for an object that is not an intent, so this must stop the test before
    // the pointer is used.
    ASSERT_NE(intent, nullptr);
    auto r = intent->ToRecord();
    // The record of a chooser also shows the intent wrapped inside it: the title belongs to the
    // chooser, while action, component, type and extras come from the inner one.
    EXPECT_TRUE(r.chooser);
    EXPECT_EQ(r.chooserTitle, "Share");
    EXPECT_EQ(r.action, "android.intent.action.SEND");
    EXPECT_EQ(r.component, "com.example/com.example.Share");
    EXPECT_EQ(r.type, "video/*");
    EXPECT_EQ(Extra(r, "STREAM"), "file:///sdcard/v.mp4");
    EXPECT_EQ(Extra(r, "TEXT"), "");
    EXPECT_EQ(Extra(r, "SUBJECT"), "");
}

}  // namespace
