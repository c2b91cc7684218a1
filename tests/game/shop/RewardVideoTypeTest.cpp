// The kind table: names, and the labels the watch-video buttons send.
#include <gtest/gtest.h>

#include "game/shop/RewardVideoType.h"

namespace game {
namespace {

TEST(RewardVideoType, NamesAndButtonLabels) {
    struct Row {
        RewardVideoType type;
        const char* name;
        const char* label;
    };
    const Row rows[] = {
        {RewardVideoType::none, "none", ""},
        {RewardVideoType::free_coins, "free_coins", "free_coins"},
        {RewardVideoType::add3_button, "add3_button", "add3_button"},
        {RewardVideoType::ticket_discount, "ticket_discount", "ticket_discount"},
        {RewardVideoType::checking_dlg, "checking_dlg", "checkin_dlg"},
        {RewardVideoType::moreDlg, "moreDlg", "more_dlg"},
        {RewardVideoType::download_data, "download_data", "download_data"},
        {RewardVideoType::powerups, "powerups", ""},
        {RewardVideoType::barn, "barn", ""},
        {static_cast<RewardVideoType>(16), "none", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RewardVideoTypeName(r.type), r.name);
        EXPECT_EQ(RewardVideoLabel(r.type), r.label);
    }
    // The table is in value order and names every kind once.
    for (int i = 0; i < RewardVideoKindCount; ++i) EXPECT_EQ(static_cast<int>(RewardVideoKinds()[i].type), i + 1);
}

}  // namespace
}  // namespace game
