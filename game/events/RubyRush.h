#pragma once
// The gem tournament: a five-day season from Friday 00:00 in which won levels
// pay gems, ranked on a 30-place board against 29 simulated rivals that climb
// towards a planned total per day each time the board is built. All state is
// static; the player's gems, join flag and streak save at once, the season
// start, the rivals and the name index at the bulk save.
#include <array>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace game {

class GemRobt;

class RubyRush {
public:
    enum class State { UnShow = 0, CountDown = 1, Runing = 2, End = 3 };

    // One entry of the leaderboard.
    class IPlayer {
    public:
        virtual ~IPlayer() = default;
        virtual std::string Name() const = 0;
        virtual int Gems() const = 0;
    };
    // The player's own entry.
    class Player : public IPlayer {
    public:
        std::string Name() const override { return "You"; }
        int Gems() const override { return RubyRush::gems; }
    };

    static inline Player player;
    static inline int _reward = 0;  // coins of the current rank; 0 while the player has no gems
    static inline bool openStart = false;
    static inline int gems = 0;
    static inline int winningStreak = 0;  // 0 to 5
    static constexpr std::array<int, 5> add = {20, 30, 40, 50, 80};
    static inline eng::DateTime startTime;  // MinValue while no season was ever made
    static std::array<GemRobt, 29>& robts();
    // The 825 rival names, read once from the built-in table.
    static const std::vector<std::string>& robtNames();
    static inline int robtNameIndex = 0;  // the last name handed out
    // The stage reward waiting to be paid (1 at 600 gems, 2 at 1200, 3 at 1800); memory only.
    static inline int stageReward = 0;

    static constexpr int kNameCount = 825;

    static bool OpenStart() { return openStart; }
    static void OpenStart(bool value);
    static int Gems() { return gems; }
    static void Gems(int value);
    static int WinningStreak() { return winningStreak; }
    // Values above 5 are stored as 5.
    static void WinningStreak(int value);

    static void LoadData();
    static void SaveData();
    // A new season on this week's or the coming Friday, with new rivals.
    static void NewSeason();
    static State Time2State();
    static int Year();
    static int Season();
    // The time left of a running season ("3d04:05:06"), else the localized "Ended".
    static std::string TimerStr();
    // Shows, hides and labels the map hub's tournament button; makes a season when one is due.
    static void UpdateBtn();
    // Advances the rivals, builds the board and tells whether the rank reward changed.
    static bool GetRankNew(std::vector<IPlayer*>& rank, int& playerIndex);
    // The same board without advancing the rivals or touching the reward.
    static void GetRank(std::vector<IPlayer*>& rank, int& playerIndex);
    // Puts the entry before the first one with as many gems or fewer.
    static void Insert(IPlayer* entry, std::vector<IPlayer*>& rank);
    // Coins of a 0-based place.
    static int PlayerIndex2Reward(int index);
    // Gems the next win pays.
    static int Add() { return add[static_cast<size_t>(winningStreak < 4 ? (winningStreak < 0 ? 0 : winningStreak) : 4)]; }
    // Marks the stage the last win crossed.
    static void UpdateStageReward();
    static std::string GetRobtName();
};

// A simulated rival.
class GemRobt : public RubyRush::IPlayer {
public:
    std::string name;
    int gems = 0;
    std::array<int, 5> dayGems{};  // planned cumulative totals at the end of season days 0 to 4
    eng::DateTime updateTime;      // the last gain; before the first, the join time

    std::string Name() const override { return name; }
    int Gems() const override { return gems; }

    // Resets the rival for a new season with daily draws from gemMin to gemMax, times 10.
    void Init(const std::string& newName, int gemMin, int gemMax, eng::DateTime joinTime);
    // One growth attempt.
    void UpdateGems(eng::DateTime seasonStart);
    // One gain of `step` gems on season day `day`.
    void AddGems(int step, int day);
};

}  // namespace game
