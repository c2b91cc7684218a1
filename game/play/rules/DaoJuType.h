#pragma once
// The pre-level boosters. Booster t is held at index t - 1 of the per-booster
// lists (LevelManager::isUseDaoJu, PlayerInfo::isHavedUseDaoJu).
namespace game {

enum class DaoJuType { none = 0, cardswiper = 1, wildfall = 2, cardslot = 3 };

// The in-level aids by kind; nothing uses it.
enum class PropType { Wild = 0, Add3 = 1, Add5 = 2, Revoke = 3 };

}  // namespace game
