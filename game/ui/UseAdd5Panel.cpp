#include "game/ui/UseAdd5Panel.h"

namespace game {

void UseAdd5Panel::UpdateAdd5Count(int count) { add5CountText = std::to_string(count); }

}  // namespace game
