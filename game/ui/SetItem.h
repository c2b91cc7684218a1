#pragma once
// A settings switch's check mark: from the saved value when the scene starts,
// then following every change of the switch (item 0 music, 1 sound,
// 2 reminders). Saving the value is the settings panel's.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace game {

class SetItem : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> ctrl;  // the check mark
    eng::Ref<eng::Toggle> toggle;
    eng::Ref<eng::RectTransform> move;  // the switch's knob (placed by the template)
    int itemIndex = 0;

    void ToggleValueChange();

    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(ctrl);
        v(toggle);
        v(move);
    }
};

}  // namespace game
