#pragma once
// The other phone platform's reminder calls: each does nothing here.
#include <string>

namespace game {

class NotificationiOS {
public:
    static void PopupOpenNotification() {}
    static void CancelAllNotification() {}
    static void CancelNotification(int /*id*/) {}
    static void SetNotification(int /*id*/, int /*seconds*/, const std::string& /*content*/) {}
};

}  // namespace game
