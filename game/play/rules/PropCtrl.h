#pragma once
// The boosters: the in-level aids (three or five more stock cards, a wild
// card played at once), the timer-plus tokens of the map, the harvest
// speed-up and the ticket discount. The pre-level ones play their effects
// after the deal, one after the other, and the last ends in the first draw.
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

class Level;

class PropCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static PropCtrl* GetInstance();

    bool isAddCard = false;              // cleared when an added card lands
    bool isDaoJuHarvestSpeedUp = false;  // the last IsDaoJuHarvestSpeedUp()
    bool isDiscount20Min = false;
    eng::List<int> timerPlusLevelIndex;  // the map levels that carry a timer-plus token
    eng::Ref<eng::GameObject> preTimerPlus;  // the token's template

    // The levels after each crop's harvest level but the last crop's.
    void GetConfig();
    // Three (free) or five (a stored pack, else coins) more stock cards; any
    // other count adds none. The undo stack starts again from the waste top.
    void AddCard(int count);
    // A wild card played onto the waste at once: a stored one, else coins;
    // short of both the offer opens instead.
    void AddWildCard();

    // A token on the level's button when its level carries one; replaces an old one.
    void GenerateTimerPlus(Level* level);
    void SetTimerPlus(int id, Level* level);

    // The two-hour harvest speed-up.
    void HarvestSpeedUp();
    bool IsDaoJuHarvestSpeedUp();
    // Starts the 20-minute ticket discount, or gives a running one its full length again.
    void Discount20Min();


    int wildFallUses = 0, cardSweeperUses = 0, cardSlotUses = 0;

    // The wild fall, started at level load: up to three wild cards are made
    // under picked table cards and fly in on their own clock; its end goes on
    // with the chain.
    void UseWildDaoJu();
    // The card sweeper and the card slot after the deal, unless a booster
    // before them is still pending (whose end starts them).
    void UseCardSweeper();
    void UseCardSlot();

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(preTimerPlus); }

private:
    static inline eng::Ref<PropCtrl> instance;
};

}  // namespace game
