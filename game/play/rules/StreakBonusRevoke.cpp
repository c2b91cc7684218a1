// The undo price: stored undos first, else a share of the ticket that rises
// with each paid undo of the level.
#include <algorithm>

#include "game/core/data/PlayerInfo.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/PlayPanel.h"

namespace game {

int StreakBonus::RevokePriceJudge() {
    static constexpr float kFactors[] = {0.1f, 0.2f, 0.3f};
    const float factor = kFactors[std::min(std::max(revokeTimes, 0), 2)];
    revokePrice = static_cast<int>(static_cast<float>(ticket) * factor) / 50 * 50;
    PlayPanel::GetInstance()->revokePriceString = std::to_string(revokePrice);
    return revokePrice;
}

void StreakBonus::RevokePriceHandle() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (player->RevokeCount() > 0) {
        player->RevokeCount(player->RevokeCount() - 1);
    } else {
        ++revokeTimes;
        player->Money(player->Money() - revokePrice);
    }
    RevokePriceJudge();
}

}  // namespace game
