#pragma once
// The lose screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/ui/MyUIBase.h"
#include "engine/invoke/Methods.h"

namespace game {

class LosePanel : public MyUIBase {
public:
    LosePanel() { panelID = 5; }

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
    // Back to the map after the lose screen: it closes.
    void BACK_TO_MAP();

    static void Declare(eng::Methods<LosePanel> m) { m.Call("ShowLosePanel", &LosePanel::ShowLosePanel); }
    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<LosePanel> instance;
};

}  // namespace game
