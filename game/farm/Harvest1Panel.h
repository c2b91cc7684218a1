#pragma once
// The new-crop popup (ID 14): shown after a win whose level developed a
// crop; closing it moves on the way the level ended.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class Harvest1Panel : public MyUIBase {
public:
    Harvest1Panel() { panelID = 14; }
    // The registered popup; a bare one is made when no template made it.
    static Harvest1Panel* GetInstance();

    eng::Ref<eng::PanelAnimation> harvest1Panel;
    eng::Ref<eng::GameObject> closeBtn;
    eng::Ref<eng::Image> crop;
    eng::Ref<eng::Text> cropNameText;
    bool isActiving = false;
    bool isShowing = false;  // asked to show, until it closes

    // Opens the popup for the crop developing now.
    void ShowHarvestPanel();
    void HARVEST1_PANEL_ACTIVE(bool b);
    // The developed crop opens and the popup shows its picture and name.
    void ChangeCropImage();
    // Closes, then the next level, a replay (both behind queued popups) or the map.
    void CloseBtnClick();
    // Opens the harvest button the first time: its hour starts now.
    void OpenHarvest();

    static void Declare(eng::Methods<Harvest1Panel> m) { m.Call("CloseBtnClick", &Harvest1Panel::CloseBtnClick); }
    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(harvest1Panel);
        v(closeBtn);
        v(crop);
        v(cropNameText);
    }
};

}  // namespace game
