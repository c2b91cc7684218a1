#pragma once
// The bomb-lose screen (panel ID 2). So far: its show and hide, and the record
// that a bomb opened it.
#include "engine/core/GameObject.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class BoomPanel : public MyUIBase {
public:
    BoomPanel() { panelID = 2; }

    // The registered panel; a bare one is created when none is.
    static BoomPanel* GetInstance() {
        if (!instance) instance = eng::GameObject::Create("BoomPanel")->AddComponent<BoomPanel>();
        return instance.Get();
    }

    eng::Ref<eng::PanelAnimation> boomPanel;
    bool isActiving = false;
    bool isShowing = false;
    int openCount = 0;

    // Opens the bomb notice after the explosion.
    void BOOM() {
        isShowing = true;
        ++openCount;
        BOOM_PANEL_ACTIVE(true);
    }
    // Shows (with the dim layer, counting the level finished) or hides the notice.
    void BOOM_PANEL_ACTIVE(bool b);
    // End game: the notice hides and the lose screen opens.
    void End_GameBtnClick();
    // The back key: the way to the map, the HUD hidden by the queued step.
    void ToMapBtnClick();
    void BACK_TO_MAP() { BOOM_PANEL_ACTIVE(false); }
    void REPLAY_CLICK();
    void OutAnimComplete();
    static void Declare(eng::Methods<BoomPanel> m) {
        m.Call("End_GameBtnClick", &BoomPanel::End_GameBtnClick);
        m.Call("OutAnimComplete", &BoomPanel::OutAnimComplete);
    }

    void Awake() override {
        instance = this;
        if (!boomPanel) boomPanel = GetComponent<eng::PanelAnimation>();
    }
    void OnDestroy() override {
        if (instance == this) instance.Reset();
    }
    void VisitRefs(eng::RefVisitor& v) override { v(boomPanel); }

private:
    static inline eng::Ref<BoomPanel> instance;
};

}  // namespace game
