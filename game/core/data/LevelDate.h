#pragma once
// The player's progress on the map and in the fertile fields. levelStarMark
// entry i belongs to level i + 1: -1 locked, 0 open, 1 to 3 the best stars.
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class LevelDate : public eng::Behaviour {
public:
    // Level counts of the download manifest.
    static inline int LEVEL_COUNT = 0;
    static inline int FF_LEVEL_COUNT = 0;  // 15 per fertile field

    struct StatisticsData {
        int levelCompleted = 0;
        int totalStar = 0;
        int threeStarCount = 0;
        int twoStarCount = 0;
        int oneStarCount = 0;
    };

    // The registered record; a bare one is created when none is.
    static LevelDate* GetInstance();

    int lastLevel = 1;  // -1 saved stands for the open-level count
    eng::List<int> levelIsOpen;
    eng::List<int> levelStarMark;
    bool firstTry = true;
    int rewardLevel = 40;
    int rewardType = 0;
    eng::List<int> FF_LevelData;  // field f owns entries 15(f-1) to 15f-1

    int LastLevel() const { return lastLevel; }
    void LastLevel(int value);
    int RewardLevel() const { return rewardLevel; }
    void RewardLevel(int value);
    int RewardType() const { return rewardType; }
    void RewardType(int value);

    // Entries of levelStarMark that are 0 or more, at least 1.
    int OpenLevelCount() const;

    static void GetConfig();

    void SaveLevelInfo(int levelIndex, int starCount);
    void SaveLevelDateEveryLevel();
    void SaveLevelDate();
    void SaveFF_LevelData();

    void InitLevelData();
    // Fits the saved level lists to the current level counts.
    void InitLevelIsOpen();
    void LoadLevelDate();
    // Opens the first five levels of each fertile field whose crop is open.
    void OpenFFLevel();

    // From the start up to the first -1, the entries that are not 0.
    int FFCompletedCount() const;
    StatisticsData GetStatisticsData(bool farmLevel) const;

    // Back to the values a new file starts from, before the init step runs on one.
    void ResetFields();

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<LevelDate> instance;
};

}  // namespace game
