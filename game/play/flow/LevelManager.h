#pragma once
// The level controller: turns a parsed level file into a dealt board and
// keeps the facts of the level in play (number, board mode, the pre-level
// boosters chosen for it, what follows when it ends).
#include <array>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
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

    // The map holding a level: map 1 levels 1-190, map 2 191-390, map n from 3 on 250n-359 to 250n-110.
    static int GetMapNum(int level);
    // Enters a map level as a tap on its button does (the head's travel comes with the map).
    void LoadMapLevel(int level);
    // Target of "NoThreeStarLoadLevelInvoke": the three-star hunt's level on its map.
    void NoThreeStarLoadLevelInvoke();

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
    }
    void Awake() override;
    void OnDestroy() override;

private:
    void RewardLevelGenerateCards();
    void RewardLevelGenerateCardsOneGroup();
    // Whether the reward board has room for another column, the board scrolled by offestX.
    bool RewardLevelHasRoom(float offestX) const;
    bool GiftRewardLimit() const;
    void InitStampPackCard();
    void InitLevelObj(bool isFixedLevel);
    void ConsumeBoosters();
    static eng::Ref<LevelManager> _instance;
};

}  // namespace game
