#pragma once
// The rewarded-video kinds. A kind's name is the "video_type" text of the ad
// analytics events; the label is what its button sends with
// "reward_video_btn_click" (none for three buttons).
#include <string>

namespace game {

enum class RewardVideoType {
    none = 0,
    free_coins = 1,
    add3_button = 2,
    free_gift = 3,
    ticket_discount = 4,
    multiple_reward = 5,
    harvest_speedup = 6,
    mysterious_gift = 7,
    addcard_dlg = 8,
    checking_dlg = 9,
    moreDlg = 10,
    more_pick_btn = 11,
    download_data = 12,
    powerups = 13,
    store_page = 14,
    barn = 15,
};

struct RewardVideoKind {
    RewardVideoType type;
    const char* name;   // the enum member's name
    const char* label;  // sent by the kind's button; nullptr: the button sends nothing
};

// The fifteen kinds in value order (index = value - 1).
const RewardVideoKind* RewardVideoKinds();
constexpr int RewardVideoKindCount = 15;
// The kind's name; "none" for none and values outside the table.
std::string RewardVideoTypeName(RewardVideoType type);
// The label of the kind's button; empty when the button sends none.
std::string RewardVideoLabel(RewardVideoType type);

}  // namespace game
