#pragma once
// The game-flow controller of the main scene: the game state and the screen
// reaction of each state, the win test and the win steps, the next level,
// the valuing of the stock left at a win, giving up, the chain-lock loss test,
// the back key and the per-frame step.
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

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
    // 1 until the first +5 sale of the run, 0 during that level, -1 after it.
    int outOfHandTimes = 1;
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

    // ---- Deal steering (game/play/rules/DealSteering.cpp, DealChains.cpp) ----
    // The values of cards the player has not seen yet: the first stock card,
    // steered draws, re-valued uncovered cards and new ball cards.

    // One step of a chain of plays, linked backwards. card is null for a step
    // in which the chain's end card was spent on an ice layer.
    class CardNode {
    public:
        CardNode(CardNode* previous, Card* card)
            : previous(previous), card(card), count(previous ? previous->count + 1 : 1) {}
        CardNode* previous;
        Card* card;
        int count;
    };

    float CheatValue = 0;  // the chance that the next drawn stock card is made playable
    float AvoidValue = 0;  // zeroed at level set-up; nothing reads it
    int T = 0;             // table cards without the wild and add-N cards
    int H = 0;             // stock cards, plus 1 per wild and 2 per sweeper card in it
    std::vector<int> tempList;      // playable ranks, in order of first finding
    std::vector<int> tempSuitList;  // suits of free colour cards
    // The level's match profile (thresholds of the fates); null: uncovered cards keep their values.
    const std::array<int, 3>* matchProbability = nullptr;
    int maxCombo = 0;
    std::array<std::array<int, 3>, 3> matchProbabilitys{{{4, 8, 10}, {2, 5, 8}, {1, 3, 6}}};
    std::array<int, 3> maxCombos{9, 7, 5};
    std::array<int, 5> easyGames2{0, 1, 0, 1, 2};  // the profiles of the easy games after a come-back

    // Chain steps live here until the next search's caller starts; chainSteps
    // counts every step made.
    std::deque<CardNode> cardNodes;
    long long chainSteps = 0;
    void ClearCardNodes() { cardNodes.clear(); }
    CardNode* NewCardNode(CardNode* previous, Card* card);

    void CheatValueHandle();
    // Steers the first stock card, which is being drawn.
    void Cheat();
    void GetCanRemoveRankList();
    void GameStartStrategy();
    void SetMatchProbability(bool isFixedLevel);
    void ChangeMatchCard();
    // A card value 0..51 for a new ball card.
    int GetBallCardMatchValue();
    void Add5CardTipsHandle();
    // The suits of a chain of count cards of one colour parity (suit mod 2),
    // last card first; empty when none exists, nullopt with too few cards.
    std::optional<std::vector<int>> IsSameSuitList(int count, int suit);
    bool IsSameSuitList(Card* card, std::vector<Card*>& unChange, int count, std::vector<int>& list);
    static std::string GetSuit(int suit);

    // The chain search. The lists are worked in place and left as found.
    CardNode* GetMatchList(std::vector<Card*>& matchCards, std::vector<Card*>& unChange, CardNode* node);
    CardNode* GetNextList(std::vector<Card*>& unChange);
    bool AddCard2CardNode(CardNode*& cardNode, Card* card, std::vector<Card*>& matchCards,
                          std::unordered_set<Card*>& pairs);
    template <class F>
    static void ForeachCardNode(CardNode* cardNode, F&& nodeAction) {
        for (CardNode* n = cardNode; n; n = n->previous) nodeAction(n);
    }
    static bool Match(const Card& card0, const Card& card1);
    static void ActionChange(Card& card, bool isForward);
    // Re-values card so that it matches anchor, through the value pool.
    static void ChangeCardToMatch(Card& card, const Card& anchor);
    // A table card the steering may count on: free, shown in view, not behind a mirror, its rope partner playable.
    static bool IsSteeringCandidate(const Card& card);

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

    // ---- cheats of the debug panel (MyGameManagerCheats.cpp; debug-tool builds only) ----
    // Every input outside the lists is ignored with one log line.
    // Levels before `count` get two stars, `count` opens, the one after locks; saved.
    void OpenLevel(int count);
    // The last five open levels close again; saved.
    void Levelclose5();
    // Plays the first free board card onto the open card made wild, and empties the board list.
    void FastPass();
    // One auto-play step: a board card that can be played, else the stock, else the +5 button.
    void a();
    void HarvestRightNow();
    void AddDaoJu10();
    void RefreshMissionAward();
    void CompleteAllMission();
    void UpGradePass();
    void ticketDiscount();
    void CompleteChallenge();
    void OpenFertileFieldLevel();
    // Switches to map `num` when such a map exists.
    void ChangeToAimMap(int num);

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
