#pragma once
// The progress of a download the player waits for (panel ID -2, with the dim
// layer): a map (type 0, or 3 when reached by going to a target level), the
// album (2), the jigsaw (4) or the fertile field (any other type). Once the
// content is ready it closes and carries on: it switches the map or presses
// the feature's entry again. Closing it leaves the download running.
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Slider.h"
#include "game/ui/MyUIBase.h"

namespace game {

class DownLoadPanel : public MyUIBase {
public:
    static constexpr float kMapWait = 3;  // a map never switches before the panel showed this long

    DownLoadPanel() { panelID = -2; }

    eng::Ref<eng::PanelAnimation> downLoadPanel;
    bool isActiving = false;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Button> closeBtn;
    float time = 0;         // seconds since last shown
    float sliderValue = 0;  // the last value the progress handlers gave the bar
    int type = 0;
    int sceneNum = 0;  // the awaited map (types 0 and 3)

    // Shows the panel; offline the no-network notice goes over it.
    void ShowPanel();
    void DOWNLOAD_PANEL_ACTIVE(bool b);
    // Hides the panel; the end operation becomes None through its setter.
    void CloseBtnClick(bool isAuto);
    void CloseBtnClick() { CloseBtnClick(false); }
    // The awaited map's download progress.
    void SliderValueHandle();
    // The fertile field's progress, shown at 90 %.
    void SliderValueHandle(float value);

    static void Declare(eng::Methods<DownLoadPanel> m) {
        m.Call("CloseBtnClick", static_cast<void (DownLoadPanel::*)()>(&DownLoadPanel::CloseBtnClick));
    }
    void Awake() override;
    void Update() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(downLoadPanel);
        v(slider);
        v(closeBtn);
    }

private:
    void SetBar(float value);
};

}  // namespace game
