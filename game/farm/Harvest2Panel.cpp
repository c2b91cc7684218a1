#include "game/farm/Harvest2Panel.h"

#include "game/core/data/PlayerInfo.h"
#include "game/farm/CropManager.h"
#include "game/farm/FertileFieldCtrl.h"

namespace game {

int Harvest2Panel::HarvestMoneyAccount() {
    const bool upgraded = PlayerInfo::GetInstance()->isHarvestUpgrade;
    int harvestMoney = upgraded ? 3000 : 2000;
    const auto& open = CropManager::GetInstance()->IsHaveOpenCrop;
    for (int k = 0; k < open.Count() && open[k]; ++k)
        harvestMoney += FertileFieldCtrl::GetInstance()->FieldAllLevelCompleteMultiple(k) * (upgraded ? 75 : 50);
    return harvestMoney;
}

}  // namespace game
