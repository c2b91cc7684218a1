#pragma once
// The loading cover, shown with the dim layer.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class LoadingPanel : public eng::Behaviour {
public:
    // The registered cover; a bare one is created when none is.
    static LoadingPanel* GetInstance();

    bool isActiving = false;  // the cover is shown
    bool isNeedBG = false;    // black background, else transparent

    void LoadingPanelActive(bool b, bool needBG);

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<LoadingPanel> instance;
};

}  // namespace game
