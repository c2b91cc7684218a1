#pragma once
// The account login.
#include "game/core/data/Date.h"

namespace game {

class FBCtrl {
public:
    // Logged in by social network or e-mail.
    static bool IsLogin() { return Date::GetInstance()->login > 0; }
};

}  // namespace game
