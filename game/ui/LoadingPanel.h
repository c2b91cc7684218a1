#pragma once
// The loading cover shown while the game switches maps, with the dim layer;
// its background is black or transparent. Its hide end gives the map hub back.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class LoadingPanel : public MyUIBase {
public:
    eng::Ref<eng::PanelAnimation> loadingPanel;
    bool isActiving = false;  // the cover is shown
    bool isNeedBG = false;    // black background, else transparent
    eng::Ref<eng::Image> bg;  // the full-screen background
    std::vector<eng::Ref<eng::GameObject>> loadingImages;  // what the map switch animates

    void LoadingPanelActive(bool b, bool needBG);
    void ShowPanel() { LoadingPanelActive(true, true); }
    void CloseBtnClick() { LoadingPanelActive(false, false); }
    // Hide end: the hub takes input again, the dim layer goes, the map scrolls.
    void OutAnimComplete();

    static void Declare(eng::Methods<LoadingPanel> m) {
        m.Call("OutAnimComplete", &LoadingPanel::OutAnimComplete);
        m.Call("CloseBtnClick", &LoadingPanel::CloseBtnClick);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(loadingPanel);
        v(bg);
        for (auto& image : loadingImages) v(image);
    }
};

}  // namespace game
