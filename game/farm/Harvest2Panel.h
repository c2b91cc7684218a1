#pragma once
// The harvest panel (ID 15): the coins of one harvest, the open crops' icons
// page by page, the plain and the video collect buttons, the info bubble and
// the upgraded look. Collecting restarts the hour and credits the coins in
// one step; the plants, icons and floating lines then fly.
//
// Harvest2Panel.cpp      the amount, the day's offer, collecting and crediting
// Harvest2PanelView.cpp  opening and closing, the pages, the video button, the bubble, the upgraded look
// Harvest2PanelAnim.cpp  the collection's flights and floating lines
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/containers/Dictionary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/farm/HarvestMoneyText.h"
#include "game/farm/HarvestPanelCrop.h"
#include "game/shop/ADManager.h"
#include "game/ui/MyUIBase.h"
#include "game/ui/effects/GradienT.h"

namespace game {

// One listener on the ad controller's video-loaded event, removed when this is dropped.
class ADBtnSubscription {
public:
    ADBtnSubscription() = default;
    ADBtnSubscription(const ADBtnSubscription&) = delete;
    ADBtnSubscription& operator=(const ADBtnSubscription&) = delete;
    ~ADBtnSubscription() { Reset(); }
    void Bind(ADManager* ads, int listener) {
        Reset();
        source = ads;
        id = listener;
    }
    void Reset() {
        if (ADManager* ads = source.Get()) ads->CallADBtn.Remove(id);
        source.Reset();
        id = 0;
    }
    bool Bound() const { return source.Get() != nullptr; }

private:
    eng::Ref<ADManager> source;
    int id = 0;
};

class Harvest2Panel : public MyUIBase {
public:
    Harvest2Panel() { panelID = 15; }

    eng::Ref<eng::PanelAnimation> harvest2Panel;
    std::vector<eng::Ref<HarvestPanelCrop>> crops;  // the icon slots; 11 are used
    eng::Ref<eng::CanvasGroup> cg;                  // over the icon slots
    eng::Ref<eng::GameObject> btn_Obj_Bubble, btn_collect, btn_collectAD, btn_wenhao;
    eng::Ref<eng::Image> img_tipsPos;  // the panel's hourglass
    eng::Ref<eng::Text> text_harvestMoney, text_harvestAdd, text_btn_collectAD;
    bool isShowComplete = false;  // the show animation has finished; collecting is allowed only then
    int order = 0;                // the page of icons shown
    int fadeTime = 2;             // the last page index
    int cropOpenCount = 0;
    bool isHarvestingMoney = false;  // the running collection's coins have been credited
    bool isActiving = false;         // the panel showing; the map's level buttons ignore taps meanwhile
    int harvestMoney = 2000, harvestMoneyAddition = 2000;
    bool backEntrance = false;  // opened over the level entry dialog, which comes back at close
    // The upgraded look.
    eng::Ref<eng::GameObject> bgGo, upgradeBgGo, shelterGo, text_contentGo;
    eng::Ref<GradienT> titleGradient;
    eng::Ref<eng::RectTransform> infoRt;
    eng::Ref<eng::Image> infoIm;
    eng::SpritePtr infoSp;
    eng::Ref<eng::Image> greenLightIm;
    eng::Ref<LocalizationText> infoText;
    std::shared_ptr<eng::Material> material_colorFlasg;  // its "_Magnitude" drives the shine
    // The collection's flights and lines.
    eng::Dictionary<int, int> harversMoney;  // coins per open crop in the last computation
    std::map<int, eng::Ref<HarvestMoneyText>> harvestMoneyTextRuner;
    std::vector<eng::Ref<HarvestMoneyText>> harvestMoneyTextPool;
    std::vector<int> keys;
    float tempTimer = 1.5f, tempTimerLeftCrop = 2;

    // ---- Rules (Harvest2Panel.cpp) ----
    // The coins of one harvest: 2000 (3000 with the harvest upgrade) plus, per
    // open crop from crop 0 until the first closed one, its fertile-field
    // multiplier times 50 (75 with the upgrade). The panel, when one exists,
    // keeps the amount and the per-crop coins.
    static int HarvestMoneyAccount();
    // Whether the day's video speed-up is on offer; a new day since the player
    // left offers it again, once per leave.
    static bool IsShowAD();
    // Collects the harvest: the hour restarts (saved) and the coins are credited in the same step.
    void CollectBtnClick();
    // Credits the harvest's coins, once per collection.
    void GetHarvestMoney();
    // The video speed-up's grant: the day's offer is used, the hour is halved, then the collection.
    void HarvestSpeedUp();

    // ---- The panel (Harvest2PanelView.cpp) ----
    // Opens with the amount, the pages and the collect buttons; closing goes back where the panel came from.
    void HARVEST2_PANEL_ACTIVE(bool b);
    // The end of the show animation: the tip, then collecting is allowed and the shine rises.
    void ShowPanelComplete();
    // The speed-up tip, once, when a video could be watched.
    void IsShowSpeedUpTips();
    void SetCropFadeTime();
    // One page of icons; repeats every 3 s while the panel is open.
    void SetHarvestPanel2CropImage();
    void CollectADBtnClick();
    // A video has loaded: the video collect button appears when the offer stands.
    void ShowADCollectBtn(bool b);
    void WatchADBtnAnim();
    void Btn_wenhaoClick();
    void Obj_BubbleClick() { HideObj_Bubble(); }
    void Obj_BubbleActive(bool b);
    void HideObj_Bubble() { Obj_BubbleActive(false); }
    void Upgrade();
    // The panel's hourglass flies to the hub's after a video speed-up.
    void HarvestSpeedUpAni();
    void SpeedUpImageBack();

    // ---- The collection's animations (Harvest2PanelAnim.cpp) ----
    // Every plant of the shown map sheds its ripe picture and sends an icon pair; other maps' crops send two each.
    void HarvestAnim();
    // One crop icon and one coin icon fly to the coin counter.
    void GetHarvestAnim(eng::Image* crop, eng::Image* money);
    // The floating lines: the farm's base amount, then one per open crop.
    void HarvestMoneyTextAni();
    HarvestMoneyText* GetHarvestMoneyText();
    // The coin counter the icons fly to.
    static eng::Vector3 CoinTarget();

    // The panel when one exists, else null.
    static Harvest2Panel* Current() { return current.Get(); }
    static void Declare(eng::Methods<Harvest2Panel> m) {
        m.Call("ShowPanelComplete", &Harvest2Panel::ShowPanelComplete)
            .Call("WatchADBtnAnim", &Harvest2Panel::WatchADBtnAnim)
            .Call("SetHarvestPanel2CropImage", &Harvest2Panel::SetHarvestPanel2CropImage)
            .Call("HideObj_Bubble", &Harvest2Panel::HideObj_Bubble);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    ADBtnSubscription adSubscription;  // ShowADCollectBtn on the ad controller's loaded event
    static inline eng::Ref<Harvest2Panel> current;
};

}  // namespace game
