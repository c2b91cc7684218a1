#include "game/shop/ADManager.h"

#include "game/core/DelayManager.h"

namespace game {

void ADManager::Awake() { DelayManager::DontDestroy(); }

}  // namespace game
