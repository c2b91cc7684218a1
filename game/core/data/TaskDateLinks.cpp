// The parts of TaskDate that ask other subsystems.
#include "engine/math/Random.h"
#include "engine/save/Prefs.h"
#include "game/core/data/Date.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/services/ToolkitManager.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"

namespace game {

// Touches LocalizationManager, whose GetInstance creates the manager when there is none yet.
void TaskDate::ChooseFirstLanguage() { LocalizationManager::GetInstance()->SetFirstLanguage(); }

int TaskDate::InstalledVersionCode() { return ToolkitManager::GetVersionCode(); }

// The cap applies on reading: the stored field may be higher, and the caller still gets at most
// STAR_COUNT_MAX.
int TaskDate::FiftyEightySaleStarCount() const {
    return fiftyEightySaleStarCount < FiftyEightySalePanel::STAR_COUNT_MAX ? fiftyEightySaleStarCount
                                                                          : FiftyEightySalePanel::STAR_COUNT_MAX;
}

void TaskDate::FiftyEightySaleStarCount(int value) {
    Store(fiftyEightySaleStarCount, value, "fiftyEightySaleStarCount");
    // Worked out anew on each store and true for exactly 15, so a later 14 or 16 clears it again.
    fiftyEightySaleNew = value == 15;
}

bool TaskDate::ShowFirstPurGame2Map() const {
    // Drawn before the checks, so each call uses up one random number even when an early return
    // ignores it.
    const int r = eng::Random::Range(0, 2);
    if (eng::Prefs::GetInt("TestForFirstPur", 0) == 1) return true;
    if (Date::GetInstance()->isFirstPurChase || FirstPurPanel::toMapTimes < 2) return false;
    return r == 0 && isFirstPurPanelHaveShow && isFourteenShowFirPur &&
           !FiftyEightySalePanel::IsFiftyEightySaleActiving();
}

}  // namespace game
