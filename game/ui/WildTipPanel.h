#pragma once
// The wild-card suggestion (panel ID 60): during a stock draw, when the suits
// hit so far in the streak quest are all of one colour and a chain of free
// cards of that colour could finish it, the quest's suits are shown beside a
// button that plays a wild card instead.
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class WildTipPanel : public MyUIBase {
public:
    static constexpr int kSlots = 6;  // the longest streak quest

    WildTipPanel() { panelID = 60; }

    // The suggestion is on screen, or was shown for this draw and not yet used.
    static inline bool tipShow = false;

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Button> useBtn, closeBtn;
    eng::Ref<eng::Toggle> toggle;  // on: do not suggest again
    std::array<eng::Ref<eng::GameObject>, kSlots> hitGos;
    std::array<eng::Ref<eng::Image>, kSlots> hitSuitIms;
    std::array<eng::Ref<eng::CanvasGroup>, kSlots> hitCgs;  // the hit marker of each slot
    eng::Ref<LocalizationText> StreakQuesrtext;
    eng::Ref<eng::GameObject> countGroup, coinGroup;
    eng::Ref<eng::Text> countText, coinText;
    bool isActiving = false;

    // Opens the suggestion: the suits hit so far with their markers, then the
    // suits of wildHit that would finish the quest.
    void PANEL_ACTIVE_Show(const std::vector<int>& wildHit);
    void PANEL_ACTIVE_Hide();
    // Plays a wild card (owned, bought or offered by the shop).
    void UseWild();
    // Closed without use: not suggested again in this run of the game.
    void CloseBtnClick();
    // The toggle: on turns the suggestion off, saved at once.
    void ToggleChanged(bool on);

    static void Declare(eng::Methods<WildTipPanel> m) {
        m.Call("UseWild", &WildTipPanel::UseWild).Call("CloseBtnClick", &WildTipPanel::CloseBtnClick);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    // The toggle reports to the panel; done once, after the template has set the refs.
    void BindToggle();
    bool toggleBound = false;
};

}  // namespace game
