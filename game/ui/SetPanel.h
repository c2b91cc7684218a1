#pragma once
// The settings panel.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class SetPanel : public eng::Behaviour {
public:
    static inline const std::string table = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // Length characters of the table, each index drawn from the system's
    // secure random source without bias (the guest id is a cloud-save key).
    static std::string GenerateRandomNumber(int Length);
};

}  // namespace game
