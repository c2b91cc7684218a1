#pragma once
// The pass reward codes, each with what collecting n of it grants and the
// pass atlas picture of its cell.
#include <array>
#include <string>

namespace game {

enum class MissionAwardType {
    coin,
    freePlay,
    add5,
    undo,
    wildHand,
    cardSweeper,
    cardSlot,
    wildFall,
    doubleHarvest,
    harvestPlus_30,
    ticketDiscount20min,
    ticketDiscountSeason,
    coinPlus10,
    coinPlus30,
    pickPlus_2,
    pack1,
    pack2,
    pack3,
    pack4,
    pack5,
};

constexpr int kMissionAwardCount = 20;

// What a collect of n does.
enum class AwardGrant {
    Coins,          // n coins
    AddCount,       // a booster or ticket counter + n
    HarvestSpeedUp, // the 2-hour harvest speed-up
    SetEffect,      // a season effect set to `value`
    Discount20Min,  // the 20-minute ticket discount
    Packs,          // n stamp packs of grade `value`
    Nothing,
};

struct MissionAwardInfo {
    AwardGrant grant;
    int value;           // the effect's level or the packs' grade
    const char* sprite;  // empty: no picture
    bool textAmount;     // the amount is a text (shown as given, "+" in the collect display)
};

inline const std::array<MissionAwardInfo, kMissionAwardCount>& MissionAwardTable() {
    using A = AwardGrant;
    static const std::array<MissionAwardInfo, kMissionAwardCount> table{{
        {A::Coins, 0, "列表道具-金币少", false},
        {A::AddCount, 0, "列表道具-免费门票", false},
        {A::AddCount, 0, "列表道具+5", false},
        {A::AddCount, 0, "列表道具-撤回", false},
        {A::AddCount, 0, "列表道具-wild", false},
        {A::AddCount, 0, "列表道具-风车牌", false},
        {A::AddCount, 0, "列表道具-card slot", false},
        {A::AddCount, 0, "列表道具-wild掉落", false},
        {A::HarvestSpeedUp, 0, "列表道具速度+2h", false},
        {A::SetEffect, 1, "列表道具收获+30%", true},
        {A::Discount20Min, 0, "列表道具-门票折扣25%20min", true},
        {A::SetEffect, 2, "列表道具-门票折扣25%", true},
        {A::SetEffect, 1, "列表道具金币+30%", true},
        {A::SetEffect, 2, "列表道具金币+30%", true},
        {A::SetEffect, 1, "列表道具pick+2", true},
        {A::Nothing, 0, "", false},
        {A::Nothing, 0, "", false},
        {A::Packs, 3, "列表道具卡包3", false},
        {A::Packs, 4, "列表道具卡包4", false},
        {A::Packs, 5, "列表道具卡包5", false},
    }};
    return table;
}

// The cell's picture for n of the code; coins switch to the big pile at 20000.
inline std::string MissionAwardSprite(MissionAwardType type, int n) {
    if (type == MissionAwardType::coin) return n < 20000 ? "列表道具-金币少" : "列表道具-金币多";
    const int i = static_cast<int>(type);
    return i >= 0 && i < kMissionAwardCount ? MissionAwardTable()[static_cast<size_t>(i)].sprite : "";
}

// Grants n of the code (coins excluded: the pass panel adds them with the
// other collected coins). Returns the coins to add.
int GrantMissionAward(MissionAwardType type, int n);

}  // namespace game
