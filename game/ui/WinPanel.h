#pragma once
// The win screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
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
