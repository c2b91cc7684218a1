#pragma once
// The lose screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"

namespace game {

class LosePanel : public eng::Behaviour {
public:
    // The registered panel; a bare one is created when none is.
    static LosePanel* GetInstance();

    bool isShowing = false;
    bool isLockOrBoomLose = false;  // the level was lost to a chain lock or a bomb

    // Prepares the board for the lose screen.
    void LoseHideObject();
    // Target of "ShowLosePanel".
    void ShowLosePanel();
    void ReplayBtnBtnClick();
    // The unfinished-challenge screen of a fertile-field level.
    void NoFinishChallengeWin() { isShowing = true; }

    static void Declare(eng::Methods<LosePanel> m) { m.Call("ShowLosePanel", &LosePanel::ShowLosePanel); }
    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<LosePanel> instance;
};

}  // namespace game
