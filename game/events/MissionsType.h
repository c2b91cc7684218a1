/*
 * Each mission code is an enum value whose number is also its row index in one constant table.
 * IsMissionCode range-checks a raw number, and MissionInfoOf turns a code into its row with goal,
 * grade, slot and text parameters.
 */
#pragma once
// The mission codes, which are also the progress reports play, the win screen,
// the baskets and the harvest send, and each code's goal, grade and text.
#include <array>
#include <string>

namespace game {

// The order is the table order, so a code added or moved here needs its row at the same position.
// Daily codes come first, ending with pass3NewLevel at 10; weekly ones start at 11.
enum class MissionsType {
    win8Stars,
    get50Cards,
    get25RedCards,
    get25BlackCards,
    get15DiamondCards,
    get15ClubCards,
    get15HeartCards,
    get15SpadeCards,
    harvestTwice,
    fill7Streaks,
    pass3NewLevel,
    completeRubyBasketTwice,
    pass25NewLevelWith3Stars,
    get8BonusProgress,
    fill50Streaks,
    get200DiamondCards,
    get200ClubCards,
    get200HeartCards,
    get200SpadeCards,
    get100A,
    get100K,
    get100Q,
    get100J,
};

enum class MissionGrade { daily, weekly };
enum class MissionState { Lock, Going, Complete };

// One code's row of the mission table. slot is -1 for daily codes.
struct MissionInfo {
    int goal;
    MissionGrade grade;
    // Weekly codes fall into slots 0, 1 and 2, four codes in each.
    int slot;
    const char* key;
    // Where p0 is set it repeats goal as text, so the two have to change together.
    const char* p0;  // {0}; empty when unset
    const char* p1;  // {1}; empty when unset
};

// Also the array size: with fewer rows than this, the trailing entries would be zero-filled with
// null text pointers.
constexpr int kMissionCodeCount = 23;
constexpr int kDailyCodeCount = 11;  // codes 0 to 10

inline const std::array<MissionInfo, kMissionCodeCount>& MissionTable() {
    using G = MissionGrade;
    static const std::array<MissionInfo, kMissionCodeCount> table{{
        {8, G::daily, -1, "任务赢8颗星星", "", ""},
        {50, G::daily, -1, "任务消除特定牌", "50", ""},
        {25, G::daily, -1, "任务消除特定牌", "25", "red"},
        {25, G::daily, -1, "任务消除特定牌", "25", "black"},
        {15, G::daily, -1, "任务消除特定牌", "15", "diamonds"},
        {15, G::daily, -1, "任务消除特定牌", "15", "clubs"},
        {15, G::daily, -1, "任务消除特定牌", "15", "hearts"},
        {15, G::daily, -1, "任务消除特定牌", "15", "spades"},
        {2, G::daily, -1, "任务收获两次", "", ""},
        {7, G::daily, -1, "任务完成连击条", "7", ""},
        {3, G::daily, -1, "任务通关3次", "", ""},
        {2, G::weekly, 0, "任务完成两次最高箱子", "", ""},
        {25, G::weekly, 0, "任务25关3星", "", ""},
        {8, G::weekly, 0, "任务8个高分进度条", "", ""},
        {50, G::weekly, 0, "任务完成连击条", "50", ""},
        {200, G::weekly, 1, "任务消除特定花色", "200", "diamonds"},
        {200, G::weekly, 1, "任务消除特定花色", "200", "clubs"},
        {200, G::weekly, 1, "任务消除特定花色", "200", "hearts"},
        {200, G::weekly, 1, "任务消除特定花色", "200", "spades"},
        {100, G::weekly, 2, "任务消除特定牌", "100", "\"A\""},
        {100, G::weekly, 2, "任务消除特定牌", "100", "\"K\""},
        {100, G::weekly, 2, "任务消除特定牌", "100", "\"Q\""},
        {100, G::weekly, 2, "任务消除特定牌", "100", "\"J\""},
    }};
    return table;
}

inline bool IsMissionCode(int code) { return code >= 0 && code < kMissionCodeCount; }
// Does no range check, so a raw number has to pass IsMissionCode before it is cast to a code.
inline const MissionInfo& MissionInfoOf(MissionsType t) { return MissionTable()[static_cast<size_t>(t)]; }

}  // namespace game
