#pragma once
// What follows a finished level.
namespace game {

enum class EndLevelOperation { Next = 0, Retry = 1, ToMap = 2, None = 3 };

}  // namespace game
