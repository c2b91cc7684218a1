#pragma once
// Sizes a layout group uses for this object instead of the measured ones
// (a negative value means unset); ignoreLayout leaves it out of its group.
#include "engine/core/Behaviour.h"

namespace eng {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace eng
