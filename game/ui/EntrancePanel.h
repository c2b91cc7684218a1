#pragma once
// The level entry dialog between the map and a level: the title, the stars
// already won, the ticket or the free-play state, the pre-level boosters, one
// ad offer (a 20-minute ticket discount or a free random booster) and OK,
// which pays, loads the level and hands over to the HUD.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "engine/render/SpriteAtlas.h"
#include "game/ui/DaoJu.h"
#include "game/ui/MyUIBase.h"

namespace game {

class EntrancePanel : public MyUIBase {
public:
    EntrancePanel() { panelID = 6; }

    // The registry's dialog; a bare one when no panel manager can make it.
    static EntrancePanel* GetInstance();

    enum class TicketState { normal = 0, free = 1, discount = 2, freeTime = 3 };
    enum class EntranceADType { None = 0, TicketDiscount = 1, RandomDaoJu = 2 };

    TicketState ticketState = TicketState::normal;
    EntranceADType adType = EntranceADType::TicketDiscount;
    bool isActiving = false;
    bool isLoaded = false;   // OK started the level; a second start is refused
    bool inAnimPlay = false;  // the show animation runs; no input meanwhile
    bool isWatchAD = false;   // the ad button was pressed in this showing
    bool isDaoJuIntroPanelTransfroming = false;
    // Rotation of the two ad offers (see UpdateOfferCounters), memory only.
    int inLevelWithoutDIscountTimes = 0, inLevelWithoutRandomDaojuTimes = 0;
    int failLevel = 0, failCount = 0;  // the level last quit, and how often in a row
    bool m_IsPackLevel = false;
    int randomDaoJuAnimIndex = 0;  // the booster picture the idle offer shows next
    eng::Color daoJUTextColor{0x9F / 255.f, 0x5A / 255.f, 0x14 / 255.f, 0};
    static inline float adaptiveScaling = 1;
    // The flashing material of the OK button, lent to the map's gold pass icon.
    static inline const std::string okFlashMaterial = "Flash";
    bool interactable = true;  // the dialog's canvas group takes input
    bool purchaseOpened = false;  // OK or the free booster sent the player to the coin shop
    bool isRoulette = false;      // the free-booster roulette runs
    int rouletteFlips = 0;        // pictures flipped by the running roulette
    int rouletteIndex = -1;       // the booster the roulette drew

    // ---- the template's parts ----
    eng::Ref<eng::PanelAnimation> entrancePanel;
    eng::Ref<eng::Image> bg;
    eng::Ref<LocalizationText> title, title2, plainTitle;
    eng::Ref<eng::GameObject> starsBlock;
    std::array<eng::Ref<eng::Image>, 3> stars;
    eng::Ref<eng::GameObject> ticketBlock, costBlock, freeBlock, discountBlock, infiniteMark, goldBadge;
    eng::Ref<eng::Text> ticketText, discountText, discountTimeText, freeTimeText;
    eng::Ref<LocalizationText> freeCountText;
    eng::Ref<eng::GameObject> adBtnGroup, circleImage, pictureFrame;
    eng::Ref<eng::Image> adBtnBg, randomDaoJuPicture;
    eng::Ref<LocalizationText> adBtnText, rouletteText;
    eng::Ref<eng::GameObject> okBtn, closeBtn;
    eng::Ref<eng::GameObject> daoJuRow, ffBlock, ffTargets, stampPackBtn, rubyBadge;
    std::array<eng::Ref<eng::Text>, 3> daoJuIntroTexts;
    eng::Ref<eng::Text> mainPanelTips;  // the short hint line of levels 2 to 5
    eng::Ref<eng::Image> daoJuIntroBtnImage, panelMask;

    // ---- showing ----
    void ENTRANCE_PANEL_ACTIVE(bool b);
    // The dialog of a level chosen from outside the map (the command line): the
    // state turns Waiting, which opens it.
    static void OpenForLevel(int level);
    void LoadLevelText(const std::string& level);
    void StarHandle(int level);
    void FertileFieldMode();
    void NormalMode();
    void TicketTurnNormal();
    void TicketTurnFree();
    void TicketTurnDiscount();
    void TicketTurnDiscountAni();
    // "hh:mm:ss" of a free-play period; "00:00:00" for a negative value.
    static std::string FreeTimerHandle(int seconds);
    void InAnimStart();
    void InAnimComplete();
    void OutAnimComplete();
    void CanvasDisabled();
    // The dialog's canvas group takes input or not.
    void DialogInteractable(bool on);
    void CircleImageAnim();
    // First-time tips when the show animation ends; the queued ones run through the popup queue.
    void ShowTipsJudge();
    // The level is a ball level on its first try (reads the level file this entry loads).
    bool IsBallLevel();

    // ---- the ad offer ----
    // The free booster is withheld for the flagged cohorts until 250 levels or a purchase.
    bool RandomDaoJuRewardLimit() const;
    bool FreeBoosterAllowed() const;
    void ShowADdisCountBtn();
    void ShowADRandomDaoJuBtn();
    void DontShowADBtn();
    void RandomDaoJuAnim();
    void ADBtnClick();
    void WatchDiscountADBtnClick();
    void RandomRewardBtnClick();
    // The grant of the "powerups" video: one random booster, drawn by the roulette, then OK.
    void RandomRewardByAD();
    void GetRandomDaoJuAnim(int index);
    void PanelMaskActive(bool b);

    // ---- entering ----
    // Pays and starts the level; false when it did not start.
    bool OKBtnClick();
    // The ticket in coins: truncated, and x 0.75 truncated under the discount.
    int EntryPrice() const;
    void ENTER_DOCUMENT();
    void CloseBtnClick();
    void DaoJuIntroPanelActive();
    void OnDaoJuIntroPanelClose();
    void ResetDaoJuIntroPanel();
    void OnStampPackClick() {}  // the album help; the album panels are not part of this build

    // ---- the quit counter ----
    void Fail();
    void ClearFail() { failLevel = failCount = 0; }
    bool FailMore(int count) const { return failCount >= count; }

    // ---- the pre-level booster toggles (card sweeper, wild fall, card slot) ----
    std::array<eng::Ref<DaoJu>, 3> daoJus;
    eng::Ref<eng::SpriteAtlas> spriteAtlas;  // the dialog's atlas the toggles draw from
    // Every paid-coins record of the boosters back to the coins, coins first.
    static void RefundDaoJuMoney();

    static void Declare(eng::Methods<EntrancePanel> m) {
        m.Call("OKBtnClick", &EntrancePanel::OKBtnClickVoid);
        m.Call("CloseBtnClick", &EntrancePanel::CloseBtnClick);
        m.Call("ADBtnClick", &EntrancePanel::ADBtnClick);
        m.Call("DaoJuIntroPanelActive", &EntrancePanel::DaoJuIntroPanelActive);
        m.Call("OnStampPackClick", &EntrancePanel::OnStampPackClick);
        m.Call("InAnimComplete", &EntrancePanel::InAnimComplete);
        m.Call("OutAnimComplete", &EntrancePanel::OutAnimComplete);
        m.Call("RandomDaoJuAnim", &EntrancePanel::RandomDaoJuAnim);
    }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    void OKBtnClickVoid() { OKBtnClick(); }
    void ChooseOffer();
    // After an entry without pressing the ad button, the offer shown counts one more entry.
    void UpdateOfferCounters();
    void OpenShop();
    void PlaceOk(float x);
    eng::Routine RandomDaoJuAnimSpeedUp(int index);
    eng::RoutineHandle roulette;
};

}  // namespace game
