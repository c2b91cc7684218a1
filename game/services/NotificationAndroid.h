#pragma once
// Cancels through the Android notification service; nothing in the game calls it.
#include <string>

namespace game {

class NotificationAndroid {
public:
    static void Cancel(int id);
    static void Cancel(const std::string& tag, int id);
    static void CancelAll();
};

}  // namespace game
