#pragma once
// What a completed streak task pays, and what the bonus bar grants at a win.
namespace game {

enum class AwardType { Money = 0, HandCard = 1, WildCard = 2, paint = 3 };

enum class ScoreAward { None = 0, Add5 = 1, Wild = 2 };

}  // namespace game
