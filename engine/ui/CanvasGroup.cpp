/*
 * Folds the enabled groups from an object up to its root into one state; a null object gives the
 * defaults.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {

GroupState GroupStateOf(const GameObject* go) {
    GroupState st;
    for (const GameObject* g = go; g; g = g->Parent()) {
        bool stop = false;
        for (auto& c : g->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->Enabled()) continue;
            // Alphas of 0.5 and 0.5 combine to 0.25.
            st.alpha *= group->alpha;
            st.interactable = st.interactable && group->interactable;
            st.blocksRaycasts = st.blocksRaycasts && group->blocksRaycasts;
            if (group->ignoreParentGroups) stop = true;
        }
        // Checked after the component loop, so other groups on the same object still count.
        if (stop) break;
    }
    return st;
}

}  // namespace eng
