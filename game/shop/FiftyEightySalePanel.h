#pragma once
// The 3-hour sale offer.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/ui/MyUIBase.h"

namespace game {

// How the sale panel was opened (auto_ is the automatic opening at launch).
enum class WhereFifty_Eighty_sale { initial = 0, auto_ = 1, manual = 2 };

class FiftyEightySalePanel : public MyUIBase {
public:
    FiftyEightySalePanel() { panelID = 38; }

    // Whether the sale is running: it has started and less than 3 hours have passed.
    static bool IsFiftyEightySaleActiving();

    // The stars the sale needs.
    static constexpr int STAR_COUNT_MAX = 15;

    bool isActiving = false;  // the panel is in its running state
    std::string timerText;    // the countdown the panel shows

    // The ticker's update of the open panel: seconds since the start and the countdown text.
    void FiftyEightySaleTimerHandle(int timer, const std::string& timerStr);
    bool isShowing = false;
    WhereFifty_Eighty_sale whereFifty_Eighty_Sale = WhereFifty_Eighty_sale::initial;
    // Shows the offer; closing it releases the popup queue once.
    void ShowPanel();
    void ClosePanel();
};

}  // namespace game
