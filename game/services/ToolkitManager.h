#pragma once
// The bridge to the Android toolkit library that the app carries beside the
// game: each operation opens one toolkit class and calls one method with the
// current activity. Value-returning calls fall back to 0, false or the
// exception's text; Rtpj and ScanFile let the exception through.
#include <string>
#include <vector>

#include "engine/android/JavaValue.h"

namespace game::AndroidToolkit {

class SaveVideoTask;

class ToolkitManager {
public:
    static inline const std::string VersionClassName = "org.quillbrook.androidtoolkit.Version";
    static inline const std::string NetworkClassName = "org.quillbrook.androidtoolkit.Network";
    static inline const std::string ScreenClassName = "org.quillbrook.androidtoolkit.Screen";
    static inline const std::string ContactClassName = "org.quillbrook.androidtoolkit.ContactModule";
    static inline const std::string PolicyFullClassName = "org.quillbrook.androidtoolkit.PolicyActivity";
    static inline const std::string ShareFullClassName = "org.quillbrook.androidtoolkit.share.ShareModule";
    static inline const std::string LauncherTypeClassName = "org.quillbrook.androidtoolkit.LauncherType";

    // The installed version code (2.31.0 is 23100); 0 when it cannot be read.
    static int GetVersionCode();
    static int GetSystemVersionCode();
    static bool LuncherFromNortification();
    // "0" when the call went through, else the exception's text.
    static std::string Contact(const std::string& email);
    static std::string Contact(const std::string& email, const std::string& title, int star);
    // The privacy-policy page among the app's assets (the setting "toolkit.policyPage").
    static std::string ShowPolicy();
    static std::string ShowPurchaseNote();
    static std::string Share();
    static void Rtpj();
    static void ScanFile(const std::string& path);
    static bool IsNetworkConnected();
    static bool IsPad();
    // The screen height in density-independent pixels.
    static float GetScreenHeightDp();
    static SaveVideoTask SaveVideo(const std::vector<std::string>& inputPaths, const std::string& outpath);
};

// The current activity: the static field "currentActivity" of the engine's player class.
eng::android::JavaObject CurrentActivity();

// Turns pictures into a video through the toolkit's video builder.
class SaveVideoTask {
public:
    static inline const std::string BuilderClassName = "org.quillbrook.androidtoolkit.imagetomp4.ImagesToMp4";

    SaveVideoTask(const std::vector<std::string>& inputPaths, const std::string& outpath);

    // The builder object; null when its creation failed.
    eng::android::JavaObject androidObj;

    static eng::android::JavaObject javaArrayFromCS(const std::vector<std::string>& values);
    // The builder's own answer; without a builder, the creation error's text.
    std::string CheckResult() const;
    bool IsOk() const { return CheckResult() == "ok"; }

private:
    std::string error;
};

}  // namespace game::AndroidToolkit

namespace game {
using AndroidToolkit::ToolkitManager;
}  // namespace game
