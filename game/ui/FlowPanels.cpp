#include "game/ui/FlowPanels.h"

#include <cmath>

#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/LevelStart.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"
#include "game/ui/WinPanel.h"
#include "game/ui/EventQueue.h"
#include "game/core/data/TaskDate.h"
#include "game/collections/JigsawRecall.h"

namespace game {

namespace {

template <class T>
T* Registered(eng::Ref<T>& slot, const char* name) {
    if (!slot) slot = eng::GameObject::Create(name)->template AddComponent<T>();
    return slot.Get();
}


template <class T>
void Unregister(eng::Ref<T>& slot, T* self) {
    if (slot == self) slot.Reset();
}

}  // namespace


}  // namespace game
