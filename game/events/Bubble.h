#pragma once
// The pass's tooltip: shown over a tapped cell or the question mark, gone
// after 2 s or when the reward list scrolls it out of view.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "game/core/localization/LocalizationText.h"

namespace game {

class missionAward;

class Bubble : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> frame;
    eng::Ref<LocalizationText> text;
    bool isShowing = false;
    eng::Ref<missionAward> award;  // the cell it belongs to, or none

    // Shows the text over the owner cell and hides it 2 s later (a new show restarts the 2 s).
    void ShowBubble();
    void HideBubble();
    // The question mark: the points hint over the button, 2 s.
    void WenHaoClick();
    // While the list scrolls: hides the bubble once it leaves x -3.7 to 6.
    void AutoHideBubble();

    static void Declare(eng::Methods<Bubble> m) {
        m.Call("HideBubble", &Bubble::HideBubble).Call("WenHaoClick", &Bubble::WenHaoClick);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(frame);
        v(text);
        v(award);
    }
};

}  // namespace game
