#pragma once
// The map hub.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class MainPanel : public eng::Behaviour {
public:
    // The 3-hour sale button and its countdown text.
    eng::Ref<eng::GameObject> fiftyEightySaleBtn;
    std::string fifty_eighty_sale_Timer;
    // The coin balance, with thousands separators.
    std::string moneyText;
    // The HUD's coin image, where coin flights land.
    eng::Ref<eng::GameObject> moneyImage;

    // Shows or hides the sale button.
    void ChangedFiftyEightySaleBtnStatus(bool active);
    // Whether the sale button is shown.
    bool FiftyEightySaleActive() const { return fiftyEightySaleShown; }

    void VisitRefs(eng::RefVisitor& v) override {
        v(fiftyEightySaleBtn);
        v(moneyImage);
    }

private:
    bool fiftyEightySaleShown = false;
};

}  // namespace game
