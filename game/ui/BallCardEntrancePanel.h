#pragma once
// The ball-card intro over the entry dialog on a ball level's first try; only
// its shown state until the panel is built.
namespace game {

class BallCardEntrancePanel {
public:
    static inline bool isShow = false;
    static void PANEL_ACTIVE_Show() { isShow = true; }
    static void PANEL_ACTIVE_Hide() { isShow = false; }
    static bool IsShow() { return isShow; }
};

}  // namespace game
