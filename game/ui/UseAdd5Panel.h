#pragma once
// The five-more-cards dialog.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class UseAdd5Panel : public eng::Behaviour {
public:
    std::string add5CountText;  // the owned packs the dialog shows

    // Shows the owned stock of +5 packs.
    void UpdateAdd5Count(int count);
};

}  // namespace game
