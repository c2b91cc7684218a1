#pragma once
// The gem tournament's season-end popup (panel ID 66): the final board, the
// player's place and its coin reward. The reward is collected (or, without
// one, the popup closed); the close reports the rank and starts the next season.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/events/RubyRush.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class RubyRushEndPanel : public QueuedPopup {
public:
    RubyRushEndPanel() { panelID = 66; }

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Text> titleText, seasonText, tipText;
    std::vector<eng::Ref<eng::Text>> nameTexts, gemTexts;
    std::vector<eng::Ref<eng::Image>> playerIms;
    eng::SpritePtr playerSp;
    eng::Ref<eng::ScrollRect> rankScrollRect;
    std::vector<eng::Color> nameTextColors;
    eng::Ref<eng::Button> closeBtn, collectBtn;
    std::vector<RubyRush::IPlayer*> rank;
    int playerIndex = 0;
    int rewardCoin = 0;

    void PANEL_ACTIVE_Show();
    void ShowAnimComplete();
    // Credits the reward now, plays the coin flight and closes.
    void CollectClick();
    // Reports the place, starts the next season and moves the queue on; once.
    void PANEL_ACTIVE_Hide();

    static void Declare(eng::Methods<RubyRushEndPanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &RubyRushEndPanel::PANEL_ACTIVE_Hide)
            .Call("CollectClick", &RubyRushEndPanel::CollectClick)
            .Call("ShowAnimComplete", &RubyRushEndPanel::ShowAnimComplete);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        for (auto* t : {&titleText, &seasonText, &tipText}) v(*t);
        for (auto& t : nameTexts) v(t);
        for (auto& t : gemTexts) v(t);
        for (auto& i : playerIms) v(i);
        v(rankScrollRect);
        v(closeBtn);
        v(collectBtn);
    }
};

}  // namespace game
