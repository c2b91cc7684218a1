#pragma once
// The dialog at the end of a map (panel ID 18): on to the next crop-master
// basket's map while levels are unwon, replays for missing stars once every
// level is won, the challenge mode once every level has three stars. It also
// holds the star rule of challenge levels.
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class WaitPanel : public MyUIBase {
public:
    WaitPanel() { panelID = 18; }

    // The registered panel: made from its template when there is one, else bare.
    static WaitPanel* GetInstance();

    eng::Ref<eng::PanelAnimation> waitPanel;
    bool isWait = false;  // the dialog was opened once
    bool isActiving = false;
    eng::Ref<eng::GameObject> AllStar;
    eng::Ref<eng::Button> moreStarBtn, challengeBtn, okBtn;
    eng::Ref<LocalizationText> content;
    // Set when the star just gained completed three stars on every level.
    static inline bool FirstAllStar = false;
    // The map hub's challenge button is due: the game's last level has stars.
    bool hubChallengeShown = false;

    // 0: some level has no stars; 1: all won, some below three; 2: all three
    // stars (also with no levels).
    static int IsAllStar();
    // The two level numbers the end-of-map text names for a map.
    static std::pair<int, int> MapLevels(int map);
    void WAIT_PANEL_ACTIVE(bool b);
    void ShowWaitPanel() { WAIT_PANEL_ACTIVE(true); }
    // Opens the dialog when the level in play is the last of its map.
    bool JudgeIsShowWaitPanel();
    void BtnClick();
    // On to the next map's level.
    void OKBtnClick();
    // The stars of a challenge level from its score.
    static void ChallengeStarHandle();
    // The stars a challenge level's score fraction earns.
    static int ChallengeStars(int level, float percent);
    static bool LastLevelHasStars();

    static void Declare(eng::Methods<WaitPanel> m) {
        m.Call("BtnClick", &WaitPanel::BtnClick).Call("OKBtnClick", &WaitPanel::OKBtnClick);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(waitPanel);
        v(AllStar);
        v(moreStarBtn);
        v(challengeBtn);
        v(okBtn);
        v(content);
    }

private:
    bool bound = false;
};

}  // namespace game
