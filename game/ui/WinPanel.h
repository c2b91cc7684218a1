#pragma once
// The win screen: settles and saves the level's coins, offers the x2 by
// video, records the stars and the win statistics, and on leaving hands over
// to the after-level popup queue (or, on a fertile field, to its own flow).
// Every credit is made, and saved, when it is decided; the count-ups only show it.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <array>

#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/anim/UIParticle.h"
#include "game/play/flow/EndLevelOperation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class WinPanel : public MyUIBase {
public:
    WinPanel() { panelID = 4; }

    // The registered panel: made from its template when there is one, else bare.
    static WinPanel* GetInstance();

    // ---- template references ----
    eng::Ref<eng::PanelAnimation> winPanel;
    eng::Ref<eng::RectTransform> bg;
    eng::Ref<eng::CanvasGroup> cg;
    eng::Ref<eng::GameObject> obj_totalMoney;
    eng::Ref<eng::CanvasGroup> objs_stars;
    std::array<eng::Ref<eng::Image>, 3> stars;
    std::array<eng::Ref<eng::Image>, 3> starBgs;
    eng::Ref<eng::CanvasGroup> colorFlags;
    std::vector<eng::Ref<eng::Image>> img_colorflags;
    std::shared_ptr<eng::Material> material_colorFlasg;
    eng::Ref<eng::GameObject> BonebonusObj;
    eng::Ref<eng::Image> BonebonusImage;
    eng::Ref<eng::GameObject> challengeWinTextOBJ;
    eng::Ref<eng::GameObject> stampPackObj;
    eng::Ref<eng::Image> stampPackImage;
    eng::Ref<eng::Button> btn_collect, watchADBtn, replayBtn;
    eng::Ref<eng::Text> ccText, lcText, sumText, challengeText, text_btn_collectAD;
    eng::Ref<eng::Image> cheng2Image;
    eng::Ref<eng::Image> moneyAddition;
    eng::Ref<eng::RectTransform> ballRewardRt, ballRewardLightRt;
    eng::Ref<eng::UIParticle> ballRewardPs;
    eng::Ref<eng::CanvasGroup> ballRewardCg;
    eng::Ref<eng::GameObject> preRotateMoney;

    // ---- state ----
    bool isActiving = false;
    bool isShowing = false;  // the same as isActiving, read by the game flow
    bool interactable = false;
    int totalWinMoney = 0;
    int currentLevelStarCount = 0;  // the running level's stars
    int addtionMoney = 0;           // the season-pass bonus on the win coins
    int collectMoney = 0;
    int levelCpMoney = 0;
    int ChallengeCpMoney = 0;  // the fertile-field challenge coins
    bool newWin = false;       // the level had never been won
    int SumMoney = 0;
    static constexpr float forSeconds3 = 0.03f;  // the step of every stepped count-up
    // Set by the first way out of an opening; later ones do nothing.
    bool hasLeft = false;

    bool Interactable() const { return interactable; }
    // Whether the x2 offer and its tip are withheld from this player.
    bool RewardLimit() const;

    // ---- opening and closing ----
    void WIN_PANEL_ACTIVE(bool show);
    void ShowWinPanel() { WIN_PANEL_ACTIVE(true); }
    // The amounts of this win and the bonus bar's award.
    void RefreshWinMoneyText();
    void ShowPanelCompleted();
    void OutPanelAnimComplete();

    // ---- settlement ----
    void SetWinText();
    void GetWinMoney();
    void SettlementMoney(int collect, int levelCp, int sum);
    void StartSettlementMoney(int collect, int levelCp, int sum) { SettlementMoney(collect, levelCp, sum); }
    void GetAdditionMoney();
    // The ball-basket bonus; false (and nothing done) unless the level had
    // balls and the basket holds no card.
    bool BallReward();
    void EndAni();
    // The stepped count-up: 20 steps of (end - start) / 20 every 0.03 s from
    // result, then end exactly.
    static eng::Routine StartNumberAnim(eng::Ref<eng::Text> text, int startNum, int endNum, int result);

    // ---- x2 ----
    void WatchADBtnClick();
    // The x2 video was watched to the end.
    void DoubleMoney();
    void GetDoubleMoney();
    void WatchADBtnScaleAnim(bool play);
    void Cheng2CircleImageAnim();

    // ---- leaving ----
    void Btn_CollectClick();
    void Btn_ReplayClick();
    void GetBonebonusAndOperation(EndLevelOperation operation);
    // Map and challenge levels.
    void BtnClick(EndLevelOperation operation);
    // Fertile-field levels.
    void OKBtnClick(EndLevelOperation operation);
    void NextBtnClick2();
    void EndFF_level();
    void REPLAY_CLICK();
    void LoadNextLevel();

    // ---- stars and flags ----
    void ShowObjs_win(bool show);
    void InitObjs_stars();
    void InitColorFlags();

    // The stars of an unsettled win, saved when the app quits during the settlement.
    static void SaveStarsOnQuit();

    static void Declare(eng::Methods<WinPanel> m) {
        m.Call("Btn_CollectClick", &WinPanel::Btn_CollectClick)
            .Call("Btn_ReplayClick", &WinPanel::Btn_ReplayClick)
            .Call("WatchADBtnClick", &WinPanel::WatchADBtnClick)
            .Call("ShowPanelCompleted", &WinPanel::ShowPanelCompleted)
            .Call("OutPanelAnimComplete", &WinPanel::OutPanelAnimComplete)
            .Call("NextBtnClick2", &WinPanel::NextBtnClick2)
            .Call("EndFF_level", &WinPanel::EndFF_level)
            .Call("REPLAY_CLICK", &WinPanel::REPLAY_CLICK)
            .Call("Cheng2CircleImageAnim", &WinPanel::Cheng2CircleImageAnim)
            .Call("GetDoubleMoney", &WinPanel::GetDoubleMoney)
            .Call("LoadNextLevel", &WinPanel::LoadNextLevel);
    }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    // Blue for map levels, red for fertile fields.
    void SetLook(bool fertileField);
    // The creation work: handlers, the digit texts, the flags, the aspect scale.
    void EnsureCreated();
    void LayoutButtons();
    void DoubleMoneyTip();
    // Marks the opening left; false when it was already.
    bool Leave();
    bool FertileField() const;
    void CreditMoney(int count, bool winSound);

    bool doubled = false;        // the x2 was credited in this opening
    bool flightRunning = false;  // the bonus-bar prize is flying
    int ballBonus = 0;           // the ball-basket bonus credited with the level coins
    bool ballBonusShown = false; // ... and added to the amounts on screen
    eng::Tween watchADPulse;
    eng::Tween magnitudeTween;
    bool created = false;
    static eng::Ref<WinPanel> instance;
};

}  // namespace game
