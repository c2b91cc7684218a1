#pragma once
// The win screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include <array>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/MyUIBase.h"
#include "game/play/flow/EndLevelOperation.h"

namespace game {

class WinPanel : public MyUIBase {
public:
    WinPanel() { panelID = 4; }

    // The registered panel; a bare one is created when none is.
    static WinPanel* GetInstance();

    bool newWin = false;  // the level had never been won
    bool isShowing = false;
    int currentLevelStarCount = 0;  // the running level's stars
    int ChallengeCpMoney = 0;       // the fertile-field challenge coins
    int addtionMoney = 0;           // the season-pass bonus on the win coins
    std::array<eng::Ref<eng::Image>, 3> stars;    // the screen's three stars
    std::array<eng::Ref<eng::Image>, 3> starBgs;  // their grey backgrounds
    int showObjsCalls = 0, setWinTextCalls = 0;
    // Shows (true) or lets go of the star group; counts its calls until the screen builds it.
    void ShowObjs_win(bool show) {
        (void)show;
        ++showObjsCalls;
    }
    // The coin settlement and the level's save; counts its calls until the screen builds it.
    void SetWinText() { ++setWinTextCalls; }

    void WIN_PANEL_ACTIVE(bool show);
    // The continue button with the level's end operation.
    void BtnClick(EndLevelOperation operation);
    // The win coins once more, after the double-coins video; only logs until the button is built.
    void DoubleMoney() { eng::Log::Info("WinPanel::DoubleMoney"); }

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<WinPanel> instance;
};

}  // namespace game
