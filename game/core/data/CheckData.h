#pragma once
// Restores the save store's own backup of the save file when the save is
// missing or empty.
#include "engine/core/Behaviour.h"

namespace game {

class CheckData : public eng::Behaviour {
public:
    void Check();
    void RestoreBackup();
};

}  // namespace game
