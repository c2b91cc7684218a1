#pragma once
// The pass season and its missions: the season calendar with its day, week
// and season refreshes, the two mission maps, the progress delegate the
// reporters raise, and the gold look after a gold-pass purchase. One per
// scene, reached through GetInstance.
#include <cstdint>
#include <vector>

#include "engine/containers/Dictionary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "game/events/MissionsType.h"

namespace game {

class Mission;

class MissionManager : public eng::Behaviour {
public:
    using MissionValueChangeDelegare = eng::Event<MissionsType>;

    // The registered manager; a bare one is made when none is.
    static MissionManager* GetInstance();
    // Whether a manager is registered (without making one).
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static inline eng::Ref<MissionManager> _instance;

    eng::Ref<eng::SpriteAtlas> passAtlas;
    // Mission code to progress, in insertion order.
    eng::Dictionary<int, int> dailyMissions;
    eng::Dictionary<int, int> weeklyMissions;
    // The season has ended and the next one is not set up yet.
    bool isRefreshAll = false;
    // Missions and pass points count (from the pass's opening until the app ends).
    bool isOpen = false;
    // The pending midnight timer.
    eng::RoutineHandle timerRoutine;
    // One invocation per reported unit; every mission row listens.
    MissionValueChangeDelegare missionValueChangeDelegare;

    // Raises one unit of `type` when a row listens.
    static void Report(MissionsType type);

    // ---- season (MissionManager.cpp) ----
    // Writes empty mission maps where the save file has none.
    static void InitMissionData();
    void MissionManagerInit();
    void IsRefreshPass();
    void RefreshMissionsDaily();
    void RefreshMissionsWeekly();
    void RefreshMissionsAll();
    void SaveMissionData();
    void RefreshMissionAward();
    // The gold look of the pass panel and the map HUD after a gold-pass purchase.
    void PurchaseGoldSucceed();

    // ---- missions (MissionManagerMissions.cpp) ----
    void LoadMissionData();
    void RefreshDailyMissions();
    void RefreshWeeklyMissions();
    void AddWeeklyMissions();
    // A new weekly row cloned from the first daily row, under the first weekly row's parent.
    eng::Ref<Mission> GenerateMission();
    void OpenOneDailyMission();
    void DailyMissionsCheckLock();
    void WeeklyMissionsSort();
    // The missions panel's rows (the panel is made on first use).
    std::vector<eng::Ref<Mission>>& dailyMissionItems();
    std::vector<eng::Ref<Mission>>& weeklyMissionItems();
    // A code drawn uniformly from the codes of [from, to) not in `used`; -1 when none is left.
    static int DrawCode(int from, int to, const eng::Dictionary<int, int>& used);

    // ---- time differences on local date-times ----
    // Whole seconds of last - pre, truncated, plus 1; outside the int range the smallest int plus 1.
    static int TotalSecondDifference(eng::DateTime pre, eng::DateTime last);
    // The day, hour, minute and second components of last - pre, truncated toward zero.
    static int DaysDifference(eng::DateTime pre, eng::DateTime last);
    static int HoursDifference(eng::DateTime pre, eng::DateTime last);
    static int MinuteDifference(eng::DateTime pre, eng::DateTime last);
    static int SecondDifference(eng::DateTime pre, eng::DateTime last);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(passAtlas);
        missionValueChangeDelegare.VisitRefs(v);
    }

private:
    // The pass opens once level 76 is open (entry 75 of the star marks is 0 or more).
    static bool IsPassReached();
    void SetWeekFromNow();
    bool registered = false;
};

}  // namespace game
