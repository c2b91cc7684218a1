#include "game/ui/SetPanel.h"

#include "engine/math/SecureRandom.h"

namespace game {

std::string SetPanel::GenerateRandomNumber(int Length) {
    std::string id;
    for (int i = 0; i < Length; ++i)
        id += table[static_cast<size_t>(eng::SecureRandom::NextInt(static_cast<int>(table.size())))];
    return id;
}

}  // namespace game
