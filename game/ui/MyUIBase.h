#pragma once
// The base of the tracked panels: a panel ID and the show/hide that keeps
// MyUIManager::panelState (the highest open panel ID) up to date.
#include <set>

#include "engine/core/Behaviour.h"

namespace game {

class MyUIBase : public eng::Behaviour {
public:
    int panelID = 0;

    // Shows or hides this panel's object and records it as open or closed
    // under id in MyUIManager::panelState.
    void setPanelActive(int id, bool show);

    void OnDestroy() override;

private:
    static inline std::multiset<int> openPanels;
    bool open = false;
    int openID = 0;
    static void Publish();
};

}  // namespace game
