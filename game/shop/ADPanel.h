#pragma once
// The ticket discount offer: the discount's state, kept in static fields, and
// the offer panel the entry dialog opens.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class ADPanel : public eng::Behaviour {
public:
    static inline bool isDiscount = false;
    static inline long long discountTimer = 0;  // whole seconds since the discount began, plus 1
    static inline int discountTimeCount = 1200;
    static inline bool isShowing = false;        // the offer panel is up

    // Recomputes the discount: on while 0 <= timer <= 1200 or under the pass's
    // ticket reduction 2. When the entry dialog shows a discount that is over,
    // its ticket turns back to normal.
    static bool IsDiscount();
    // The countdown text of the discount.
    static std::string DiscountTimerHandle();
    // The offer panel; hiding it reopens the entry dialog. Only its state until the panel is built.
    static void AD_PANEL_ACTIVE(bool b);
    // The grant of the discount's video.
    void OpenDiscount();
    // Starts a discount without a video (the booster's 20 minutes), or gives a
    // running one its full length again.
    static void OpenDaoJuDiscount();
};

}  // namespace game
