#include "game/events/PiggyBank.h"

#include "game/core/data/DataFile.h"

namespace game {

void PiggyBank::LoadData() {
    level = DataFile::Load<int>("PiggyBankLevel", 0);
    endTime = DataFile::Load<eng::DateTime>("PiggyBankEndTime", eng::DateTime::MinValue);
    active = DataFile::Load<bool>("PiggyBankActive", false);
    amount = DataFile::Load<int>("PiggyBankAmount", 0);
    target1 = DataFile::Load<int>("PiggyBankTarget1", 0);
    target2 = DataFile::Load<int>("PiggyBankTarget2", 0);
}

void PiggyBank::RereshLevel() {}

}  // namespace game
