#pragma once
// The daily sign-in page, a page of the free-coins hub. So far: its opening
// at launch and from the after-level popups, and whether today's reward was
// collected while it showed; the day cards come with the page.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"

namespace game {

class SignInPanel : public eng::Behaviour {
public:
    // Today's sign-in reward was collected while the page showed.
    bool isCollect = false;

    // The doubled sign-in reward; only logs until the panel is built.
    void GetDoubleCollect() { eng::Log::Info("SignInPanel::GetDoubleCollect"); }
    // Locks the map hub and opens the page a second later ("TodaySignIn").
    void ShowPanelAtStart();
    void TodaySignIn();
    // Opens the free-coins hub on its sign-in tab.
    void ShowSignInPanel();

    static void Declare(eng::Methods<SignInPanel> m) { m.Call("TodaySignIn", &SignInPanel::TodaySignIn); }
};

}  // namespace game
