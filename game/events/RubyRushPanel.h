#pragma once
// The gem tournament's leaderboard (panel ID 65): the season and its time
// left, the win-streak bar, the 30 places with the player's row centred, the
// stage bar and its three marks. A pending stage reward is paid when the show
// animation ends, and its mark flies to the hub's add-coins button.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/events/RubyRush.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class RubyRushPanel : public QueuedPopup {
public:
    RubyRushPanel() { panelID = 65; }

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Text> titleText, timeText, seasonText;
    eng::Ref<eng::Image> winSteakIm;
    std::vector<eng::Ref<eng::GameObject>> winSteakGos;
    eng::Ref<eng::Image> rewardProgressIm;
    std::vector<eng::Ref<eng::CanvasGroup>> rewardCgs;  // 0 the 1800 mark, 1 the 1200 mark, 2 the 600 mark
    std::vector<eng::Ref<eng::Text>> nameTexts, gemTexts;
    std::vector<eng::Ref<eng::Image>> playerIms;
    eng::SpritePtr playerSp;
    eng::Ref<eng::ScrollRect> rankScrollRect;
    std::vector<eng::Color> nameTextColors;
    eng::Ref<eng::Button> closeBtn;
    float timer = 0;
    std::vector<RubyRush::IPlayer*> rank;
    int playerIndex = 0;

    void PANEL_ACTIVE_Show();
    // End of the show animation: the list scrolls, and a pending stage is paid.
    void ShowAnimComplete();
    // Pays the pending stage at once; its mark's flight only animates it.
    void GetReward();
    void PANEL_ACTIVE_Hide();

    // The stage bar's fill for these gems, and each mark's alpha.
    static float StageFill(int gems);
    static float MarkAlpha(int mark, int gems, int pending);

    void Update() override;
    static void Declare(eng::Methods<RubyRushPanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &RubyRushPanel::PANEL_ACTIVE_Hide)
            .Call("ShowAnimComplete", &RubyRushPanel::ShowAnimComplete);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        for (auto* t : {&titleText, &timeText, &seasonText}) v(*t);
        v(winSteakIm);
        for (auto& g : winSteakGos) v(g);
        v(rewardProgressIm);
        for (auto& g : rewardCgs) v(g);
        for (auto& t : nameTexts) v(t);
        for (auto& t : gemTexts) v(t);
        for (auto& i : playerIms) v(i);
        v(rankScrollRect);
        v(closeBtn);
    }
};

}  // namespace game
