#pragma once
// The boosters. The pre-level ones play their effects after the deal and end
// in the first draw; their effects come with the boosters, so for now each
// hands straight on to the first draw.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

class PropCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static PropCtrl* GetInstance();

    // Adds 3 or 5 random cards to the stock; only logs until the boosters are built.
    static void AddCard(int count) { eng::Log::Info("PropCtrl::AddCard(" + std::to_string(count) + ")"); }

    // The harvest-now token of a map level button; no token is made until the tokens are built.
    static void GenerateTimerPlus(class Level* /*level*/) {}

    int wildFallUses = 0, cardSweeperUses = 0, cardSlotUses = 0;

    // The wild fall, started at level load; its cards drop after the deal.
    void UseWildDaoJu();
    // The end of the deal with only the wild fall chosen: the first draw
    // follows 0.5 s later, as at the end of its drop.
    void WildFallAfterDeal();
    // The card sweeper and the card slot after the deal: the first draw
    // follows 0.5 s later, as at the end of their effects.
    void UseCardSweeper();
    void UseCardSlot();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<PropCtrl> instance;
};

}  // namespace game
