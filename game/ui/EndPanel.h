#pragma once
// The quit confirmation: quit the game on the map, quit the level in play.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class EndPanel : public eng::Behaviour {
public:
    // The registered panel; a bare one is created when none is.
    static EndPanel* GetInstance();

    bool isShowing = false;
    bool isBackBtnOn = false;  // opened by the back key

    void ShowEndPanel();
    void HideEndPanel();

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<EndPanel> instance;
};

}  // namespace game
