#include "game/shop/MoreDlgPanel.h"

#include "game/core/data/TaskDate.h"

namespace game {

void MoreDlgPanel::ShowPanelAtStart() {
    TaskDate::GetInstance()->IsTodayMoreDlgShow(true);
    Invoke("ShowMoreDlgPanel", 0.5f);
}

}  // namespace game
