#pragma once
// The map hub.
#include <array>
#include <span>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Image.h"
#include "engine/math/Vector.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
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
    // The harvest button's label: "collect" while b, else "market"; for now it only records it.
    void ChangeText_Collect(bool b) { isCollectText = b; }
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
    // Shows the harvest button; for now it only switches it on.
    void ShowHarvestBtn() {
        if (harvestBtn) harvestBtn->SetActive(true);
    }
    // The jigsaw entry, shown from level 26 on.
    eng::Ref<eng::GameObject> jigsawRecallBtn;
    // The album button, where the pack opening's cards and stars land.
    eng::Ref<eng::GameObject> albumRect;
    // Shows the pass entry; for now it only records it.
    void OpenPass(bool open) { passOpen = open; }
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
    void ChangedFirstPurBtnStatus(bool active) {
        firstPurBtnShown = active;
        if (firstPurBtn) firstPurBtn->SetActive(active);
    }
    bool FirstPurBtnActive() const { return firstPurBtnShown; }
    bool firstPurBtnShown = false;
    // The piggy-bank button; records its state until the button is built.
    bool piggyBankBtnShown = false;
    void ShowPiggyBankBtn(bool show) { piggyBankBtnShown = show; }
    // The hub's buttons while the pick game covers the map; only recorded until the hub fades them.
    bool uiBtnShown = true;
    void UIBtnActive(bool b) { uiBtnShown = b; }
    // The bigger-basket sale button; only recorded until the hub shows it.
    bool collectUpgradeSaleBtnShown = false;
    void ShowCollectUpgradeSaleBtn(bool b) { collectUpgradeSaleBtnShown = b; }
    // Makes the hub object active or inactive.
    void MAIN_PANEL_ACTIVE(bool b) { GetGameObject()->SetActive(b); }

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
    // The pass entry: opens the pass panel.
    void PassBtnClick();
    // The fertile-field and barn entries shown by their first tips; for now
    // they only switch the entry objects on when the hub has them.
    eng::Ref<eng::GameObject> fertileFieldBtn, barnBtn;
    void OpenFertileField() {
        if (fertileFieldBtn) fertileFieldBtn->SetActive(true);
    }
    void BarnBtnActive(bool b) {
        if (barnBtn) barnBtn->SetActive(b);
    }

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

    // ---- The head's side (MainPanelHead.cpp) ----
    // The head's pictures: 0 above its button, 1 below, 2 left, 3 right; one is shown.
    std::array<eng::Ref<eng::GameObject>, 4> heads;
    // The pointer at the screen's edge while the head is scrolled away.
    eng::Ref<eng::GameObject> headGuideObj;
    int headSide = 0;  // the side shown, kept also where the pictures are not built
    // The side for a head on a button at `at` (button-layer units) beside the
    // buttons at `neighbours`: the first of above, below, left, right whose
    // area meets no neighbour, else above.
    static int HeadSide(eng::Vector2 at, std::span<const eng::Vector2> neighbours);
    // Chooses the side at a level; with set, shows that picture only. True when the side changes.
    bool SetHeadDirection(int levelId, bool set);
    // The head shrinks away in 0.25 s, takes its new side and grows back in 0.25 s.
    void SetHeadDirectionAni(int levelId);

    static void Declare(eng::Methods<MainPanel> m) {
        m.Call("EnterDocument", &MainPanel::EnterDocument);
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
        v(fertileFieldBtn);
        v(barnBtn);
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
    }

private:
    void AwaitFeature(int type);
    bool fiftyEightySaleShown = false;
    bool sceneStarted = false;
};

}  // namespace game
