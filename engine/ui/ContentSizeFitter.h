#pragma once
// Sizes its rect to the preferred (or minimum) size of what it holds: its
// layout group or text. Applied in the layout pass before the group lays out.
#include "engine/core/Behaviour.h"

namespace eng {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
};

}  // namespace eng
