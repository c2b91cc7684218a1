#pragma once
// The update prompt.
#include "engine/core/Behaviour.h"

namespace game {

class UpdatePushPanel : public eng::Behaviour {
public:
    // The prompt's update button was pressed since the app started.
    static inline bool isUpdateBtnClick = false;
};

}  // namespace game
