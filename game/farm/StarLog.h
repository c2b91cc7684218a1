#pragma once
// The star log: after a win, a counter pops up behind the level's button and
// carries the new stars into the crop-master basket one every half second, the
// bar filling towards the basket's target; when it closes it hands over to the
// basket panel, the new-crop popup or the rest of the post-win map flow.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Level;

class StarLog : public eng::Behaviour {
public:
    static constexpr float kBarWidth = 329.5f;  // the bar's width at 100 %
    static constexpr float kBarHeight = 80;

    eng::Ref<eng::Image> starBar;
    float starBarValue = 0;  // the fill fraction last set
    eng::Ref<eng::Image> starCountBg;  // the counter's plate, shown only while the log runs
    eng::Ref<eng::Text> starCountText;  // "count / target"
    eng::Ref<eng::Image> lightLoop;     // the turning light ring
    eng::Ref<eng::Image> basketImage;   // the current grade's basket
    int basketType = 0;                 // the grade last shown
    eng::Ref<Level> level;              // the level button the log is on
    int starIncrement = 0;              // the stars won in the last level
    bool needShowStarLogAnim = false;   // run on the next star gain even without a full basket

    bool NeedShowStarLogAnim() const { return needShowStarLogAnim; }

    // Runs the log on a level's button for increment new stars.
    void StarLogAnim(Level* aimLevel, int increment);
    // The grade's basket picture (a mega basket shows the wooden one); the grade is kept whatever it is.
    void ChangeBasketType(int newType);
    // Puts the log behind a level's button, the button and its number above the map.
    void Install(Level* aimLevel);
    // Puts button, number and log back in their containers.
    void UnInstall(Level* aimLevel);
    // The log has closed: the basket panel's upgrade, the new-crop popup or the map flow.
    void StarLogAnimComplete();

    // The light ring turns for ever; the next star gain shows the log.
    void Start() override;
    void OnApplicationPause(bool paused) override {
        if (!paused) needShowStarLogAnim = true;
    }
    void VisitRefs(eng::RefVisitor& v) override;

private:
    // Fills the bar and counts the stars into the basket.
    eng::Routine CountStars(int increment);
    void ShowCount(int count, int target);
    void SetBarWidth(float width);
};

}  // namespace game
