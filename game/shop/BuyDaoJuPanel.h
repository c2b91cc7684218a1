#pragma once
// The buy-one-booster dialog of the level entry dialog.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/play/rules/DaoJuType.h"

namespace game {

class BuyDaoJuPanel : public eng::Behaviour {
public:
    // The registered dialog; a bare one is created when none is.
    static BuyDaoJuPanel* GetInstance() {
        if (!instance) instance = eng::GameObject::Create("BuyDaoJuPanel")->AddComponent<BuyDaoJuPanel>();
        return instance.Get();
    }
    game::DaoJuType type = DaoJuType::none;  // the booster it sells
    bool isShowing = false;
    // Shows or hides the dialog; for now it only records the state.
    void BUYDAOJU_PANEL_ACTIVE(bool show) { isShowing = show; }
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance.Reset();
    }

private:
    static inline eng::Ref<BuyDaoJuPanel> instance;
};

}  // namespace game
