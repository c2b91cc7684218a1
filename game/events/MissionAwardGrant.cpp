// What collecting one aggregated pass reward grants.
#include "game/collections/AlbumCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionAwardType.h"
#include "game/play/rules/PropCtrl.h"

namespace game {

// Coins are not credited here: the count is returned for the caller to add. Other codes take
// effect at once and give 0.
int GrantMissionAward(MissionAwardType type, int n) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    switch (type) {
        case MissionAwardType::coin: return n;
        case MissionAwardType::freePlay: p->FreePlayCount(p->FreePlayCount() + n); break;
        case MissionAwardType::add5: p->Add5Count(p->Add5Count() + n); break;
        case MissionAwardType::undo: p->RevokeCount(p->RevokeCount() + n); break;
        case MissionAwardType::wildHand: p->WildCardCount(p->WildCardCount() + n); break;
        case MissionAwardType::cardSweeper: p->CardSweeperCount(p->CardSweeperCount() + n); break;
        case MissionAwardType::cardSlot: p->CardSlotCount(p->CardSlotCount() + n); break;
        case MissionAwardType::wildFall: p->WildFallCount(p->WildFallCount() + n); break;
        // This and the effect codes below ignore n, so collecting three does the same as
        // collecting one.
        case MissionAwardType::doubleHarvest: PropCtrl::GetInstance()->HarvestSpeedUp(); break;
        case MissionAwardType::harvestPlus_30: p->HarvestAddition(1); break;
        case MissionAwardType::ticketDiscount20min: PropCtrl::GetInstance()->Discount20Min(); break;
        case MissionAwardType::ticketDiscountSeason: p->TicketReduction(2); break;
        // Both coin bonuses write the same MoneyAddition value, level 1 for this code and level 2
        // for the next.
        case MissionAwardType::coinPlus10: p->MoneyAddition(1); break;
        case MissionAwardType::coinPlus30: p->MoneyAddition(2); break;
        case MissionAwardType::pickPlus_2: p->PickUpAddition(1); break;
        // These two codes grant nothing, matching AwardGrant::Nothing in the table.
        case MissionAwardType::pack1:
        case MissionAwardType::pack2: break;
        // The grade comes from the table row at the enum's position, so both must keep the same
        // order. For example, pack4 with n = 2 adds two packs of grade 4.
        case MissionAwardType::pack3:
        case MissionAwardType::pack4:
        case MissionAwardType::pack5:
            if (AlbumCtrl* album = AlbumCtrl::Instance())
                album->AddPacksCount(MissionAwardTable()[static_cast<size_t>(type)].value, n);
            break;
    }
    return 0;
}

}  // namespace game
