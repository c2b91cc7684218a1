#pragma once
// The map hub.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"

namespace game {

class MainPanel : public eng::Behaviour {
public:
    // The 3-hour sale button and its countdown text.
    eng::Ref<eng::GameObject> fiftyEightySaleBtn;
    std::string fifty_eighty_sale_Timer;
    // The coin balance, with thousands separators.
    std::string moneyText;
    // The map hub counts as shown: cleared 1 s after a level's HUD opens, set again when a level is left.
    bool isActiving = true;

    // Shows or hides the sale button.
    void ChangedFiftyEightySaleBtnStatus(bool active);
    // Whether the sale button is shown.
    bool FiftyEightySaleActive() const { return fiftyEightySaleShown; }

    // The map scrolls while selecting; its level buttons take taps while interactable.
    bool isSelecting = false;
    bool interactable = true;
    void OnSelecting() { isSelecting = true; }
    void OffSelecting() { isSelecting = false; }
    void MainPanelInteractable(bool on) { interactable = on; }
    // Target of "EnterDocument": the head arrived, the level entry dialog opens.
    void EnterDocument();

    static void Declare(eng::Methods<MainPanel> m) { m.Call("EnterDocument", &MainPanel::EnterDocument); }
    void VisitRefs(eng::RefVisitor& v) override { v(fiftyEightySaleBtn); }

private:
    bool fiftyEightySaleShown = false;
};

}  // namespace game
