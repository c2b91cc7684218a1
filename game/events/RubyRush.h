#pragma once
// The gem tournament: a weekly leaderboard against rivals.
#include "engine/time/DateTime.h"

namespace game {

// NotStart is the spell of no tournament; CountDown the day before a season.
enum class RubyRushState { NotStart, CountDown, Runing, End };

class RubyRush {
public:
    static inline eng::DateTime startTime;  // start of the current season
    static inline int gems = 0;
    // The season's state; for now running exactly while openStart is set.
    static RubyRushState Time2State() { return openStart ? RubyRushState::Runing : RubyRushState::NotStart; }
    static inline bool openStart = false;
    // A stage reward earned at 600, 1200 or 1800 gems (0 to 3).
    static inline int stageReward = 0;
    // Rebuilds the leaderboard and tells whether the player's rank reward
    // changed; until the leaderboard is built it never changes.
    static bool GetRankNew() { return false; }
    static inline int winningStreak = 0;
    static inline int robtNameIndex = 0;  // the last rival name handed out

    // Reads the tournament's keys from the save file.
    static void LoadData();
    // Saves the season start and the rival name index.
    static void SaveData();
    // Shows the hub's tournament button while a season runs, else hides it.
    static void UpdateBtn();
};

}  // namespace game
