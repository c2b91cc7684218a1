#include "game/collections/JigsawRecall.h"

#include "engine/time/Clock.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"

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

void JigsawRecall::Tip(bool value) {
    tip = value;
    DataFile::Save("JigsawRecallTip", tip);
}

bool JigsawRecall::IsOpen() { return LevelDate::GetInstance()->OpenLevelCount() > 25; }

bool JigsawRecall::IsEnd() { return endTime <= eng::Clock::Now(); }

bool JigsawRecall::IsReadyOpen() {
    return IsOpen() && eng::Clock::Now() >= endTime + eng::TimeSpan::FromDays(1);
}

int JigsawRecall::UnCompleteIndex() {
    for (int i = playIndex; i >= 0; --i) {
        int pieces = 0;
        if (!jigsaws.TryGetValue(i, pieces) || pieces < 50) return i;
    }
    return -1;
}

void JigsawRecall::LoadRes() {}

void JigsawRecall::UpdateChapters() {}

}  // namespace game
