#include "game/collections/JigsawRecall.h"

#include "game/core/data/DataFile.h"

namespace game {

void JigsawRecall::LoadData() {
    endTime = DataFile::Load<eng::DateTime>("JigsawRecallEndTime", eng::DateTime::MinValue);
    tip = DataFile::Load<bool>("JigsawRecallTip", false);
    active = DataFile::Load<bool>("JigsawRecallActive", false);
    boxFragment = DataFile::Load<int>("JigsawRecallBoxFragment", 0);
    box = DataFile::Load<int>("JigsawRecallBox", 0);
    playIndex = DataFile::Load<int>("JigsawRecallPlayIndex", 0);
    jigsaws = DataFile::Load<eng::Dictionary<int, int>>("JigsawRecallJigsaws", eng::Dictionary<int, int>{});
    rewardCoins = DataFile::Load<eng::Dictionary<int, int>>("JigsawRecallRewardCoins", eng::Dictionary<int, int>{});
}

void JigsawRecall::LoadRes() {}

void JigsawRecall::UpdateChapters() {}

}  // namespace game
