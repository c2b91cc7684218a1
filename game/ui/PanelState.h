#pragma once
// Panel IDs as the back key and the move gates compare them with
// MyUIManager::panelState (the highest open panel ID).
namespace game {

struct PanelState {
    static constexpr int mainPanel = 0;
    static constexpr int playPanel = 1;
    static constexpr int boomPanel = 2;
    static constexpr int lockPanel = 3;
    static constexpr int winPanel = 4;
    static constexpr int losePanel = 5;
    static constexpr int entrancePanel = 6;
    static constexpr int setPanel = 7;
    static constexpr int endPanel = 8;
};

}  // namespace game
