#pragma once
// Settings for a subtree: alpha multiplies down the tree, interactable = false
// turns off every selectable below, blocksRaycasts = false lets hits pass
// through its graphics; ignoreParentGroups stops inheriting from groups above.
#include "engine/core/Behaviour.h"

namespace eng {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined settings of the enabled groups on an object and above it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);

}  // namespace eng
