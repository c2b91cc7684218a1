#pragma once
// The pick game (panel ID 24): 18 face-down prizes of the basket's crop, as
// many picks as the basket's grade gives, one more pick for a video, and the
// collection that pays the picked prizes, marks the basket used and moves the
// game on to the next basket's range.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "game/farm/cropAward.h"
#include "game/ui/BtnGlintMask.h"
#include "game/ui/MyUIBase.h"

namespace game {

class CollectPanel : public MyUIBase {
public:
    static constexpr int kSlots = 18;
    static constexpr int kKinds = 8;
    // Screen pixels per world unit of the crop jumps and coin bursts.
    static constexpr float kWorldUnit = 100;

    CollectPanel() { panelID = 24; }

    eng::Ref<eng::PanelAnimation> collectPanel;
    std::array<eng::Ref<cropAward>, kSlots> cropAwards;
    std::array<int, kSlots> awardsDistribute{};     // 1: dealt in this deal
    std::array<int, kKinds> awardsDistributeType1{};  // slots per kind, by kind - 1
    int cropType = 0;      // the basket's crop
    int pickCount = 0;     // picks left
    int oneMorePickTime = 1;
    bool isActiving = false;  // the pick game is open
    bool isOneMorePick = false;
    bool isShowUnPickedAward = false;
    bool isCollecting = false;  // collecting or upgrading: the buttons wait
    int moneyCount = 0;
    float getMoneyTimer = 1.0f;

    eng::Ref<eng::Image> pickCountImage;
    eng::Ref<eng::Button> collectBtn;
    eng::Ref<eng::Image> collectImage;
    eng::Ref<eng::Button> oneMorePickBtn;
    eng::Ref<eng::Image> oneMorePickBtnImage, AD, ad;
    eng::Ref<eng::Button> saleBtn;
    eng::Ref<eng::Image> basketInImage, basketOut;
    eng::Ref<eng::GameObject> boardUI;
    eng::Ref<eng::ParticleSystem> pickFireWork;
    eng::Ref<eng::GameObject> preMoney;
    eng::Ref<BtnGlintMask> glint;
    eng::Ref<eng::Image> glintIm;

    // Shows or hides the pick game; closing re-initialises the basket for the next crop.
    void COLLECT_PANEL_ACTIVE(bool b);
    // Deals a new pick game for the basket panel's grade.
    void Init(int basketType);
    // The reveal and the board's slide, when the show animation ends.
    void ShowCropAwardOneByOne2();
    void Pick();
    void PickEnd();
    void ShowOneMorePickBtn();
    void OneMorePickBtnClick();
    // The grant of the extra-pick video.
    void OneMorePick();
    void CollectBtnClick();
    void RealCollectBtnClick();
    void ShowUnPickedAward();
    // The bigger basket bought while picking: the basket grows and the picks with it.
    void UpgradeAni();
    void SaleBtnClick();
    // The hide animation has ended: the game goes on, through the popup queue when it holds steps.
    void OutAnimComplete();
    void LoadStartIndexLevel();
    // The popup-queue step of a new pass season.
    static void DisActiveAtStart();
    // Credits one picked prize through its saving setter (coins go through moneyCount).
    static void GetProp(CropAwardType kind, int count);

    void BtnScale(bool b);
    void OneMorePickBtnScale(bool b);
    void PlayPickFireWork();
    void ShowUI(bool b);

    // The count sprite for pickCount from the basket atlas.
    void ShowPickCount();
    // Where a picked crop lands in a basket of grade t.
    eng::Vector3 BasketSpot(int t) const;
    // The first moment PickEnd ran in this game; later runs change nothing.
    bool pickEndDone = false;

    static void Declare(eng::Methods<CollectPanel> m) {
        m.Call("CollectBtnClick", &CollectPanel::CollectBtnClick)
            .Call("OneMorePickBtnClick", &CollectPanel::OneMorePickBtnClick)
            .Call("SaleBtnClick", &CollectPanel::SaleBtnClick)
            .Call("ShowCropAwardOneByOne2", &CollectPanel::ShowCropAwardOneByOne2)
            .Call("OutAnimComplete", &CollectPanel::OutAnimComplete)
            .Call("ShowOneMorePickBtn", &CollectPanel::ShowOneMorePickBtn);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    eng::Routine ShowCropAwardOneByOne();
    eng::Routine PickedAwardMove();
    void SetBasketPictures(int grade);
};

}  // namespace game
