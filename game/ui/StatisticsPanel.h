#pragma once
// The play statistics: win rates and star shares of the map levels and of the
// fertile-field levels, and the overall counters. It only reads.
#include <string>

#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class StatisticsPanel : public MyUIBase {
public:
    StatisticsPanel() { panelID = 46; }

    eng::Ref<eng::Text> farmWinRate, farmTotal, farmCompleted, farmOneStar, farmTwoStar, farmThreeStar;
    eng::Ref<eng::Image> farmWinRateCircle;
    eng::Ref<eng::Text> ffWinRate, ffTotal, ffCompleted, ffOneStar, ffTwoStar, ffThreeStar;
    eng::Ref<eng::Image> ffWinRateCircle;
    eng::Ref<eng::Text> ffStreakTask, totalStar, streakCompleted, highScoreReward, highCombo, harvestCollect,
        highWinStreak, curWinStreak;
    eng::Ref<eng::Button> closeBtn;
    bool isActivating = false;
    eng::Ref<eng::PanelAnimation> statisticsPanel;

    void Statistics_PANEL_ACTIVE(bool b);
    void OnCloseBtnClick();
    // The end of the hide animation: back to the settings.
    void OutAnimComplete();

    // "66%": wins / total x 100 truncated; "0%" without wins or without levels.
    static std::string WinRateText(int wins, int total);
    // The circle's fill: wins / total, 0 without levels.
    static float WinRateFill(int wins, int total);
    // "66.67%": count / completed x 100 with two decimals; "0%" for no such level.
    static std::string StarShareText(int count, int completed);

    // When the panel object is made (its template has set the fields by then).
    void Awake() override;

    static void Declare(eng::Methods<StatisticsPanel> m) {
        m.Call("OnCloseBtnClick", &StatisticsPanel::OnCloseBtnClick);
        m.Call("OutAnimComplete", &StatisticsPanel::OutAnimComplete);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        for (auto* t : {&farmWinRate, &farmTotal, &farmCompleted, &farmOneStar, &farmTwoStar, &farmThreeStar,
                        &ffWinRate, &ffTotal, &ffCompleted, &ffOneStar, &ffTwoStar, &ffThreeStar, &ffStreakTask,
                        &totalStar, &streakCompleted, &highScoreReward, &highCombo, &harvestCollect, &highWinStreak,
                        &curWinStreak})
            v(*t);
        v(farmWinRateCircle);
        v(ffWinRateCircle);
        v(closeBtn);
        v(statisticsPanel);
    }
};

}  // namespace game
