#pragma once
// The fertile-field notice: more fields need unlocking (1), the award for the
// top level (2), the award for a completed row (3), no further fields yet (4).
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class FertileFieldPanel2 : public MyUIBase {
public:
    int state = 0;   // 0 after closing
    int amount = 0;  // the award of states 2 and 3
    eng::Ref<eng::GameObject> okBtn;
    eng::Ref<eng::Text> coinText, bigText, smallText;
    eng::Ref<eng::PanelAnimation> panel;

    // The shown notice, or a bare one when the screen has none.
    static FertileFieldPanel2* GetInstance();
    // The award of a state for the field shown: p = the ticket of the field's
    // crop harvest level; the top level pays trunc(1.5 p), a row p, others 0.
    static int AwardFor(int state, int fieldIndex);
    // The texts of a state: title, body (with their arguments filled in).
    static std::string TitleKey(int state);
    static std::string BodyText(int state, int amount, int fieldIndex);

    void Awake() override {
        panelID = 36;
        instance = this;
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }
    // The caller sets state first.
    void FertileFieldPanel2Active(bool b);
    void OKBtnClick();
    bool IsShown() const { return shown; }

    static void Declare(eng::Methods<FertileFieldPanel2> m) { m.Call("OKBtnClick", &FertileFieldPanel2::OKBtnClick); }
    void VisitRefs(eng::RefVisitor& v) override {
        v(okBtn);
        v(coinText);
        v(bigText);
        v(smallText);
        v(panel);
    }

private:
    bool shown = false;
    static inline eng::Ref<FertileFieldPanel2> instance;
};

}  // namespace game
