#pragma once
// The crop basket panel. Only its opening call so far; it records how it was
// asked to open until the panel is built.
namespace game {

class BasketPanel {
public:
    enum class State { normal, complete };
    static inline bool isShowing = false;
    static inline State state = State::normal;
    static void BASKET_PANEL_ACTIVE(bool show, State s) {
        isShowing = show;
        state = s;
    }
};

}  // namespace game
