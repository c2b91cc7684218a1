#pragma once
// The question before a map's content is downloaded (panel ID -2, with the dim
// layer): yes shows the progress panel and starts the map's download, no
// clears the map's cached bundles and downloads it in the background.
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class IsDownLoadPanel : public MyUIBase {
public:
    IsDownLoadPanel() { panelID = -2; }

    eng::Ref<eng::PanelAnimation> isDownLoadPanel;
    bool isActiving = false;
    eng::Ref<eng::Button> noBtn, yesBtn;
    eng::Ref<LocalizationText> downloadFieldNumText;
    int aimNumber = 0;  // the map the question is about
    eng::Ref<eng::Button> closeBtn;

    void ShowPanel(int aimMap);
    void IS_DOWNLOAD_PANEL_ACTIVE(bool b);
    // The current map becomes the aim again, then the question hides.
    void CloseBtnClick();
    void YesBtnClick(int aimMapNum);
    void NoBtnClick();

    static void Declare(eng::Methods<IsDownLoadPanel> m) {
        m.Call("CloseBtnClick", &IsDownLoadPanel::CloseBtnClick);
        m.Call("NoBtnClick", &IsDownLoadPanel::NoBtnClick);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(isDownLoadPanel);
        v(noBtn);
        v(yesBtn);
        v(downloadFieldNumText);
        v(closeBtn);
    }
};

}  // namespace game
