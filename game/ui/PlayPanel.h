#pragma once
// The play screen: the areas where stock, waste and award cards lie, and the
// counters of the draws since the last played board card.
#include <array>
#include <stack>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/ui/BarSlider.h"
#include "game/ui/CardSlot.h"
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
    eng::Ref<eng::GameObject> challengBG;        // the fertile-field challenge banner (the tip's target)
    eng::Ref<eng::GameObject> add3Btn;           // +3 stock cards for a video
    eng::Ref<CardSlot> cardslot;                 // the card slot booster's button, hidden unless used
    float UIfixLength = 1;                       // 1 on screens laid out as designed
    eng::Ref<BarSlider> markSlider;              // the score
    std::array<eng::Ref<eng::SpriteRenderer>, 3> stars;
    eng::Ref<ScoreProgressBar> upgradeBar;       // the bonus bar above three stars
    bool isFristNoHandCardLeft = true;
    // The undo, wild-card and +5 prices as shown.
    std::string revokePriceString, wildCardPriceText, Add5PriceString;
    int rewardCoinsShown = 0;                    // the reward-coin counter's number
    eng::Ref<eng::PanelAnimation> playPanel;     // the show and hide animation, when the HUD has one
    // The booster controls along the bottom edge (their local y counts from it).
    eng::Ref<eng::GameObject> stampPackImage;   // the stamp pack a played card carried
    eng::Ref<eng::GameObject> startPoint;       // the start arrow of a rolling board
    // The piggy-bank display: the pig with its counter, the "+" group with its
    // text, two lights and the coin burst.
    eng::Ref<eng::GameObject> piggyBank;
    eng::Ref<eng::SpriteRenderer> piggyBankPig;
    eng::Ref<eng::Text> piggyBankText, piggyBankAddText;
    eng::Ref<eng::GameObject> piggyBankTexts;  // the two texts' group on the screen layer
    eng::Ref<eng::GameObject> piggyBankAdd;
    eng::Ref<eng::SpriteRenderer> piggyBankLight, piggyBankLight2;
    eng::Ref<eng::ParticleSystem> piggyBankPS;
    int piggyBankShown = 0;         // the counter's number
    eng::Sequence piggyBankAniSeq;  // the coin flight into the piggy display while it runs, else empty
    // Shows the counter with the bank's amount, opaque.
    void ShowPiggyBank();
    // Ten big coins burst from coinPos into the pig; the counter counts from start to end.
    void PiggyBankAni(eng::Vector3 coinPos, int start, int end);
    // Hides the counter: at once after a skip, else fading over 1 s.
    void HidePiggyBank();

    // True while a level is being played.
    bool isActiving = false;
    // The stock-card buttons are slid in.
    bool isShowFunction = false;
    // Three-card grants for a video in this level.
    int A = 0;
    // Draws since the last played board card, and its value after every move.
    int Flip = 0;
    std::stack<int> FlipStack;
    // The give-up count the deal steering reads: levels given up or quit since
    // the last win; kept across levels, not saved.
    int Fail = 0;
    // Five-card packs bought and wild boosters played in this level.
    int C = 0;
    int W = 0;
    // Wild and add-N cards on the table; 2 per sweeper and 1 per wild card in the stock.
    int specialInTableCardCount = 0;
    int sweeperAndWildInHandCardCount = 0;
    // The rank and suit the last steered stock card had before it was steered.
    int preRank = 0;
    int preSuit = 0;
    // Recounts the two card counts above.
    void UpdateHAndT();
    // Switches the draw steering off and on.
    void IsCheat();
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
    void OpenForLevel() { PLAY_PANEL_ACTIVE(true); }
    // Hides the screen when the level is left.
    void Close() { PLAY_PANEL_ACTIVE(false); }
    // The level was lost and the player goes back to the map: the HUD closes.
    void BACK_TO_MAP();

    // ---- show, hide and the level's teardown ----
    // Shows the HUD (its show end deals) or hides it, which ends the level.
    void PLAY_PANEL_ACTIVE(bool b);
    void InAnimComplete();
    // A replay: the level ends with the retry operation.
    void REPLAY_CLICK();
    bool isShowProps = false;  // the function list is up (not cleared by the grants)
    eng::Vector3 add5Pos, add3Pos;
    bool isWildTipsing = false;
    int wildTipsIndex = 0;
    std::string wildTipsKey;  // the wild hint's text key
    std::string add5SaleTimeText;
    bool add3BtnShown = false, add5SaleBtnShown = false;
    int hideCount = 0;  // level teardowns run, for the leave paths that must run one
    // The HUD's buttons and blocks.
    eng::Ref<eng::GameObject> hudButtons, functionList, add5Btn, add5SaleBtn, wildCardBtn, endGameBtn, setBtn;
    eng::Ref<eng::GameObject> wildTips, tips1, ffBlock, ffTargets, ffCleared, cardSlotHolder;
    std::array<eng::Ref<eng::GameObject>, 2> paintingImages;

    // ---- the function list and the offers ----
    void UIUpdate();
    void PropCountUI();
    void ShowAdd3btn(bool b);
    void ShowAdd5SaleBtn(bool b);
    void ShowAdd3BtnAndSendFlurry(bool b);
    void UpdateAdd5SaleBtnTimer(std::string text);

    // ---- the buttons ----
    void WildBtnClick();
    void Add5BtnClick();
    void Add3BtnClick();
    void Add5BuyBtnClick();
    void SetBtnClick();
    // The give-up button: the +5 offer, else the +3 video offer, else the level ends.
    void SureEndGame();
    // Ends the level as lost and counts the give-up.
    void EndGameBtnClick();

    // ---- hints, layouts and the fertile-field banner ----
    void ShowWildTips(int index);
    void HideWildTips();
    void Set10_16Overresolution();
    void Set3_4verresolution();
    void SetGameBgSize();
    void SetCardFieldSize(float x, float y);
    void FertileFieldComplete(bool b);
    void ShowPaintingImage(bool b);
    void RewardTimeSaleAni() {}  // the reward level's time text has no pulse in this build
    // The undo button: it fades in (0.5 s) while the undo stack holds more
    // than one record and out otherwise; nothing before level 1 has stars or
    // in the reward level.
    bool isCanRevoke = false;
    float revokeBtnAlpha = 0.f;
    void ShowRevokeBtn();
    // The undo button's tap: refusals, the price, then pay and undo, or the
    // coin offer. True when an undo ran.
    bool RevokeBtnClick();
    // Resets the steering counters of the level (Fail survives).
    void TestDataClear();
    // Sizes the streak task bar for the current award type.
    void SetTaskLength();
    // The end of the screen's closing: the bonus bar rewinds.
    void OutAnimComplete();
    // The reward-coin counter shows n ("× n").
    void UpdateRewardCoin(int n);
    // The reward level's time: "mm:ss" of the seconds left, or "Unlimited" when untimed.
    void UpdateRewardTime();
    void SetRewardTimeColorRed(bool set);
    // The ladder display: the counter shows "梯子-计数" + n; the background
    // and the pass image slide; the leaves fall at a pass.
    eng::Ref<eng::GameObject> ladder, ladderBg, ladderPassImage;
    eng::Ref<eng::SpriteRenderer> ladderCount;
    eng::Ref<eng::ParticleSystem> leavesPS;
    // The reward level's time display and the texts of its two counters.
    eng::Ref<eng::GameObject> rewardTimeGo;
    eng::Ref<eng::Text> rewardTimeText, rewardCoinText;
    // Starts the leaves effect unless it is already playing.
    void PlayLeavesPS();
    // The HUD's replay; only logs until the HUD's buttons are built.
    // Slides the stock-card buttons in or out by their rules; only logs until they are built.
    void ShowFunctionList();
    // The streak bar's geometry as set last: task bar width, background width and their anchored x.
    float taskWidth = 0, taskBgWidth = 0, taskBgX = 0, taskX = 0;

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
        v(challengBG);
        v(add3Btn);
        v(cardslot);
        v(markSlider);
        for (auto& s : stars) v(s);
        v(playPanel);
        v(stampPackImage);
        v(startPoint);
        v(piggyBank);
        v(piggyBankPig);
        v(piggyBankText);
        v(piggyBankAddText);
        v(piggyBankTexts);
        v(piggyBankAdd);
        v(piggyBankLight);
        v(piggyBankLight2);
        v(piggyBankPS);
        v(wildCardCountImage);
        v(revokeCountImage);
        v(add5CountImage);
        v(wildCardMoneyImage);
        v(revokePriceText);
        v(Add5PriceText);
        v(ladder);
        v(ladderBg);
        v(ladderPassImage);
        v(ladderCount);
        v(leavesPS);
        v(rewardTimeGo);
        v(rewardTimeText);
        v(rewardCoinText);
        v(hudButtons);
        v(functionList);
        v(add5Btn);
        v(add5SaleBtn);
        v(wildCardBtn);
        v(endGameBtn);
        v(setBtn);
        v(wildTips);
        v(tips1);
        v(ffBlock);
        v(ffTargets);
        v(ffCleared);
        v(cardSlotHolder);
        for (auto& p : paintingImages) v(p);
    }

private:
    static eng::Ref<PlayPanel> instance;
    eng::RoutineHandle revokeFade;
    // The HUD's listeners, removed when it closes or goes.
    int saleTimerListener = 0, videoLoadedListener = 0;
    void Unsubscribe();
};

}  // namespace game
