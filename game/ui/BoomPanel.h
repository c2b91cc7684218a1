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

    // Opens the bomb lose screen.
    void BOOM() {
        isShowing = true;
        ++openCount;
    }
    void BOOM_PANEL_ACTIVE(bool b);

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
