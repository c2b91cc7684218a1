#pragma once
// The gem tournament: a weekly leaderboard against rivals.
#include "engine/time/DateTime.h"

namespace game {

enum class RubyRushState { NotStart, Runing, End };

class RubyRush {
public:
    static inline eng::DateTime startTime;  // start of the current season
    static inline int gems = 0;
    // The season's state; for now running exactly while openStart is set.
    static RubyRushState Time2State() { return openStart ? RubyRushState::Runing : RubyRushState::NotStart; }
    static inline bool openStart = false;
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
