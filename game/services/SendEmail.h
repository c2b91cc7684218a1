#pragma once
// Intents that send a file by e-mail or share a video, started from the
// current activity (the bridge records them; nothing is executed here).
#include <string>
#include <vector>

#include "engine/android/JavaValue.h"

namespace game {

// The package and class of the activity a share is aimed at.
struct ShareActivityInfo {
    std::string packageName;
    std::string name;
};

class SendEmail {
public:
    static inline std::string contactTarget;

    // Logs "file !exits" and stops when the file is missing.
    static void SendFileTo(const std::string& email, const std::string& title, const std::string& subject,
                           const std::string& content, const std::string& path);
    // Through the file provider; stops when the file is missing.
    static void ContactWithImage(const std::string& path, const std::vector<std::string>& to, const std::string& title,
                                 const std::string& text);
    static void SendEmailWithImage(const std::string& title, const std::string& text, const std::string& path);
    // The chooser over a video share aimed at one activity; not started.
    static eng::android::JavaObject BuildShareFileToActivityIntent(const std::string& title,
                                                                   const std::string& destination,
                                                                   const ShareActivityInfo& activityInfo);
};

class SendEmailAndroid {
public:
    // Through a chooser titled "Feedback"; the file goes along only when it exists.
    static void SendFileTo(const std::string& email, const std::string& title, const std::string& subject,
                           const std::string& content, const std::string& path);
};

}  // namespace game
