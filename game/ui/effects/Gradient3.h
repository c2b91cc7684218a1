#pragma once
// The basket panel's title gradient in the grade's colours. Only the call the
// basket makes so far; the text effects bring the gradient itself.
#include "engine/core/Behaviour.h"

namespace game {

class Gradient3 : public eng::Behaviour {
public:
    // The grade's colours at once; does nothing until the text effects exist.
    void InitColor(int /*basketType*/) {}
};

}  // namespace game
