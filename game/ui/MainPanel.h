#pragma once
// The map hub.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Image.h"
#include "engine/math/Vector.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/FbHeadChangeEvent.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class MainPanel : public MyUIBase {
public:
    // The 3-hour sale button and its countdown text.
    eng::Ref<eng::GameObject> fiftyEightySaleBtn;
    std::string fifty_eighty_sale_Timer;
    // The coin balance, with thousands separators.
    std::string moneyText;
    // The map hub counts as shown: cleared 1 s after a level's HUD opens, set again when a level is left.
    bool isActiving = true;
    // The map's horizontal scroll view.
    eng::Ref<eng::ScrollRect> panelSR;
    // The HUD's coin image, where coin flights land.
    eng::Ref<eng::GameObject> moneyImage;
    // The harvest icons: the hourglass, and the badge of the double-speed booster.
    eng::Ref<eng::GameObject> harvestShalou, harvestDoubleImage;
    // The harvest button's countdown and the light ring behind the hourglass.
    eng::Ref<eng::Text> harvestTimeText;
    eng::Ref<eng::Image> harvestLightLoop;
    // The harvest button's caption: "collect" while b, else "market".
    void ChangeText_Collect(bool b);
    bool isCollectText = false;
    // The harvest button; it shows once the harvest has been opened.
    eng::Ref<eng::GameObject> harvestBtn;
    bool isShowHarvestBtn = false;
    // The layer the harvest's flying icons and floating lines are made under, and the lines' template.
    eng::Ref<eng::GameObject> harvestField;
    eng::Ref<eng::GameObject> preHarvestMoneyText;
    // The barn button's label group and its "stock/capacity" text.
    eng::Ref<eng::GameObject> barnBtnTextObj;
    eng::Ref<eng::Text> text_barn_capacity;
    // Shows the harvest button, its picture fading in over 1 s (the harvest's first opening).
    void ShowHarvestBtn();
    // The jigsaw entry, shown from level 26 on.
    eng::Ref<eng::GameObject> jigsawRecallBtn;
    // The album button, where the pack opening's cards and stars land.
    eng::Ref<eng::GameObject> albumRect;
    // Shows or hides the pass entry; the right-hand button row makes room for it.
    void OpenPass(bool open);
    bool passOpen = false;
    // The pass entry's icon ("FREE" or "GOLD"), the map's gold banner and the
    // count of collectable pass rewards on the entry's badge.
    eng::Ref<eng::Image> passIcon;
    eng::Ref<eng::GameObject> goldBanner;
    eng::Ref<eng::Text> MissionAwardCountText;
    // The gold or free look of the pass entry, and of the pass panel when it exists (MainPanelPass.cpp).
    void GoldPassUI(bool gold);
    // The badge count of collectable pass rewards; the badge shows above 0.
    void MissionAwardCount(int count);
    // The map world's layers: the level buttons, and the labels and tokens drawn above them.
    eng::Ref<eng::GameObject> levelObjs2, levelIDObjs;
    // The player head on the map, and the level it stands on.
    eng::Ref<eng::GameObject> head;
    int index = 0;

    // Shows or hides the sale button.
    void ChangedFiftyEightySaleBtnStatus(bool active);
    // Whether the sale button is shown.
    bool FiftyEightySaleActive() const { return fiftyEightySaleShown; }
    // The first-purchase button and its countdown text.
    eng::Ref<eng::GameObject> firstPurBtn;
    std::string firstPurTimerText;
    // Shows or hides the first-purchase button, starting or stopping its flip.
    void ChangedFirstPurBtnStatus(bool active);
    bool FirstPurBtnActive() const { return firstPurBtnShown; }
    bool firstPurBtnShown = false;
    // The piggy-bank button: shown with its first picture and countdown; it
    // flips while the bank is full.
    bool piggyBankBtnShown = false;
    void ShowPiggyBankBtn(bool show);

    // The map scrolls while selecting.
    bool isSelecting = false;
    // Target of "EnterDocument": the head arrived, the level entry dialog opens.
    void EnterDocument();
    // The hub's buttons usable or not; true is refused unless the level's end
    // operation is None or ToMap.
    void MainPanelInteractable(bool b);
    // Whether the hub's canvas group takes input.
    bool IsInteractable() const;
    // The map scroll view on, scrolling horizontally.
    void OnSelecting();
    // The map scroll view off.
    void OffSelecting();
    // The album, jigsaw and fertile-field entries: each opens its feature when
    // its bundles are open, else shows the progress panel for them.
    void AlbumButtonClick();
    void JigsawRecallButtonClick();
    void FertileFieldBtnClick();

    // Places the head on the last level played (parked off the world when that
    // level is on another map) and chooses that level's button.
    void SetHeadPos();
    // Target of "HeadGradeBtnClick": the world scrolls to the last chosen level.
    void HeadGradeBtnClick();

    // ---- The map's own controls (MainPanelMap.cpp) ----
    // The previous-map and next-map arrows, and the challenge button of the last map.
    eng::Ref<eng::GameObject> preMapObj, nextMapObj, challengeBtn;
    // The scene start's first step: the saved map is built. Runs once, before the head is placed.
    void SceneStart();
    // Target of "InvokeShowMainPanel": 3 s later the hub comes back from a map switch.
    void InvokeShowMainPanel();
    // Target of "ShowMainPanelTrue": the cover goes, the map fades in, the hub takes input.
    void ShowMainPanelTrue();
    // The next-fields button: on to the next map.
    void NextMapBtnClick();
    void Start() override { SceneStart(); }
    void Update() override;
    void OnDestroy() override;

    // ---- The head's side (MainPanelHead.cpp) ----
    // The head's pictures: 0 above its button, 1 below, 2 left, 3 right; one is shown.
    std::array<eng::Ref<eng::GameObject>, 4> heads;
    // The pointer at the screen's edge while the head is scrolled away, and its arrow.
    eng::Ref<eng::GameObject> headGuideObj;
    eng::Ref<eng::Image> headGuide;
    int headSide = 0;  // the side shown, kept also where the pictures are not built
    // The side for a head on a button at `at` (button-layer units) beside the
    // buttons at `neighbours`: the first of above, below, left, right whose
    // area meets no neighbour, else above.
    static int HeadSide(eng::Vector2 at, std::span<const eng::Vector2> neighbours);
    // Chooses the side at a level; with set, shows that picture only. True when the side changes.
    bool SetHeadDirection(int levelId, bool set);
    // The head shrinks away in 0.25 s, takes its new side and grows back in 0.25 s.
    void SetHeadDirectionAni(int levelId);

    // ---- The hub's feature buttons (MainPanelFeatures.cpp) ----
    // Buttons; each lock button stands in for its feature until it opens.
    eng::Ref<eng::GameObject> freeCoinBtn, fbBtn, passBtn, fertileFieldBtn, barnBtn, setBtn, albumBtn,
        collectUpgradeSaleBtn, piggyBankBtn, rubyRushBtn, addMoneyBtn;
    eng::Ref<eng::GameObject> harvestLock, passLock, fertileFieldLock, albumLock, jigsawRecallLock;
    // The button group faded out during levels, and the right-hand button row.
    eng::Ref<eng::CanvasGroup> UIbtn;
    eng::Ref<eng::RectTransform> UI_btns;
    // The labels the hub shows: coins, harvest countdown, piggy countdown, offer countdowns.
    eng::Ref<eng::Text> moneyLabel, piggyBankTimerText, fiftyEightySaleTimerLabel, firPurTimer;
    eng::Ref<eng::Text> rubyRushText;  // the tournament button's state line
    std::string harveTimerText = "00:00";
    // The harvest button's labels, its two captions and its parts.
    eng::Ref<LocalizationText> marketText, openText, collectText, nowText;
    eng::Ref<eng::GameObject> text_Collect, text_Market;
    eng::Ref<eng::GameObject> MissionAwardTips, harvest_ShelterGo, harvestUpgradeAniRt;
    eng::Ref<eng::Image> harvestBg;
    // The pictures that show the player's profile picture, and the one in the edge guide.
    std::vector<eng::Ref<eng::Image>> fbHeads;
    eng::Ref<eng::Image> fbHeadGuide;
    // The offer buttons' flips: the turning picture, its two looks, the countdown that moves with it.
    eng::Ref<eng::Image> firstPurImg, fiftyEightySaleImg, collectUpgradeSaleImg, piggyBankImg;
    eng::SpritePtr firstPurSp1, firstPurSp2, fiftyEightySaleSp1, fiftyEightySaleSp2;
    eng::SpritePtr collectUpgradeSaleSp1, collectUpgradeSaleSp2, piggyBankBtnSp1, piggyBankBtnSp2, harvestUpgradeBtnSp;
    eng::Ref<eng::RectTransform> firstPurTimeRt, fiftyEightySaleTimeRt;
    eng::Sequence firstPurSeq, fiftyEightySaleSeq;
    // Frame time gathered for the once-a-second refresh.
    float timer_interval = 0;

    // Lock taps: the locked notice with the level the feature opens at.
    void HarvestLockClick();
    void PassLockClick();
    void FertileFieldLockClick();
    void AlbumLockClick();
    void JigsawRecallLockClick();
    // Taps.
    void FreeCoinBtnClick();
    void fbBtnClick();
    void HarvestBtnClick();
    void PassBtnClick();
    void SetBtnClick();
    void BarnBtnClick();
    void FirstPurchaseBtnClick();
    void Fifty_Eighty_SaleBtnClick();
    void AddMoneyBtnClick();
    void RubyRushBtnClick();
    void PiggyBankBtnClick();
    void CollectUpgradeSaleBtnClick();
    // Target of "EnterDocumentReward": the entry dialog, as "EnterDocument".
    void EnterDocumentReward() { EnterDocument(); }
    // The hub shown at once (alpha 1) and the opened features checked; or hidden by alpha.
    void ShowMainPanelAlpha();
    void HideMainPanelAlpha();
    // Activates the hub's object with true; false does nothing.
    void MAIN_PANEL_ACTIVE(bool b);
    void ShowMainPanel(bool b) { MAIN_PANEL_ACTIVE(b); }
    // Shows the buttons of features opened since the last check.
    void CheckUnlock();
    // The button group in or out over 0.5 s, pausing or restarting the offer flips.
    void UIBtnActive(bool b);
    void OpenFertileField();
    void BarnBtnActive(bool b);
    void FbBtnActive(bool b);
    void LoginBtnActive(bool b) { FbBtnActive(b); }
    // The pass's red dot; it starts or stops the pass icon's shake.
    void MissionAwardTipsCtrl(bool b);
    void ShowCollectUpgradeSaleBtn(bool show);
    // The profile picture on the hub, or none after a logout.
    void FbHeadChange(Event::FbHeadChangeEvent& e);
    // The once-a-second parts of the refresh.
    void HarvestTimerHandle();
    void PiggyBankBtnOnUpdate();
    // The bought harvest look, at once or animated (input blocked meanwhile).
    void UpgradeHarvestBtn();
    void UpgradeHarvestBtnAni();
    // The feature table's scene-start steps after the map is built (once, from SceneStart).
    void SceneStartFeatures();
    // Builds the hub's buttons, texts and pictures under the hub (MainPanelBuild.cpp).
    void BuildHud();
    void BuildHead();

    void VisitHudRefs(eng::RefVisitor& v) {
        for (auto* r : {&freeCoinBtn, &fbBtn, &passBtn, &fertileFieldBtn, &barnBtn, &setBtn, &albumBtn,
                        &collectUpgradeSaleBtn, &piggyBankBtn, &rubyRushBtn, &addMoneyBtn, &harvestLock, &passLock,
                        &fertileFieldLock, &albumLock, &jigsawRecallLock, &text_Collect, &text_Market,
                        &MissionAwardTips, &harvest_ShelterGo, &harvestUpgradeAniRt})
            v(*r);
        v(UIbtn);
        v(UI_btns);
        for (auto* t : {&moneyLabel, &piggyBankTimerText, &fiftyEightySaleTimerLabel, &firPurTimer}) v(*t);
        v(rubyRushText);
        for (auto* t : {&marketText, &openText, &collectText, &nowText}) v(*t);
        for (auto* i : {&harvestBg, &fbHeadGuide, &firstPurImg, &fiftyEightySaleImg, &collectUpgradeSaleImg,
                        &piggyBankImg})
            v(*i);
        for (auto& i : fbHeads) v(i);
        v(firstPurTimeRt);
        v(fiftyEightySaleTimeRt);
    }

    static void Declare(eng::Methods<MainPanel> m) {
        m.Call("EnterDocument", &MainPanel::EnterDocument);
        m.Call("EnterDocumentReward", &MainPanel::EnterDocumentReward);
        m.Call("HideMainPanelAlpha", &MainPanel::HideMainPanelAlpha);
        m.Call("FreeCoinBtnClick", &MainPanel::FreeCoinBtnClick);
        m.Call("fbBtnClick", &MainPanel::fbBtnClick);
        m.Call("FertileFieldBtnClick", &MainPanel::FertileFieldBtnClick);
        m.Call("AlbumButtonClick", &MainPanel::AlbumButtonClick);
        m.Call("JigsawRecallButtonClick", &MainPanel::JigsawRecallButtonClick);
        m.Call("HarvestBtnClick", &MainPanel::HarvestBtnClick);
        m.Call("PassBtnClick", &MainPanel::PassBtnClick);
        m.Call("SetBtnClick", &MainPanel::SetBtnClick);
        m.Call("BarnBtnClick", &MainPanel::BarnBtnClick);
        m.Call("FirstPurchaseBtnClick", &MainPanel::FirstPurchaseBtnClick);
        m.Call("Fifty_Eighty_SaleBtnClick", &MainPanel::Fifty_Eighty_SaleBtnClick);
        m.Call("AddMoneyBtnClick", &MainPanel::AddMoneyBtnClick);
        m.Call("RubyRushBtnClick", &MainPanel::RubyRushBtnClick);
        m.Call("PiggyBankBtnClick", &MainPanel::PiggyBankBtnClick);
        m.Call("CollectUpgradeSaleBtnClick", &MainPanel::CollectUpgradeSaleBtnClick);
        m.Call("HarvestLockClick", &MainPanel::HarvestLockClick);
        m.Call("PassLockClick", &MainPanel::PassLockClick);
        m.Call("FertileFieldLockClick", &MainPanel::FertileFieldLockClick);
        m.Call("AlbumLockClick", &MainPanel::AlbumLockClick);
        m.Call("JigsawRecallLockClick", &MainPanel::JigsawRecallLockClick);
        m.Call("HeadGradeBtnClick", &MainPanel::HeadGradeBtnClick);
        m.Call("InvokeShowMainPanel", &MainPanel::InvokeShowMainPanel);
        m.Call("ShowMainPanelTrue", &MainPanel::ShowMainPanelTrue);
        m.Call("NextMapBtnClick", &MainPanel::NextMapBtnClick);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(fiftyEightySaleBtn);
        v(firstPurBtn);
        v(panelSR);
        v(moneyImage);
        v(harvestShalou);
        v(harvestDoubleImage);
        v(harvestTimeText);
        v(harvestLightLoop);
        v(harvestBtn);
        v(harvestField);
        v(preHarvestMoneyText);
        v(barnBtnTextObj);
        v(text_barn_capacity);
        v(jigsawRecallBtn);
        v(albumRect);
        v(levelObjs2);
        v(levelIDObjs);
        v(head);
        v(passIcon);
        v(goldBanner);
        v(MissionAwardCountText);
        v(preMapObj);
        v(nextMapObj);
        v(challengeBtn);
        for (auto& h : heads) v(h);
        v(headGuideObj);
        v(headGuide);
        VisitHudRefs(v);
    }

private:
    void AwaitFeature(int type);
    void HideLocks();
    bool fiftyEightySaleShown = false;
    bool hudBuilt = false;
    Event::EventSubscription fbHeadListener;
    bool sceneStarted = false;
};

}  // namespace game
