#pragma once
// The play screen: the areas where stock, waste and award cards lie, and the
// counters of the draws since the last played board card.
#include <array>
#include <stack>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/BarSlider.h"
#include "game/ui/MyUIBase.h"

namespace game {

class ScoreProgressBar;

class PlayPanel : public MyUIBase {
public:
    PlayPanel() {
        panelID = 1;
        soundExempt = true;
    }

    // The registered panel; a bare one is created when none is.
    static PlayPanel* GetInstance();

    eng::Ref<eng::GameObject> handCardField;     // the stock area
    eng::Ref<eng::GameObject> handCardFieldTop;  // the layer above the stock, where a drawn card flies
    eng::Ref<eng::GameObject> removeField;       // the waste area; its last child is the open card
    eng::Ref<eng::GameObject> propRemoveField;   // played add-N cards, out of sight
    eng::Ref<eng::GameObject> wildCardField;     // where the wild booster's card starts
    eng::Ref<eng::GameObject> awardCardField;    // where a streak award's card waits
    eng::Ref<eng::GameObject> revokeBtn;         // the undo button
    eng::Ref<eng::GameObject> moneyImage;        // the coin counter's icon
    eng::Ref<eng::GameObject> rewardConisGo;     // the reward level's coin counter
    eng::Ref<eng::GameObject> moneyPool;         // the layer of the streak hits' coin labels
    eng::Ref<eng::GameObject> clickTask;         // the streak task bar
    eng::Ref<eng::GameObject> hitTaskBG;         // its background
    eng::Ref<eng::GameObject> add3Btn;           // +3 stock cards for a video
    eng::Ref<BarSlider> markSlider;              // the score
    std::array<eng::Ref<eng::SpriteRenderer>, 3> stars;
    eng::Ref<ScoreProgressBar> upgradeBar;       // the bonus bar above three stars
    bool isFristNoHandCardLeft = true;
    // The undo, wild-card and +5 prices as shown.
    std::string revokePriceString, wildCardPriceText, Add5PriceString;
    int rewardCoinsShown = 0;                    // the reward-coin counter's number
    eng::Ref<eng::PanelAnimation> playPanel;     // the show and hide animation, when the HUD has one

    // True while a level is being played.
    bool isActiving = false;
    // The stock-card buttons are slid in.
    bool isShowFunction = false;
    // Three-card grants for a video in this level.
    int A = 0;
    // Draws since the last played board card, and its value after every move.
    int Flip = 0;
    std::stack<int> FlipStack;
    // The give-up count the deal steering reads.
    int Fail = 0;
    // The owned stock of the wild card, undo and +5 boosters as decimal text,
    // their count badges and the coin prices shown instead when none is owned.
    std::string wildCardCountText, revokeCountText, add5CountText;
    eng::Ref<eng::GameObject> wildCardCountImage, revokeCountImage, add5CountImage;
    eng::Ref<eng::GameObject> wildCardMoneyImage, revokePriceText, Add5PriceText;

    // The HUD's buttons take taps.
    bool interactable = true;
    void PlayPanelInteractable(bool on) { interactable = on; }
    // The first level's hint.
    bool tips1Shown = false;
    void HideTips1() { tips1Shown = false; }
    float wildCardBtnAlpha = 1.f;  // the wild-card button's image
    bool wildCardBtnShown = false, wildCardPriceShown = false;  // the wild button and its price
    bool functionListShown = false;  // the stock buttons
    bool upgradeBarShown = false;    // the bonus bar
    // Opens the screen for a dealt level; its opening ends in the deal.
    void OpenForLevel();
    // Hides the screen when the level is left.
    void Close();
    // The level was lost and the player goes back to the map: the HUD closes.
    void BACK_TO_MAP();
    // The undo button: it fades in (0.5 s) while the undo stack holds more
    // than one record and out otherwise; nothing before level 1 has stars or
    // in the reward level.
    bool isCanRevoke = false;
    float revokeBtnAlpha = 0.f;
    void ShowRevokeBtn();
    // The undo button's tap: refusals, the price, then pay and undo, or the
    // coin offer. True when an undo ran.
    bool RevokeBtnClick();
    // Resets the steering counters of the level.
    void TestDataClear();
    // Sizes the streak task bar for the current award type.
    void SetTaskLength();
    // The end of the screen's closing: the bonus bar rewinds.
    void OutAnimComplete();
    // The HUD's replay; only logs until the HUD's buttons are built.
    void REPLAY_CLICK() { eng::Log::Info("PlayPanel::REPLAY_CLICK"); }
    // The reward-coin counter shows n.
    void UpdateRewardCoin(int n) { rewardCoinsShown = n; }
    // Slides the stock-card buttons in or out by their rules; only logs until they are built.
    void ShowFunctionList();

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(handCardField);
        v(handCardFieldTop);
        v(removeField);
        v(propRemoveField);
        v(wildCardField);
        v(awardCardField);
        v(revokeBtn);
        v(moneyImage);
        v(rewardConisGo);
        v(moneyPool);
        v(clickTask);
        v(hitTaskBG);
        v(add3Btn);
        v(markSlider);
        for (auto& s : stars) v(s);
        v(playPanel);
        v(wildCardCountImage);
        v(revokeCountImage);
        v(add5CountImage);
        v(wildCardMoneyImage);
        v(revokePriceText);
        v(Add5PriceText);
    }

private:
    static eng::Ref<PlayPanel> instance;
    eng::RoutineHandle revokeFade;
};

}  // namespace game
