#pragma once
// The come-back reward for a player who was away five whole days or more:
// asked at launch with the daily sign-in, at most twice a calendar month and
// five times in all. Every such return also makes the next five deals easy.
// The coins are credited when the popup fills; the tile's flight only shows them.
#include <map>
#include <vector>

#include "engine/invoke/Methods.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "game/events/ComeBackItem.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class ComebackPanel : public QueuedPopup {
public:
    enum class RewadType { FreeTicketsTimer = 0, Coins, WildfFall, CardSweeper, CardSlot, Wild, Add5, Undo };

    ComebackPanel() { panelID = 45; }

    std::map<RewadType, int> rewards;
    bool collect = false;
    std::vector<eng::Ref<ComeBackItem>> item0s, item1s;
    eng::Ref<eng::GameObject> items0;
    std::vector<eng::Ref<eng::Sprite>> propSps;  // by RewadType

    // Decides, counts and saves the reward on the local clock; sets the easy
    // deals for any return after five whole days.
    static bool IsShowComeBack();
    // Shows and fills the popup (the coins credited and saved now), or hides
    // it and releases the queue.
    void PANEL_ACTIVE(bool b);
    // The collect button, once per showing: the tiles fly, then the popup hides.
    void OnClick();
    // A tile has landed: the coins count up on the hub.
    void GetAward(RewadType kind);
    static std::string GetPropText(RewadType kind, int count);
    // The hide has ended: every tile cleared.
    void OutAnimations();

    static void Declare(eng::Methods<ComebackPanel> m) {
        m.Call("OnClick", &ComebackPanel::OnClick).Call("OutAnimations", &ComebackPanel::OutAnimations);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& i : item0s) v(i);
        for (auto& i : item1s) v(i);
        v(items0);
        for (auto& s : propSps) v(s);
    }

private:
    eng::Routine Collect();
};

}  // namespace game
