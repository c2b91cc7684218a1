#pragma once
// The daily sign-in model: the run of collected days, the sliding window of
// five day cards beside the big-prize card, the reward table, and the
// day-change test with the daily resets of other features. One per scene,
// reached through GetInstance.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/events/Day.h"

namespace game {

class DayManager : public eng::Behaviour {
public:
    // The registered manager; a bare one is made when none is.
    static DayManager* GetInstance();
    static inline eng::Ref<DayManager> _instance;

    eng::Ref<Day> preDay;      // the card template (made in code when the scene sets none)
    eng::Ref<Day> collectDay;  // the card collected last
    std::vector<eng::Ref<Day>> days;  // the visible cards, oldest first
    int dayGenIndex = 0;
    int signInDayCount = 1;
    // One record per table row: the rewards of that table day.
    struct Reward {
        DayType type = DayType::Money;
        int count = 0;
        DayType type2 = DayType::None;
        int count2 = 0;
    };
    std::vector<Reward> prices;
    std::vector<eng::SpritePtr> pricesSprite, price2;
    // Set by the day-change test: a full day was missed (isReset), or a new day
    // began with none missed (isUpdate).
    static inline bool isUpdate = false;
    static inline bool isReset = false;
    bool isCanCollect = false;
    int leaveGameTimeCount = 0;

    // The big-prize card and the card container (the hub's when it has them, else the manager's own).
    Day* bigDay();
    eng::Transform* contain();

    void GetPrice();
    void InitDays();
    eng::Ref<Day> GenerateDay();
    void UpdateDay();
    void ResetDay();
    int CollectDayCount() const;
    void UpdateDayTitle();
    void IsReset();
    void IsTodayFristWinReset();
    void IsGiftLevelListReset();
    void IsDiscountTimesReset();
    // The table row of a day number.
    static int RowOf(int num);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    bool registered = false;
    bool newDayDue = false;  // a new day not acted on yet for this leave time
    eng::Ref<Day> ownBigDay;
};

}  // namespace game
