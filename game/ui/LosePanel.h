#pragma once
// The lose screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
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
    eng::Ref<eng::PanelAnimation> losePanel;  // the show and hide animation, when the screen has one
    // The coins as shown: collected, level complete and total.
    std::string ccText, lcText, sumText;
    eng::Ref<eng::Text> ccUI, lcUI, sumUI;
    int hideEnds = 0;  // hides that reached their end

    // Prepares the board for the lose screen.
    void LoseHideObject();
    // Target of "ShowLosePanel": records the cards left and shows the screen.
    void ShowLosePanel();
    void LOSE_PANEL_ACTIVE(bool b);
    // The coins of a map level: the collected coins, credited during play already.
    void SetWinText();
    void ReplayBtnBtnClick();
    // Back to the map (target of "ToMapBtnClick" after a quit), or to the fertile-field screen.
    void ToMapBtnClick();
    void EndFF_level();
    // The end of the hide: the popup queue runs.
    void OutAnimComplete();
    // The unfinished-challenge screen of a fertile-field level.
    void NoFinishChallengeWin() { isShowing = true; }
    // Back to the map after the lose screen: it closes.
    void BACK_TO_MAP();

    void VisitRefs(eng::RefVisitor& v) override {
        v(losePanel);
        v(ccUI);
        v(lcUI);
        v(sumUI);
    }
    static void Declare(eng::Methods<LosePanel> m) {
        m.Call("ReplayBtnBtnClick", &LosePanel::ReplayBtnBtnClick);
        m.Call("ShowLosePanel", &LosePanel::ShowLosePanel);
        m.Call("ToMapBtnClick", &LosePanel::ToMapBtnClick);
        m.Call("EndFF_level", &LosePanel::EndFF_level);
        m.Call("OutAnimComplete", &LosePanel::OutAnimComplete);
    }
    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<LosePanel> instance;
};

}  // namespace game
