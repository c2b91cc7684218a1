#pragma once
// The game-flow controller of the main scene: the game state and the screen
// reaction of each state, the win test and the win steps, the next level,
// the valuing of the stock left at a win, giving up, the chain-lock loss test,
// the back key and the per-frame step.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/invoke/Methods.h"
#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"
#include "game/play/flow/GameState.h"

namespace game {

class Card;
class Lock;

class MyGameManager : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static MyGameManager* GetInstance();

    int handCardMoneyCount = 0;  // running coin count while the stock left at a win is valued
    int handCardMarkCount = 0;   // running score count of the same
    GameState gameState = GameState::Selecting;
    bool gameStart = false;  // the first stock card of the level has been played
    bool isFertileFieldMode = false;  // the fertile-field screen is open
    bool isOnPlayPanel = false;
    bool isWin = false;
    bool isCheat = false;
    bool isNoThreeStar = false;
    bool isChallenge = false;
    bool isRandomDaoJuing = false;
    int randomlevel = -1;
    float rewardTimes = 0;  // seconds left in a timed reward level
    int rewardCoins = 0;
    int noThreeStarLevelIndex = -1;
    bool findCard = true;
    bool add3Used = false;  // three stock cards were granted for a video in this level

    // Whether the HUD offers three stock cards for a video: the rule below, and a video is ready.
    bool ShouldShowAdd3RewardBtn() const;

    // The out-of-cards offers of one level (MyGameManagerOffers.cpp).
    int add5SaleStatus = 1;   // 1 before the +5 sale, 0 while its 30 s run, -1 after
    int outOfHandTimes = 0;
    int add3ShowTimes = 0, add3ClickTimes = 0, add5ShowTimes = 0, add5ClickTimes = 0;
    int WildClickTimes = 0;
    // The +5 sale's countdown: "30", then the seconds left once a second.
    eng::Event<std::string> Add5SaleTimerEvent;
    // The two offer cohorts get the +5 offer in place of the +3 video.
    bool Add3Limmit() const;
    bool ShouldShowAdd3RewardBtnWithoutAd() const;
    bool ShouldShowAdd5SaleBtn() const;
    // The level's start resets the offers.
    void InitAddPropsStatus();
    void StartAdd5SaleTimerCo();
    void StopAdd5SaleTimerCo();

    // Stores the state and runs its screen reaction.
    void TurnGameState(GameState s);
    // A card-sweeper, streak-award-card or add-N animation runs.
    bool isTweening() const;

    // The win test and, on a win, the win steps.
    void JudgeIsWin();
    // Opens the level after levelId on its first win.
    void OpennNextLevel(int levelId);
    // Values the stock cards left at a win into the coin and score lists.
    void MoneyCalcul();
    // Target of "StartCardAccount": the win sweep of the stock.
    void StartCardAccount();
    // An add-N, streak-award-card or card-sweeper animation ended.
    void EndTweening();
    // The player gives the level up.
    void EndLevel();
    // The chain-lock loss test of the current chain lock.
    bool CheckIsLockLose(Lock* currentBigLock);
    // The Android back key.
    void BackBtn();
    // Enters the challenge mode with a drawn level (a retry keeps the last one).
    void ChallengeLevelBtnClick();
    void CancelChallenge();

    // Deal steering: the values of revealed and drawn cards. These are the
    // steering's entry points; they leave the values as dealt.
    void GameStartStrategy() {}
    void SetMatchProbability(bool /*isFixedLevel*/) {}
    void Cheat(Card* /*card*/) {}
    void CheatValueHandle() {}
    void ChangeMatchCard() {}

    // A card value 0..51 for a new ball card.
    int GetBallCardMatchValue();

    // The three-star hunt: enters the first level below three stars.
    void NextNoThreeStarLevel();
    void CancelNoThreeStar() { isNoThreeStar = false; }
    // Reload of the main scene after a cloud-save download.
    eng::Routine ReloadScene();

    // The gift-code request while it runs.
    std::shared_ptr<eng::HttpRequest> giftCodeRequest;
    // Aborts and drops the gift-code request; its routine stops and reports nothing.
    void CancelGiftCodeRequest();
    // A launch link brought a gift code that the popup queue must still open.
    bool isGiftCode = false;
    // Sends the code to the game server and hands the answer to the gift-code
    // panel; gives up after 15 s (game/events/GiftCodeRequest.cpp).
    void UseGift_Code(const std::string& userName, const std::string& giftCode);
    // Reads the launch intent's query once (cleared when it parses).
    void MyDeepLinkActivated();
    // Takes a gift code of six digits from a link's query; false when the
    // query does not pair up into distinct keys and values.
    bool FunctionByLinkActivated(const std::string& query);
    // The scene's start: localization, then the launch link.
    void GameFlowStart();

    static void Declare(eng::Methods<MyGameManager> m) {
        m.Call("StartCardAccount", &MyGameManager::StartCardAccount);
        m.Call("ChallengeLevelBtnClick", &MyGameManager::ChallengeLevelBtnClick);
        m.Call("NextNoThreeStarLevel", &MyGameManager::NextNoThreeStarLevel);
    }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static eng::Ref<MyGameManager> instance;
    eng::RoutineHandle giftCodeRoutine;
    eng::RoutineHandle add5SaleRoutine;
    eng::Routine Add5SaleTimer();
    eng::Routine GiftCodeRoutine(std::string userName, std::string giftCode);
    // Appends the step that opens the panel on the link's code, and starts
    // the queue when that step is its only entry.
    void QueueGiftCodeStep();
};

}  // namespace game
