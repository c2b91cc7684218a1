#pragma once
// The streak task, the score and the prices of a level. Every board card the
// player plays pays coins and marks and fills one marker of the streak task;
// a full row pays its award (coins, a stock card, a wild stock card or the
// paint brush), twice over when all its suits share a colour. The sum of the
// marks decides the stars. Every price and coin reward is a multiple of the
// ticket. One scene component, reached as LevelManager::streakBonus.
#include <array>
#include <memory>
#include <stack>
#include <string>

#include "engine/containers/Dictionary.h"
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/rules/AwardType.h"
#include "game/play/rules/Hit.h"

namespace game {

class Card;

class StreakBonus : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> hitTaskPanel;
    // [0] the current award's icon, [1] the next award's.
    std::array<eng::Ref<eng::SpriteRenderer>, 2> awardImage;
    // The icons of Money, HandCard and WildCard.
    std::array<eng::SpritePtr, 3> awardSprite;
    AwardType curAwardType = AwardType::Money;
    // One entry per group end (completion or draw): the award type current then.
    eng::List<AwardType> AllAwardType;
    AwardType nextAwardType = AwardType::Money;
    // Per completed award: key the entry count before it, value the size of
    // hitsSuitListList at the completion.
    eng::Dictionary<int, int> AwardCompletedDic;
    int preClickHitAwardMoney = 0;  // the coins of the last coin award, for undo

    float ticket = 1000;  // the ticket price every in-level price derives from
    int collectMoney = 0;  // every coin collected during the level
    int levelCpMoney = 0, challengeMoney = 0;
    int moneyAward = 0;  // the base coins of one hit
    int revokePrice = 100;
    int revokeTimes = 0;
    int wildCardPrice = 0;
    int add5Price = 0;
    int add5times = 0;

    bool sweeperComboSpeedUp = false;  // the award animations run five times faster
    int currentHitsIndex = 0;          // markers filled in the current group
    bool isGoal = false;               // a completed group is being paid
    int currentLevel = 61;
    bool canShowWildTip = true;
    int wildTipNotUse = 0;  // kept for the whole run of the app
    std::stack<int> comboStack;  // the top: cards played since the last draw
    int HITSUM = 4;
    eng::List<eng::Ref<Hit>> hits;
    // Suits of the current group's hits. The group history holds the lists
    // themselves: the current list is its last entry, and a closed group's
    // list stands in it twice.
    using SuitList = std::shared_ptr<eng::List<int>>;
    SuitList hitsSuitList = std::make_shared<eng::List<int>>();
    eng::List<SuitList> hitsSuitListList;
    eng::Ref<Hit> currentHit;
    std::stack<int> mark;         // the top: the marks of the combo's last card
    float Full_Marks = 10000;
    std::stack<int> curMarkStack;  // every score entry of the level
    std::stack<eng::Ref<Card>> awardrevokeCardStack;
    // The paint award's undo record: per recoloured card its suit, then its id; then their count.
    std::stack<int> paintMarkCardStack;
    // The stock left at a win: the coins of each card, then the score steps.
    eng::List<int> handCardMoneyList;
    eng::List<int> handCardMarkList;
    int tempCollectMoney = 0;  // not used
    int realMark = 0;          // the uncapped sum of curMarkStack, refreshed by CurMark
    bool isHitsChange = false;  // a group completed: the markers are rebuilt

    // HITSUM of each award type.
    static constexpr std::array<int, 4> kHitSum{4, 5, 6, 5};
    // Marker suit icons: this prefix and the suit number.
    static constexpr const char* kSuitSprite = "连击任务花色-";

    // ---- Set-up and end ----
    void SetLevelParameter();
    void HideHitTask();
    void Clear();

    // ---- Hits ----
    void HitClickHandle(Card* card);
    void IceCardHitClickHandle(Card* card);
    void RewardHitClickHandle(Card* card);
    // A stock draw: InitAllHits, AddToSuitListList, AllAwardType gets
    // curAwardType, InitHitsMarkCombo.
    void InitAllHits();
    void AddToSuitListList();
    void InitHitsMarkCombo();
    // The mover's draw: the four steps above in their order.
    void DrawEndsGroup();
    void CheckHitsTaskComplete(Card* card);
    bool JudgeDoubleAward() const;
    void AwardComplete(bool isDoubleAward, bool speedUp);
    void GetAward(AwardType type, bool isDoubleAward, bool speedUp);
    AwardType SetAwardType(bool ifFirst);
    void ClearHits();
    void GenerateHit();
    void SetAwardImage();
    eng::SpritePtr GetAwardSprite(AwardType type) const;
    void SetAwardImageNativeSize();
    void StateUpdate() {}  // no caller
    int GetNeedCardCount() const { return HITSUM - currentHitsIndex; }

    // ---- Score ----
    float CurMark();
    float MarkPercent();
    float FullMarksNumJudge();
    int GetTableCardCount() const;
    // The mover's step after a played card or an undo: the slider and the stars.
    void ShowScore();

    // ---- Wild hint ----
    bool SameSuit() const;
    int FirstSuit() const;

    // ---- Undo ----
    void RevokeHits(Card* card);
    void RevokeAward(AwardType type, Card* card);

    // ---- Prices ----
    float TicketPriceJudge(int level);
    float NowTicketPrice();
    static float TicketPriceJudgeTemp(int level);
    int RevokePriceJudge();
    void RevokePriceHandle();
    int WildCardPriceJudge();
    int AddCardPriceJudge() const;
    void LevelCompleteMoneyCul();
    int SetLevelCompleteMoneyLose();
    int SetChallengeMoneyLose();

    static void Declare(eng::Methods<StreakBonus> m) { m.Call("GenerateHit", &StreakBonus::GenerateHit); }
    void VisitRefs(eng::RefVisitor& v) override {
        v(hitTaskPanel);
        v(awardImage[0]);
        v(awardImage[1]);
        for (auto& h : hits) v(h);
        v(currentHit);
    }

private:
    // The level id of the wild and +5 price bands: the fertile-field level's id
    // in fertile-field mode.
    int PriceLevelId() const;
    // Suit icon and fill of marker i opaque, showing the suit.
    void ShowMarker(Hit& hit, int suit, bool fade);
    // The streak hit counts on this level (the tutorial levels wait for the next one to open).
    bool HitCounts() const;
    void RaiseSuitMissions(int suit) const;
    // The combo's note for this card, then the combo grows by one.
    void StepCombo();
    // Steps 2 to 4 of a hit: sounds, combo and marks.
    void ComboAndMarks();
    int FertileFieldLoseMoney() const;
};

}  // namespace game
