#pragma once
// The ball-card intro over the entry dialog on a ball level's first try: a
// ball that bobs up and down while the intro shows (panel ID 75, no sound).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class BallCardEntrancePanel : public MyUIBase {
public:
    BallCardEntrancePanel() {
        panelID = 75;
        soundExempt = true;
    }

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::GameObject> ballRt;  // the bobbing ball
    eng::Ref<eng::Image> tipIm;        // its picture
    static inline bool isShow = false;

    // Shows the intro and plays the bobbing; hiding pauses it.
    static void PANEL_ACTIVE_Show();
    static void PANEL_ACTIVE_Hide();
    static bool IsShow() { return isShow; }

    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(ballRt);
        v(tipIm);
    }

private:
    void MakeYoyo();
    bool yoyoMade = false;
};

}  // namespace game
