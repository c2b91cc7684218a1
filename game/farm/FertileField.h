#pragma once
// One fertile field on the fertile-field panel.
#include "engine/core/Behaviour.h"

namespace game {

class FertileField : public eng::Behaviour {
public:
    // The crop name and multiplier texts after a language change; counts until the field is built.
    int textRefreshes = 0;
    void RefreshText() { ++textRefreshes; }
};

}  // namespace game
