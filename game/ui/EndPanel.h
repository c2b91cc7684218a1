#pragma once
// The quit confirmation: quit the game on the map, quit the level in play.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/PanelAnimation.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class EndPanel : public MyUIBase {
public:
    EndPanel() { panelID = 8; }

    // The registered panel; a bare one is created when none is.
    static EndPanel* GetInstance();

    bool isShowing = false;
    bool isBackBtnOn = false;  // opened by the back key
    int indexCtrl = -1;        // -1 nothing pending, 0 quit the program, 1 quit the level
    std::string titleText, contentText;  // the keys of the title and the question
    eng::Ref<eng::PanelAnimation> endPanel;
    eng::Ref<LocalizationText> title, content;
    void VisitRefs(eng::RefVisitor& v) override {
        v(endPanel);
        v(title);
        v(content);
    }

    void ShowEndPanel();
    void HideEndPanel();
    void END_PANEL_ACTIVE(bool b);
    void NoBtnClick();
    void YesBtnClick();
    // Quits the program.
    void EndGame();
    // Abandons the running map, challenge or fertile-field level.
    void EndLevel();
    void EndFF_Level();
    void OutAnimComplete();

    static void Declare(eng::Methods<EndPanel> m) {
        m.Call("NoBtnClick", &EndPanel::NoBtnClick);
        m.Call("YesBtnClick", &EndPanel::YesBtnClick);
        m.Call("OutAnimComplete", &EndPanel::OutAnimComplete);
    }
    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<EndPanel> instance;
};

}  // namespace game
