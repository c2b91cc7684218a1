#pragma once
// The map and HUD animations the game flow starts: the in-level button row,
// the level-end star flight and the map's idle attraction. The flights
// themselves come with the map animations; these members hold what the flow
// needs now.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/routine/Routine.h"

namespace game {

class ObjAnimCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static ObjAnimCtrl* GetInstance();

    bool isLadderMoving = false;  // a ladder slides
    bool btnListShown = false;    // the in-level booster buttons are in place
    int levelAttractCount = 0;    // times the map's idle attraction started

    // Slides the in-level booster buttons in (true) or away (false).
    void BtnListAnim(bool show) { btnListShown = show; }
    // The level's stars fly for about a second; the win screen follows.
    eng::Routine StarAnim();
    // Target of "LevelAttractAnim": the map's idle attraction.
    void LevelAttractAnim() { ++levelAttractCount; }

    static void Declare(eng::Methods<ObjAnimCtrl> m) { m.Call("LevelAttractAnim", &ObjAnimCtrl::LevelAttractAnim); }
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<ObjAnimCtrl> instance;
};

}  // namespace game
