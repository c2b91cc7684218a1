#pragma once
// Shows and hides a panel with a short animation. Show() activates the
// panel, fires onShowStarted, plays the style in, then fires onShowFinished;
// Hide() plays it out, deactivates the panel, then fires onHideFinished.
// Hide() during a hide restarts it; Show() during a hide cancels the hide
// silently (as Hide() does a show). Like a tween, the animation first
// advances in the tween step of the frame after the call, on scaled time;
// the None style finishes at that first advance.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace eng {

class UiService;

class PanelAnimation : public Behaviour {
public:
    enum class Style { ScalePop, Fade, Slide, None };

    Style style = Style::ScalePop;
    float showDuration = 0.3f;
    float hideDuration = 0.2f;
    // Where a slide comes in from and goes out to, from the rest position (canvas units).
    Vector2 slideOffset{0, -1080};
    Event<> onShowStarted;
    Event<> onShowFinished;
    Event<> onHideFinished;

    void Show();
    void Hide();
    bool IsShowing() const { return phase == Phase::Showing; }
    bool IsHiding() const { return phase == Phase::Hiding; }

    // The tween step: advances every running panel animation.
    static void AdvanceAll(UiService& service);

    void VisitRefs(RefVisitor& v) override {
        onShowStarted.VisitRefs(v);
        onShowFinished.VisitRefs(v);
        onHideFinished.VisitRefs(v);
    }

private:
    enum class Phase { Idle, Showing, Hiding };
    void Begin(Phase p);  // not Start: that is the behaviour message
    void CaptureRest();
    // Puts the panel at `shown` (0 hidden look, 1 rest look) for the phase's easing.
    void Apply(float progress);
    void Advance();
    void Restore();

    Phase phase = Phase::Idle;
    double elapsed = 0;
    int startFrame = 0;
    bool restCaptured = false;
    Vector3 restScale{1, 1, 1};
    Vector2 restPosition;
    float restAlpha = 1;
};

}  // namespace eng
