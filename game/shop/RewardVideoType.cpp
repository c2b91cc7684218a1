/*
 * Gives each rewarded-video kind its analytics name and button label from one constant table. Both
 * text lookups go through Find, which computes the row from the enum value instead of searching,
 * so the rows must stay in value order without gaps.
 */
#include "game/shop/RewardVideoType.h"

namespace game {
namespace {
using T = RewardVideoType;
// The ticket discount's label is sent by the entry dialog's button that opens
// the offer; the offer's own watch button sends nothing.
constexpr RewardVideoKind kKinds[RewardVideoKindCount] = {
    {T::free_coins, "free_coins", "free_coins"},
    {T::add3_button, "add3_button", "add3_button"},
    {T::free_gift, "free_gift", "free_gift"},
    {T::ticket_discount, "ticket_discount", "ticket_discount"},
    {T::multiple_reward, "multiple_reward", "multiple_reward"},
    {T::harvest_speedup, "harvest_speedup", "harvest_speedup"},
    {T::mysterious_gift, "mysterious_gift", "mysterious_gift"},
    {T::addcard_dlg, "addcard_dlg", "addcard_dlg"},
    {T::checking_dlg, "checking_dlg", "checkin_dlg"},
    {T::moreDlg, "moreDlg", "more_dlg"},
    {T::more_pick_btn, "more_pick_btn", "more_pick_btn"},
    {T::download_data, "download_data", "download_data"},
    {T::powerups, "powerups", nullptr},
    {T::store_page, "store_page", "store_page"},
    {T::barn, "barn", nullptr},
};

const RewardVideoKind* Find(RewardVideoType type) {
    // barn (15) gives row 14; none (0) fails the lower bound and yields null.
    int v = static_cast<int>(type);
    return v >= 1 && v <= RewardVideoKindCount ? &kKinds[v - 1] : nullptr;
}
}  // namespace

const RewardVideoKind* RewardVideoKinds() { return kKinds; }

std::string RewardVideoTypeName(RewardVideoType type) {
    auto* k = Find(type);
    return k ? k->name : "none";
}

std::string RewardVideoLabel(RewardVideoType type) {
    auto* k = Find(type);
    // The label is tested as well as the row, because a std::string must not be built from a null
    // pointer, which powerups has here.
    return k && k->label ? k->label : "";
}

}  // namespace game
