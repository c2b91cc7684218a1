#pragma once
// The notice for failures the player must see; its text follows tipsType.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

enum class TipsType { NoAdv = 0, NoNetToDown = 1, NoNetToPurchase = 2, NoOpenDaoJu = 3, None = 4, NoEnoughStar = 5, NoFreeCoinChance = 6 };

class NoAdsPanel : public eng::Behaviour {
public:
    // The registered notice; a bare one is created when none is.
    static NoAdsPanel* GetInstance();

    TipsType tipsType = TipsType::None;
    bool isShowing = false;

    void NOADS_PANEL_ACTIVE(bool show) { isShowing = show; }

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<NoAdsPanel> instance;
};

}  // namespace game
