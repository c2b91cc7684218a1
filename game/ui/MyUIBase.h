#pragma once
// The base of every panel: the one path through which a panel is shown or
// hidden (its open and close sounds, the one-frame deferral after creation,
// the open-panel record of the panel manager), and a few helpers panels share.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelAnimation.h"

namespace game {

class MyUIBase : public eng::Behaviour {
public:
    // From the start of a show until its animation has finished; a repeated
    // show meanwhile plays no open sound.
    bool isPanelActiving = false;
    // From Init until the next frame: shows and hides wait one frame.
    bool firstFrame = false;
    // The two animation-finished listeners are attached.
    bool register_ = false;
    // The panel's ID, set by the panel class (see the panel manager's table).
    int panelID = 0;
    // The aspect factor behind AspectP; -1 until computed.
    static inline float aspectP = -1;

    // Shows or hides the element. id: the panel's ID (0..78 recorded, -1 the
    // dim layer, -2 untracked); activeToughly hides the element once more at
    // once (the quit confirmation's way to take the dim layer away).
    void setPanelActive(const eng::Ref<eng::PanelAnimation>& element, bool active, int id, bool activeToughly = false);
    // Marks the panel's first frame; the panel manager calls it after creating the panel.
    void Init();
    // The interactable flag of the element's canvas group (added when missing).
    static void SetInteractable(const eng::Ref<eng::PanelAnimation>& element, bool interactable);
    // Local scale (s, s, 0).
    static void SetPanelScale(eng::GameObject* object, float s);
    // The screen's aspect factor: 0 up to a height/width of 0.5625, 1 from
    // 0.75, linear between; computed once.
    static float AspectP();
    // The same factor for a given height/width ratio.
    static float AspectFor(float ratio);

    // The show or hide that flies the panel out of its hub button and back:
    // from scale 0 at `button` to full size at `centre`, or the reverse. The
    // fly-in ends with `shown`; the fly-out hides the object, puts `flying`
    // back at rest and ends with `hidden`. Either callback may be empty.
    void FlyWithButton(eng::Transform* flying, eng::Vector3 button, eng::Vector3 centre,
                       const eng::Ref<eng::Canvas>& canvas, bool show, std::function<void()> shown,
                       std::function<void()> hidden);

    // Whether the class plays no open or close sound (the HUD, the dim layer
    // and a few panels that bring their own).
    bool IsSoundExempt() const { return soundExempt; }

    // Binds an event of the target (a Button's "onClick", a PanelAnimation's
    // "onShowFinished" or "onHideFinished") to a handler of this panel's method
    // table by name. A name the table lacks, or an event the target does not
    // have, is logged and nothing is bound.
    bool BindByName(eng::GameObject* target, const std::string& event, const std::string& method);

protected:
    bool soundExempt = false;

private:
    void Attach(const eng::Ref<eng::PanelAnimation>& element);
};

// Placed by a template on a button or an animated object: the panel handler
// an event of the object calls, by name. The panel manager binds it through
// the panel's method table when it makes the panel.
class PanelBinding : public eng::Behaviour {
public:
    std::string event = "onClick";
    std::string method;
};

}  // namespace game
