#pragma once
// Makes the graphics of the canvas on the same object hittable by the event
// system (a nested canvas needs its own).
#include "engine/core/Behaviour.h"

namespace eng {

class GraphicRaycaster : public Behaviour {};

}  // namespace eng
