#pragma once
// The level controller: turns a parsed level file into a dealt board and
// keeps the facts of the level in play (number, board mode, the pre-level
// boosters chosen for it, what follows when it ends).
#include <array>
#include <string>
#include <vector>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/routine/Routine.h"
#include "game/core/LevelConfig.h"
#include "game/farm/CropAwardType.h"
#include "game/play/board/LevelModel.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/flow/EndLevelOperation.h"

namespace game {

class Card;
class Level;
class StreakBonus;
struct PushConfigTest;

class LevelManager : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static LevelManager* getinstance();

    eng::Ref<StreakBonus> streakBonus;
    // The map button of the level in play; the level start makes a bare one
    // when the map has none.
    eng::Ref<Level> currentLevelObj;
    // The map button the player picked last.
    eng::Ref<Level> chooseLevel;
    LevelModel levelModel = LevelModel::Normal;
    EndLevelOperation endLevelOperation = EndLevelOperation::None;
    eng::List<eng::Ref<Card>> ladderList;
    float documentLength = 0;  // width of a chain-lock board
    int currentLevel = 1;      // -1 is the reward level
    int theLatestLevel = 0;
    bool isFixedLevel = false;
    int LEVEL_INDEX = 0;
    bool isPassLadder = false;
    int ladderLastLevelCount = 0;
    int sameLevelLoseTime = 0, preLevel = 0;
    std::array<bool, 3> isUseDaoJu{};  // 0 card sweeper, 1 wild fall, 2 card slot
    std::array<int, 2> _modeLevel{};
    bool isBall = false;
    eng::List<int> noThreeStarLevelIndex;
    // Star marks of the map buttons, by level number - 1, for the three-star hunt.
    eng::List<int> levelButtonStars;

    int CurrentLevelIndex() const { return currentLevel - LEVEL_INDEX; }
    // The end operation's setter: stores it and makes the map hub usable for
    // None and ToMap, unusable otherwise.
    void SetEndLevelOperation(EndLevelOperation value);

    // Loads and deals a map level.
    void LoadLevel(const PushConfigTest& obj, bool isChallenge, bool isFixedLevel);
    // Loads and deals a fertile-field level.
    void LoadFF_Level(const PushConfigTest& obj);
    // Deals the file onto the board and sets up its board mode, without the
    // deal's opening pose and the level's boosters; a challenge keeps three
    // random stock cards back, and only a first try fills the ball basket.
    void GenerateCards(const PushConfigTest& obj, bool isChallenge, bool firstTry);
    // The chain-lock layout; nothing in other modes.
    void SetOtherFieldCardPos();
    void IsUseDaoJuClear() { isUseDaoJu = {}; }
    // Level-end reset (from Model::Clear).
    void Clear();
    // A level button below three stars, drawn uniformly; -1 when there is none.
    int GetNoThreeStarLevel();
    // ---- Ladder levels: one board list at a time ----
    // Rebuilds ladderList from board list listNum and updates the counter.
    void CheckLadderCount(int listNum);
    // Passes to the next list once the active list has no ladder card left.
    void CheckLadderPass();
    // After an undo: back to the previous list.
    void CheckLadderLevelBack(Card* card);
    // true: the ladder background, counter and pass image show; false: they fade out.
    void LadderHide(bool b);
    // Level end: list 0 is active again and the ladder background slides in.
    void LadderClear();
    // The counter shows n ("梯子-计数" + n at native size); no such sprite leaves it.
    void SetLadderCounter(int n);

    // ---- The reward level: an endless board of face-up coin cards ----
    int rewardLevelColumn = 0;  // columns generated so far
    // Builds and starts the reward level.
    void LoadRewardLevel();
    // Adds columns while the board, scrolled by offestX, leaves room on the right.
    void RollRewardLevelGenerateCardsOneGroup(float offestX);

    // Enters a map level without its button (the three-star hunt on the shown map).
    void LoadMapLevel(int level);
    // Target of "NoThreeStarLoadLevelInvoke": the three-star hunt's level, through its button.
    void NoThreeStarLoadLevelInvoke();

    // ---- The map window (game/play/map/LevelManagerMap.cpp) ----
    // Buttons placed on the map, and the free pool; together every button of
    // the scene. No button is made or destroyed after the scene is built.
    eng::List<eng::Ref<Level>> currentLevelList, standByLevelList;
    std::vector<eng::Ref<Level>> levels;  // the buttons as laid out in the scene
    game::LevelConfig LevelConfig;       // the shown map's button layout
    eng::List<bool> levelactive;         // entry i: level lowIndex + i has a placed button
    int lowIndex = 1, highIndex = 190;   // first and last level of the shown map
    int invokeLoadLevelIndex = 0;        // the level "InvokeLoadLevel" enters
    std::string thousandsLevelMat = "LevelNum Thousands", normalLevelMat = "LevelNum";  // label font materials

    // Loads a map's button layout and renews levelactive; false (logged) when
    // the layout does not parse or is shorter than the map.
    bool LoadLevelConfig(int mapNum);
    // The number of levels a map holds: 190, 200, then 250.
    static int MapLevelCount(int mapNum);
    void GetLowHighIndex(int mapNum);
    // Recycles buttons that left the view and places pool buttons on the levels that came into it.
    void LevelDistribution();
    void InitDistributionLevel() { LevelDistribution(); }
    // Returns a placed button to the pool; isAll leaves levelactive alone.
    void RecoveryLevel(Level* level, bool isAll);
    // Every placed button back to the pool, the last placed first.
    void RecoveryAllLevel();
    // Places a pool button for level id.
    void DistributionLevel(Level* level, int id);
    // Places pool buttons on the unplaced levels leftIndex to rightIndex - 2.
    void ReplenishLevel(int leftIndex, int rightIndex);
    // The first pool button set up for level id without placing it; null when
    // id is 0 or less or the pool is empty.
    Level* GetAimLevel(int id);
    // The placed button of a level, else (isExpand) GetAimLevel; null outside 0..LEVEL_COUNT.
    Level* GetLevelByIDInCurrentLevels(int id, bool isExpand);
    Level* FindLevelByID(int ID);
    Level* GetCurrentLevelObj() { return GetLevelByIDInCurrentLevels(currentLevel, true); }
    // The entry dialog's opening: the level's button becomes chosen and the one in play.
    void SetCurrentLevelChooseLevel();
    // The map of a level from the crop table's map ends; -1 gives the shown map.
    static int GetMapNum(int levelId);
    static int MapCount();
    static bool IsMapLastLevel(int index);
    // The open-level count (kept in theLatestLevel), capped at 190 on map 1.
    int GetLatestLevel(int mapNum);
    // Target of "InvokeLoadLevel": enters invokeLoadLevelIndex through its button.
    void InvokeLoadLevel();
    // Waits time seconds, then enters the level through its button.
    eng::Routine InvokeLoadLevel(int level, int time);
    // After a map's last level: the next map, whose next level is entered 6 s
    // later, or the hub given back under the download panels.
    void LoadNextSceneLevel();
    // Enters the newest open level, switching map first when its files are on the device.
    void GotoAndLoadNextLevel();
    // Brings the map to a level (scrolling, or switching and scrolling 6 s
    // later); delay is when the caller may enter it. False when the level's
    // map files are missing (the download question or progress shows).
    bool GotoAndLoadTargetLevel(int targetLevel, float& delay);

    // The undo history restarts from the open card (after added stock cards).
    void InitRevokeStack();
    // Counts consecutive losses of one level and decides the gift on the third.
    void SameLevelLostGift();
    // The end-of-level booster-pack offer.
    void TryShowGameEndIAP(int bgIndex);
    // Saves the current level's best mark into the progress.
    void SaveLevelDate();
    // Whether the level in play is the last one of its map.
    bool IsMapLastLevel() const;
    // The map button of a level: the scene's, else (with makeBare) a bare one made with its saved mark;
    // null for no level.
    Level* LevelButton(int level, bool makeBare = true);
    CropAwardType lastIAProp = CropAwardType::none;
    CropAwardType GetIAPProp();

    static void Declare(eng::Methods<LevelManager> m) {
        m.Call("NoThreeStarLoadLevelInvoke", &LevelManager::NoThreeStarLoadLevelInvoke);
        m.Call("InvokeLoadLevel", static_cast<void (LevelManager::*)()>(&LevelManager::InvokeLoadLevel));
    }
    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    void RewardLevelGenerateCards();
    void RewardLevelGenerateCardsOneGroup();
    // Whether the reward board has room for another column, the board scrolled by offestX.
    bool RewardLevelHasRoom(float offestX) const;
    // The map window's state when the controller is made: map 1's layout and range.
    void AwakeMap();
    bool GiftRewardLimit() const;
    void InitStampPackCard();
    void InitLevelObj(bool isFixedLevel);
    void ConsumeBoosters();
    static eng::Ref<LevelManager> _instance;
};

}  // namespace game
