/*
 * Tests how the engine's Android layer behaves without starting anything: intents and toasts end
 * up as records and log lines, and runnables go to a UI worker thread. The fixtures hold a World,
 * whose Android() side gives back the recorded intents, toasts and calls. The threading tests post
 * work, wait for it through a ManualResetEvent or RunAndWait, and then check order, thread and log
 * text, including after an exception, at quit and on a stopped worker.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "engine/android/Bridge.h"
#include "engine/android/JavaClass.h"
#include "engine/android/ManualResetEvent.h"
#include "engine/app/Application.h"
#include "engine/test/World.h"

using namespace eng;
using namespace eng::android;

namespace {
JavaObject Activity() { return JavaClass(PlayerClass).GetStatic<JavaObject>("currentActivity"); }
// Takes the field name, not the value: "ACTION_SEND" gives "android.intent.action.SEND".
std::string Const(const char* name) { return JavaClass("android.content.Intent").GetStatic<std::string>(name); }
JavaObject Parse(const std::string& uri) { return JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", uri); }

// Appended from the main and the UI thread.
struct Trace {
    std::mutex m;
    std::vector<std::string> lines;
    void Add(std::string s) {
        std::lock_guard lock(m);
        lines.push_back(std::move(s));
    }
    std::vector<std::string> Get() {
        // Copies under the lock, so the caller compares a list no other thread is appending to.
        std::lock_guard lock(m);
        return lines;
    }
};
}  // namespace

class Intents : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so the records start from a fresh World.
    test::World world;
};

TEST_F(Intents, IntentsAndToastsAreRecordedAndLoggedNeverStarted) {
    auto activity = Activity();
    Application::OpenURL("market://details?id=org.quillbrook.cards");
    Application::OpenURL("sms:?subject=Play&body=Come%20on");
    Application::OpenURL("https://play.example.org/store/apps/details?id=org.quillbrook.cards");

    auto send = JavaObject::New("android.content.Intent", Const("ACTION_SEND"));
    send.Call<JavaObject>("setData", Parse("mailto:help@quillbrook.org"));
    send.Call<JavaObject>("setType", "message/rfc822");
    // The array is recorded as one string joined by commas, as the extras check below shows.
    send.Call<JavaObject>("putExtra", Const("EXTRA_EMAIL"), std::vector<std::string>{"a@b.org", "c@d.org"});
    send.Call<JavaObject>("putExtra", Const("EXTRA_SUBJECT"), "Feedback");
    send.Call<JavaObject>("putExtra", Const("EXTRA_TEXT"), "Device Name:Pixel");
    send.Call<JavaObject>("addFlags",
                          JavaClass("android.content.Intent").GetStatic<int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
    // The record describes the wrapped send intent; the wrapper shows up only in chooser and
    // chooserTitle.
    activity.Call("startActivity", JavaClass("android.content.Intent").CallStatic<JavaObject>("createChooser", send, "Feedback"));

    auto file = JavaObject::New("java.io.File", Application::FilesPath() + "/shot.png");
    // The file under FilesPath() is recorded as a content URI: /shot.png becomes /files/shot.png
    // behind the authority.
    auto stream = JavaClass("androidx.core.content.FileProvider")
                      .CallStatic<JavaObject>("getUriForFile", activity, "org.quillbrook.fileprovider666", file);
    auto share = JavaObject::New("android.content.Intent", Const("ACTION_SEND"));
    share.Call<JavaObject>("putExtra", Const("EXTRA_STREAM"), stream);
    activity.Call("startActivity", share);

    auto toastClass = JavaClass("android.widget.Toast");
    toastClass.CallStatic<JavaObject>("makeText", activity, "Saved", toastClass.GetStatic<int32_t>("LENGTH_LONG"))
        .Call("show");

    auto intents = world.Android().Intents();
    // Three OpenURL calls, the mail and the share make five. ASSERT stops the test here, since the
    // indexing below needs them all.
    ASSERT_EQ(intents.size(), 5u);
    EXPECT_EQ(intents[0].action, "android.intent.action.VIEW");
    EXPECT_EQ(intents[0].uri, "market://details?id=org.quillbrook.cards");
    EXPECT_EQ(intents[1].uri, "sms:?subject=Play&body=Come%20on");
    EXPECT_EQ(intents[2].uri, "https://play.example.org/store/apps/details?id=org.quillbrook.cards");

    const IntentRecord& mail = intents[3];
    EXPECT_EQ(mail.action, "android.intent.action.SEND");
    EXPECT_EQ(mail.uri, "mailto:help@quillbrook.org");
    EXPECT_EQ(mail.type, "message/rfc822");
    EXPECT_TRUE(mail.chooser);
    EXPECT_EQ(mail.chooserTitle, "Feedback");
    EXPECT_EQ(mail.flags, 1);
    using Extras = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(mail.extras, (Extras{{"android.intent.extra.EMAIL", "a@b.org,c@d.org"},
                                   {"android.intent.extra.SUBJECT", "Feedback"},
                                   {"android.intent.extra.TEXT", "Device Name:Pixel"}}));
    EXPECT_EQ(intents[4].extras,
              (Extras{{"android.intent.extra.STREAM", "content://org.quillbrook.fileprovider666/files/shot.png"}}));
    EXPECT_FALSE(intents[4].chooser);

    auto toasts = world.Android().Toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Saved");
    EXPECT_EQ(toasts[0].duration, 1);
    EXPECT_TRUE(Log::Contains("Android intent (not started): action=android.intent.action.VIEW uri=market://details"));
    EXPECT_TRUE(Log::Contains("Android toast: Saved"));
}

class UiThreadWork : public ::testing::Test {
protected:
    test::World world;
};

// The game thread posts a query to the UI thread and blocks until it answers.
TEST_F(UiThreadWork, BlockingQueryRunsOnTheUiThreadInOrder) {
    // The runnables hold these locals by reference, so the test must not return before they have
    // run; Wait and Drain see to that.
    Trace trace;
    ManualResetEvent answered;
    std::string answer;
    auto activity = Activity();
    for (int i = 0; i < 3; ++i)
        activity.Call("runOnUiThread", Runnable([&, i] { trace.Add("posted " + std::to_string(i)); }));
    activity.Call("runOnUiThread", Runnable([&] {
        answer = Activity().Call<std::string>("getPackageName");
        answered.Set();
    }));
    answered.Wait();
    EXPECT_EQ(answer, "org.quillbrook.cards");
    UiThread::Drain();  // the last runnable's own record lands after it set the event
    EXPECT_EQ(trace.Get(), (std::vector<std::string>{"posted 0", "posted 1", "posted 2"}));

    auto calls = world.Android().CallsTo("eng.android.PlayerActivity", "getPackageName");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, "ui");
    // Three trace runnables and the query make 4; counted before RunAndWait below can add to it.
    EXPECT_EQ(world.Android().CallsTo("java.lang.Runnable", "run").size(), 4u);

    // Starts at 0 so that 1 means run on the UI thread, -1 on another thread and 0 not run.
    int viaHelper = 0;
    UiThread::RunAndWait([&] { viaHelper = UiThread::IsUiThread() ? 1 : -1; });
    EXPECT_EQ(viaHelper, 1);
    EXPECT_FALSE(UiThread::IsUiThread());
}

TEST_F(UiThreadWork, ALongMainThreadWaitWarnsAndKeepsWaiting) {
    // The work takes 80 ms against a limit of 20 ms, so the warning comes well before the event is
    // set.
    ManualResetEvent::SetMainThreadWarningAfter(std::chrono::milliseconds(20));
    ManualResetEvent done;
    UiThread::Post([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        done.Set();
    });
    done.Wait();
    // The limit is static and would carry over to later tests.
    ManualResetEvent::SetMainThreadWarningAfter(std::chrono::seconds(5));
    EXPECT_TRUE(done.IsSet());
    EXPECT_TRUE(Log::Contains("The main thread has waited over 20 ms for another thread; still waiting"));
}

TEST_F(UiThreadWork, AThrowingRunnableIsLoggedAndTheWorkerGoesOn) {
    Activity().Call("runOnUiThread", Runnable([] { throw std::runtime_error("view gone"); }));
    std::atomic<bool> ran{false};
    // Queued behind the throwing runnable, so its return shows the worker survived.
    UiThread::RunAndWait([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Log::Contains("Exception in UI thread java.lang.Runnable.run: RuntimeException: view gone"));
}

// A component that, as it is destroyed, posts lifecycle calls to the UI
// thread and blocks until they ran: the worker outlives every OnDestroy.
TEST_F(UiThreadWork, CleanUpAtQuitCompletesAndQueuedWorkStillRuns) {
    // A local class cannot use the function's automatic variables, so the component reaches local
    // through a static pointer.
    static Trace* trace = nullptr;
    Trace local;
    trace = &local;
    struct AdClient : Behaviour {
        void OnDestroy() override {
            // Lives on this stack frame; the runnable may use it by reference because Wait holds
            // the frame until Set.
            ManualResetEvent done;
            done.Reset();
            Activity().Call("runOnUiThread", Runnable([&done] {
                trace->Add("onPause onStop onDestroy");
                done.Set();
            }));
            done.Wait();
            trace->Add("CleanUp returned");
            // Posted without waiting; it must still run before the trace is read after Quit.
            UiThread::Post([] { trace->Add("late work"); });
        }
    };
    GameObject::Create("ADManager")->AddComponent<AdClient>();
    world.Step();
    world.Quit();
    EXPECT_EQ(local.Get(), (std::vector<std::string>{"onPause onStop onDestroy", "CleanUp returned", "late work"}));
    // local is about to go, so the static must not keep its address.
    trace = nullptr;
}

TEST_F(UiThreadWork, WorkPostedAfterTheWorkerStoppedRunsInline) {
    UiWorker worker;
    worker.Stop();
    bool ran = false;
    worker.Post([&] { ran = true; });
    EXPECT_TRUE(ran);
    // With no thread left to wait for, this also runs at once; flipping ran back shows that the
    // second call ran too.
    worker.RunAndWait([&] { ran = false; });
    EXPECT_FALSE(ran);
}
