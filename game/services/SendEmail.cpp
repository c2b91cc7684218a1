/*
 * Builds Android intents through the Java bridge for mailing a file or an image and for sharing a
 * video. MailIntent assembles the mail for both SendFileTo forms, while ContactWithImage builds
 * its own and attaches the image through a FileProvider URI. The sending paths run inside Guarded,
 * which logs a standard exception and returns normally, so callers see no failure.
 * BuildShareFileToActivityIntent is not guarded, and its exceptions reach the caller.
 */
#include "game/services/SendEmail.h"

#include <exception>

#include "engine/android/JavaClass.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "game/services/ToolkitManager.h"

namespace game {

using eng::android::JavaClass;
using eng::android::JavaObject;

namespace {
constexpr const char* kIntent = "android.content.Intent";
// Must equal the authority declared for the FileProvider in the app's manifest, or getUriForFile
// throws.
constexpr const char* kFileProviderAuthority = "org.quillbrook.fileprovider666";

// Takes the name of the Java field, such as ACTION_SEND, and reads its value from the Intent class
// at run time.
std::string IntentConstant(const char* name) { return JavaClass(kIntent).GetStatic<std::string>(name); }
int32_t IntentFlag(const char* name) { return JavaClass(kIntent).GetStatic<int32_t>(name); }

JavaObject FileUri(const std::string& path) {
    // Uri.fromFile takes a java.io.File and not a string, so the path is wrapped first.
    return JavaClass("android.net.Uri").CallStatic<JavaObject>("fromFile", JavaObject::New("java.io.File", path));
}

// The mail intent both SendFileTo forms build; EXTRA_STREAM only when asked.
JavaObject MailIntent(const std::string& email, const std::string& title, const std::string& subject,
                      const std::string& content, const std::string* streamPath) {
    auto intent = JavaObject::New(kIntent, IntentConstant("ACTION_SEND"));
    intent.Call("addFlags", IntentFlag("FLAG_GRANT_READ_URI_PERMISSION"));
    // The recipient travels in the mailto: URI here, whereas ContactWithImage passes a list
    // through EXTRA_EMAIL.
    intent.Call("setData", JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", "mailto:" + email));
    intent.Call("putExtra", IntentConstant("EXTRA_TITLE"), title);
    intent.Call("putExtra", IntentConstant("EXTRA_SUBJECT"), subject);
    intent.Call("putExtra", IntentConstant("EXTRA_TEXT"), content);
    if (streamPath) intent.Call("putExtra", IntentConstant("EXTRA_STREAM"), FileUri(*streamPath));
    return intent;
}

void Start(const JavaObject& intent) { AndroidToolkit::CurrentActivity().Call("startActivity", intent); }

template <class F>
void Guarded(const char* what, F&& f) {
    // A throw abandons the rest of f, so an intent whose building failed halfway is not started.
    try {
        f();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string(what) + " failed: " + e.what());
    }
}
}  // namespace

void SendEmail::SendFileTo(const std::string& email, const std::string& title, const std::string& subject,
                           const std::string& content, const std::string& path) {
    if (!eng::fs::Exists(path)) {
        eng::Log::Info("file !exits");
        return;
    }
    Guarded("SendFileTo", [&] { Start(MailIntent(email, title, subject, content, &path)); });
}

void SendEmailAndroid::SendFileTo(const std::string& email, const std::string& title, const std::string& subject,
                                  const std::string& content, const std::string& path) {
    Guarded("SendFileTo", [&] {
        bool exists = eng::fs::Exists(path);
        auto intent = MailIntent(email, title, subject, content, exists ? &path : nullptr);
        // The chooser is a second intent wrapped around the mail, and this outer one is what gets
        // started.
        Start(JavaClass(kIntent).CallStatic<JavaObject>("createChooser", intent, std::string("Feedback")));
    });
}

void SendEmail::ContactWithImage(const std::string& path, const std::vector<std::string>& to, const std::string& title,
                                 const std::string& text) {
    if (!eng::fs::Exists(path)) return;
    Guarded("ContactWithImage", [&] {
        auto intent = JavaObject::New(kIntent, IntentConstant("ACTION_SEND"));
        // Marks the content as a mail message, which steers the send towards e-mail apps. On an
        // Intent, setType also clears data set earlier, so a mailto: URI placed before this line
        // would be lost.
        intent.Call("setType", std::string("message/rfc822"));
        // With no recipients the extra is left out altogether rather than passed as an empty
        // array.
        if (!to.empty()) intent.Call("putExtra", IntentConstant("EXTRA_EMAIL"), to);
        intent.Call("putExtra", IntentConstant("EXTRA_TITLE"), title);
        intent.Call("putExtra", IntentConstant("EXTRA_SUBJECT"), title);
        intent.Call("putExtra", IntentConstant("EXTRA_TEXT"), text);
        intent.Call("addFlags", IntentFlag("FLAG_GRANT_READ_URI_PERMISSION"));
        auto file = JavaObject::New("java.io.File", path);
        // The path is checked a second time, now through Java's File, the object the provider is
        // given; a negative answer leaves before anything starts.
        bool seen = file.Call<bool>("exists");
        eng::Log::Info(std::string("File exist : ") + (seen ? "True" : "False"));
        eng::Log::Info("File path : " + path);
        if (!seen) return;
        // The provider turns the file into a content URI, which the read flag set above lets the
        // receiving app open. getUriForFile throws for a path outside the provider's configured
        // folders, and Guarded then logs it.
        auto uri = JavaClass("androidx.core.content.FileProvider")
                       .CallStatic<JavaObject>("getUriForFile", AndroidToolkit::CurrentActivity(),
                                               std::string(kFileProviderAuthority), file);
        eng::Log::Info("7.0 url");
        intent.Call("putExtra", IntentConstant("EXTRA_STREAM"), uri);
        Start(intent);
    });
}

void SendEmail::SendEmailWithImage(const std::string& title, const std::string& text, const std::string& path) {
    ContactWithImage(path, {""}, title, text);
}

JavaObject SendEmail::BuildShareFileToActivityIntent(const std::string& title, const std::string& destination,
                                                     const ShareActivityInfo& activityInfo) {
    auto intent = JavaObject::New(kIntent, IntentConstant("ACTION_SEND"));
    // Package first, then class: this aims the intent at that one activity instead of leaving
    // Android to match it by action and type.
    intent.Call("setClassName", activityInfo.packageName, activityInfo.name);
    intent.Call("putExtra", IntentConstant("EXTRA_STREAM"), FileUri(destination));
    intent.Call("putExtra", IntentConstant("EXTRA_TEXT"), std::string());
    intent.Call("putExtra", IntentConstant("EXTRA_SUBJECT"), std::string());
    intent.Call("setType", std::string("video/*"));
    return JavaClass(kIntent).CallStatic<JavaObject>("createChooser", intent, title);
}

}  // namespace game
