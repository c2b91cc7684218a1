#pragma once
// The lose screen (panel ID 5): the coins of a lost level and, in a fertile
// field, what the challenge still lacked; replay or the way back to the map.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class LosePanel : public MyUIBase {
public:
    LosePanel() { panelID = 5; }

    // The registered panel; a bare one is created when none is.
    static LosePanel* GetInstance();

    bool isShowing = false;
    bool isLockOrBoomLose = false;  // the level was lost to a chain lock or a bomb
    eng::Ref<eng::PanelAnimation> losePanel;  // the show and hide animation, when the screen has one
    // The coins as shown: collected, level complete, total and challenge.
    std::string ccText, lcText, sumText, challengeMoneyText;
    eng::Ref<eng::Text> ccUI, lcUI, sumUI, challengeUI;
    eng::Ref<eng::GameObject> lcRow, challengeRow;  // the level-complete and challenge lines
    eng::Ref<eng::GameObject> text_tryAgain, clearText, fertileFieldObj, tipsContainer;
    eng::Ref<LocalizationText> noFinishText;  // the fertile-field verdict
    std::string noFinishKey;
    eng::Ref<eng::RectTransform> cheng2;  // the x2 badge
    eng::Ref<eng::GameObject> bg;
    eng::Ref<eng::RectTransform> bgRt, winInfo, line;
    std::vector<eng::Ref<eng::GameObject>> tipsObj;  // the target copies of this showing
    int hideEnds = 0;  // hides that reached their end
    int lossCoins = 0;  // the level-complete and challenge coins credited by this showing

    // Prepares the board for the lose screen.
    void LoseHideObject();
    // Target of "ShowLosePanel": records the cards left and shows the screen.
    void ShowLosePanel();
    void LOSE_PANEL_ACTIVE(bool b);
    // Map layout and coins; the collected coins were credited during play already.
    void NormalMode();
    void SetWinText();
    // Fertile-field layout and coins.
    void FertileFieldMode();
    void SetFertileFieldWinText();
    // A fertile-field board cleared without the challenge: the lose screen instead of the win screen.
    void NoFinishChallengeWin();
    // Target of "GetDoubleMoney": the coins of the loss are doubled while a x2 reward lasts.
    void GetDoubleMoney();
    void ReplayBtnBtnClick();
    // Back to the map (target of "ToMapBtnClick" after a quit), or to the fertile-field screen.
    void ToMapBtnClick();
    void EndFF_level();
    // The end of the hide: the popup queue runs.
    void OutAnimComplete();
    // Back to the map after the lose screen: it closes.
    void BACK_TO_MAP();
    void REPLAY_CLICK();

    void VisitRefs(eng::RefVisitor& v) override;
    static void Declare(eng::Methods<LosePanel> m) {
        m.Call("ReplayBtnBtnClick", &LosePanel::ReplayBtnBtnClick);
        m.Call("ShowLosePanel", &LosePanel::ShowLosePanel);
        m.Call("ToMapBtnClick", &LosePanel::ToMapBtnClick);
        m.Call("EndFF_level", &LosePanel::EndFF_level);
        m.Call("GetDoubleMoney", &LosePanel::GetDoubleMoney);
        m.Call("OutAnimComplete", &LosePanel::OutAnimComplete);
    }
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowText(const eng::Ref<eng::Text>& ui, const std::string& text);
    void ClearTargets();
    bool scaled = false;
    static eng::Ref<LosePanel> instance;
};

}  // namespace game
