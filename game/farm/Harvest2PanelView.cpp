// The harvest panel on screen: opening and closing, the icon pages, the video
// collect button, the info bubble, the upgraded look and the hourglass flight.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Ctrl.h"
#include "game/core/DelayManager.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/CropManager.h"
#include "game/farm/Harvest2Panel.h"
#include "game/farm/HarvestArt.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/PropCtrl.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

// Null while there is no Ctrl instance or it has no ad manager, so callers must test the result
// before using it.
ADManager* Ads() {
    Ctrl* hub = Ctrl::GetInstance();
    return hub ? hub->adManager.Get() : nullptr;
}
// A missing ad manager counts as no video, the same as its thereIsNoAds flag.
bool VideoLoaded() {
    ADManager* ads = Ads();
    return ads && !ads->thereIsNoAds;
}
MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}
void Mask(bool b) {
    if (auto ui = MyUIManager::GetInstance())
        if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
}
// Reads the whole position and writes it back, so y and z keep their values. A null object is
// ignored, which lets callers pass an unset ref.
void SetLocalX(eng::GameObject* go, float x) {
    if (!go) return;
    eng::Vector3 p = go->GetTransform()->LocalPosition();
    p.x = x;
    go->GetTransform()->SetLocalPosition(p);
}
// Does nothing when the level manager has no current level object.
void EnterCurrentLevel() {
    if (Level* level = LevelManager::getinstance()->GetCurrentLevelObj()) level->LoadLevel();
}
constexpr const char* kVideoType = "harvest_speedup";

}  // namespace

// The video button starts hidden and is shown later by HARVEST2_PANEL_ACTIVE or by the ad
// manager's event. The subscription to that event is kept in adSubscription so that OnDestroy can
// drop it.
void Harvest2Panel::Awake() {
    current = this;
    if (!harvest2Panel) harvest2Panel = GetComponent<eng::PanelAnimation>();
    if (btn_collectAD) btn_collectAD->SetActive(false);
    if (ADManager* ads = Ads()) adSubscription.Bind(ads, ads->CallADBtn.Add(eng::Ref<Harvest2Panel>(this), &Harvest2Panel::ShowADCollectBtn));
    if (material_colorFlasg) material_colorFlasg->SetFloat("_Magnitude", 0);
}

// Puts on the upgraded look once per panel. Upgrade shifts the crop slots relative to where they
// stand, so a second call would spread them further.
void Harvest2Panel::Start() {
    if (PlayerInfo::GetInstance()->isHarvestUpgrade) Upgrade();
}

// Clears current only when it still points here, so a newer panel that took its place in Awake
// stays registered.
void Harvest2Panel::OnDestroy() {
    adSubscription.Reset();
    if (current == this) current.Reset();
}

void Harvest2Panel::VisitRefs(eng::RefVisitor& v) {
    v(harvest2Panel);
    for (auto& c : crops) v(c);
    v(cg);
    v(btn_Obj_Bubble);
    v(btn_collect);
    v(btn_collectAD);
    v(btn_wenhao);
    v(img_tipsPos);
    v(text_harvestMoney);
    v(text_harvestAdd);
    v(text_btn_collectAD);
    v(bgGo);
    v(upgradeBgGo);
    v(shelterGo);
    v(text_contentGo);
    v(titleGradient);
    v(infoRt);
    v(infoIm);
    v(greenLightIm);
    v(infoText);
    for (auto& [k, t] : harvestMoneyTextRuner) v(t);
    for (auto& t : harvestMoneyTextPool) v(t);
}

// Opening fills in the amounts, picks the button layout and starts the repeating work: the icon
// pages, the button pulse and the glow. Closing must stop all of it, since the two Invoke chains
// re-arm themselves and the glow loops without end.
void Harvest2Panel::HARVEST2_PANEL_ACTIVE(bool b) {
    if (b) {
        if (harvest2Panel) setPanelActive(harvest2Panel, true, panelID);
        Mask(true);
        harvestMoney = HarvestMoneyAccount();
        if (text_harvestMoney) text_harvestMoney->text = Model::numberHandle(std::to_string(harvestMoney));
        // ShowADCollectBtn ignores the ad event until this is set.
        isActiving = true;
        // Has to run before the first icon page, which reads the cropOpenCount and fadeTime
        // computed here.
        SetCropFadeTime();
        SetHarvestPanel2CropImage();

        CropManager* cropsCtrl = CropManager::GetInstance();
        PlayerInfo* player = PlayerInfo::GetInstance();
        // With the video button on show, the collect button moves from the middle to -335,
        // mirroring the video button that the template places at 335. The pulse first plays after
        // one second.
        if (IsShowAD() && !cropsCtrl->isHalfTime) {
            if (btn_collectAD) btn_collectAD->SetActive(true);
            if (text_btn_collectAD) text_btn_collectAD->text = LocalizationManager::GetInstance()->GetValue("COLLECT") + " +";
            SetLocalX(btn_collect.Get(), -335);
            Invoke("WatchADBtnAnim", 1);
        } else {
            if (btn_collectAD) btn_collectAD->SetActive(false);
            SetLocalX(btn_collect.Get(), 0);
            // Reported only when the other conditions tested here would allow the offer and the
            // video is what is lacking.
            if (TaskDate::GetInstance()->IsTodayFristHarvest() && Date::GetInstance()->isCanWatchAd() &&
                player->harvestAddition == 0 && !VideoLoaded())
                if (auto* analytics = AnalyticsManager::GetInstance()) analytics->SendReward_Btn_Not_Show(kVideoType);
        }

        if (player->harvestAddition <= 0) {
            if (text_harvestAdd) text_harvestAdd->GetGameObject()->SetActive(false);
            if (text_harvestMoney) SetPanelScale(text_harvestMoney->GetGameObject(), 1);
        } else {
            // The amount plus 30 percent, cut to whole coins: 2000 gives 2600, and 2005 gives
            // 2606.5, stored as 2606. The size of harvestAddition plays no part, only that it is
            // above zero.
            harvestMoneyAddition = static_cast<int>(static_cast<double>(harvestMoney * 1300) * 0.001);
            if (text_harvestAdd) {
                text_harvestAdd->GetGameObject()->SetActive(true);
                text_harvestAdd->text = Model::numberHandle(std::to_string(harvestMoneyAddition));
            }
            if (text_harvestMoney) SetPanelScale(text_harvestMoney->GetGameObject(), 0.8f);
        }
        // Comes after the branch above so that 0.75 replaces either scale set there.
        if (player->isHarvestUpgrade && text_harvestMoney) SetPanelScale(text_harvestMoney->GetGameObject(), 0.75f);

        // Alpha is put back to 1 first because closing can kill the loop at any point of the fade.
        // The tween's id is the image itself, and closing uses that id to find it.
        if (greenLightIm) {
            eng::Color c = greenLightIm->color;
            c.a = 1;
            greenLightIm->color = c;
            eng::Tweens::Fade(greenLightIm, 0, 1)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Yoyo)
                .SetId(eng::TweenId(greenLightIm));
        }
        return;
    }

    if (harvest2Panel) setPanelActive(harvest2Panel, false, panelID);
    Mask(false);
    harvestMoney = HarvestMoneyAccount();
    isActiving = false;
    LevelManager* levels = LevelManager::getinstance();
    // A finished level decides where closing leads: Retry loads the current level again and Next
    // goes through the win panel. Otherwise a level is loaded only if backEntrance was set, and
    // that flag is cleared first so it counts for one closing.
    switch (levels->endLevelOperation) {
        case EndLevelOperation::Retry: EnterCurrentLevel(); break;
        case EndLevelOperation::Next: WinPanel::GetInstance()->LoadNextLevel(); break;
        default:
            if (backEntrance) {
                backEntrance = false;
                MyGameManager::GetInstance()->gameState = GameState::Selecting;
                EnterCurrentLevel();
            }
            break;
    }
    // Makes CollectADBtnClick ignore clicks until the next opening animation has finished.
    isShowComplete = false;
    if (harvest2Panel) SetInteractable(harvest2Panel, false);
    CancelInvoke("WatchADBtnAnim");
    CancelInvoke("SetHarvestPanel2CropImage");
    if (greenLightIm) eng::Tweens::Kill(eng::TweenId(greenLightIm));
    // The shine may still be running when the panel closes, so it is killed and the material set
    // back to its resting value.
    if (material_colorFlasg) {
        eng::Tweens::Kill(eng::TweenId(material_colorFlasg.get()));
        material_colorFlasg->SetFloat("_Magnitude", 0);
    }
}

// The template binds this to the end of the opening animation. Only from here on does the panel
// take input and the video button react.
void Harvest2Panel::ShowPanelComplete() {
    IsShowSpeedUpTips();
    isShowComplete = true;
    if (harvest2Panel) SetInteractable(harvest2Panel, true);
    if (auto material = material_colorFlasg) {
        auto* raw = material.get();
        // Drives _Magnitude to 8 over three seconds. The material's pointer serves as the id, so
        // closing can stop the tween.
        eng::Tweens::To(
            eng::TweenTarget(raw), [raw] { return raw->GetFloat("_Magnitude"); },
            [raw](float v) { raw->SetFloat("_Magnitude", v); }, 8.f, 3, "_Magnitude")
            .SetId(eng::TweenId(raw));
        raw->SetFloat("_Magnitude", 0);
    }
}

// Shows the tip itself, despite the name, and marks it complete so it appears once. When a
// condition fails the mark is not set, and a later opening tries again.
void Harvest2Panel::IsShowSpeedUpTips() {
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsTipsHarvestSpeedUpComplete() || !Date::GetInstance()->isCanWatchAd() || !VideoLoaded() ||
        PropCtrl::GetInstance()->IsDaoJuHarvestSpeedUp())
        return;
    TipsPanel::GetInstance()->ShowTip("HarvestSpeedUpTips");
    task->IsTipsHarvestSpeedUpComplete(true);
}

// fadeTime is the highest page index, from whole-number division. With 25 crops open out of 40 it
// is min(1, 2) = 1, so the pages are 0 and 1; with 15 open it is 0 and the page never changes.
void Harvest2Panel::SetCropFadeTime() {
    CropManager* cropsCtrl = CropManager::GetInstance();
    cropOpenCount = cropsCtrl->CropOpenCount();
    fadeTime = std::min(cropOpenCount / 20, cropsCtrl->Crop_Count / 20);
}

// Shows page number order, moves on to the next one and calls itself again in three seconds.
// Closing the panel cancels the chain.
void Harvest2Panel::SetHarvestPanel2CropImage() {
    // Fading is used only when there is more than one page. The icons fade in over the first half
    // second and out from 2.4 to 2.9, so they are gone before the swap at 3.
    if (fadeTime > 0 && cg) {
        auto seq = eng::Tweens::NewSequence();
        cg->alpha = 0;
        seq.Insert(0, eng::Tweens::Fade(cg, 1, 0.5f));
        seq.Insert(2.4f, eng::Tweens::Fade(cg, 0, 0.5f));
    }
    const int slots = std::min<int>(10, static_cast<int>(crops.size()));
    for (int i = 0; i < slots; ++i) {
        HarvestPanelCrop* slot = crops[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        // Each page covers ten crops: slot 3 on page 1 shows crop 13. A slot whose crop is not
        // open yet is hidden and its picture left alone.
        const int k = order * 10 + i;
        if (k < cropOpenCount) HarvestArt::ShowCropIcon(slot->image.Get(), k, 200);
        slot->GetGameObject()->SetActive(k < cropOpenCount);
    }
    // The eleventh slot keeps its template picture.
    if (crops.size() > 10 && crops[10]) crops[10]->GetGameObject()->SetActive(order == 1 && cropOpenCount > 11);
    // Wraps after the last page: with fadeTime 1 the order runs 0, 1, 0, 1, and with 0 it stays at
    // 0.
    order = order >= fadeTime ? 0 : order + 1;
    Invoke("SetHarvestPanel2CropImage", 3);
}

// Clicks during the opening animation are dropped. The click is reported before the video check,
// so clicks that end in the notice are counted too.
void Harvest2Panel::CollectADBtnClick() {
    if (!isShowComplete) return;
    if (auto* analytics = AnalyticsManager::GetInstance()) analytics->SendRewardVideoBtnClick(kVideoType);
    ADManager* ads = Ads();
    if (!ads || ads->thereIsNoAds) {
        if (NoAdsPanel* notice = NoAdsPanel::GetInstance()) {
            notice->tipsType = TipsType::NoAdv;
            notice->NOADS_PANEL_ACTIVE(true);
        }
        return;
    }
    // Set before the call so that the type is already in place when the video is requested.
    ads->rewardVideoType = RewardVideoType::harvest_speedup;
    ads->showRewardAd();
}

// Covers a video that becomes available while the panel is open. A false value just returns and
// does not hide a button already on show.
void Harvest2Panel::ShowADCollectBtn(bool b) {
    if (!isActiving || !b || !IsShowAD() || CropManager::GetInstance()->isHalfTime) return;
    if (btn_collectAD) btn_collectAD->SetActive(true);
    if (text_btn_collectAD) text_btn_collectAD->text = LocalizationManager::GetInstance()->GetValue("COLLECT") + " +";
    SetLocalX(btn_collect.Get(), -335);
}

void Harvest2Panel::WatchADBtnAnim() {
    if (btn_collectAD) {
        eng::Transform* t = btn_collectAD->GetTransform();
        auto seq = eng::Tweens::NewSequence();
        seq.Insert(0, eng::Tweens::Scale(t, 1.2f, 0.2f).SetEase(eng::Ease::Linear).SetLoops(2, eng::LoopType::Yoyo));
        seq.Insert(0.4f, eng::Tweens::Scale(t, 1.2f, 0.2f).SetEase(eng::Ease::Linear).SetLoops(2, eng::LoopType::Yoyo));
    }
    Invoke("WatchADBtnAnim", 3);
}

// The pending hide is cancelled first; otherwise the countdown of an earlier click would close the
// bubble before its two seconds are up.
void Harvest2Panel::Btn_wenhaoClick() {
    CancelInvoke("HideObj_Bubble");
    Obj_BubbleActive(true);
    if (!PlayerInfo::GetInstance()->isHarvestUpgrade || !infoText) return;
    // The info text names the plain amounts; the upgrade's replace them once it has rendered.
    eng::Ref<LocalizationText> info = infoText;
    DelayManager::DelayCallBack(
        0,
        [info] {
            if (!info) return;
            info->UpdateText();
            if (auto text = info->GetComponent<eng::Text>()) {
                std::string s = text->text;
                // Swaps the first match only and leaves the text as it is when there is none, as a
                // translation may lack the number.
                auto replace = [&s](const std::string& from, const std::string& to) {
                    if (auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
                };
                replace("2000", "3000");
                replace("50", "75");
                text->text = s;
            }
        },
        info);
}

// Showing also schedules the hide, so a caller that shows the bubble again should cancel the old
// countdown first.
void Harvest2Panel::Obj_BubbleActive(bool b) {
    if (btn_Obj_Bubble) btn_Obj_Bubble->SetActive(b);
    if (b) Invoke("HideObj_Bubble", 2);
}

void Harvest2Panel::Upgrade() {
    for (auto* go : {bgGo.Get(), shelterGo.Get(), text_contentGo.Get()})
        if (go) go->SetActive(false);
    if (upgradeBgGo) upgradeBgGo->SetActive(true);
    if (titleGradient) {
        titleGradient->GetTransform()->SetLocalPosition({0, 395, 0});
        titleGradient->SetEnabled(true);
        if (auto title = titleGradient->GetComponent<LocalizationText>()) title->Key("Zodidore Vevezar");
    }
    // Skipped while infoSp is empty, which is how the template leaves it.
    if (infoIm && infoSp) {
        infoIm->sprite = infoSp;
        infoIm->SetNativeSize();
    }
    if (infoRt) infoRt->SetAnchoredPosition({0, 142});
    if (text_harvestMoney) text_harvestMoney->GetTransform()->SetLocalPosition({0, 85, 0});
    if (cg) cg->GetTransform()->SetLocalPosition({0, -100, 0});
    // Moves each slot 100 outward from where it is: 220 becomes 320 and -440 becomes -540. An x of
    // exactly 0 counts as left and becomes -100.
    for (auto& slot : crops) {
        if (!slot) continue;
        eng::Vector3 p = slot->GetTransform()->LocalPosition();
        p.x += p.x > 0 ? 100 : -100;
        slot->GetTransform()->SetLocalPosition(p);
    }
}

// Flies a copy of img_tipsPos to the hub's hourglass in one second and starts the crop manager's
// animation on landing. If either end is missing nothing runs, that animation included.
void Harvest2Panel::HarvestSpeedUpAni() {
    MainPanel* hub = Hub();
    if (!img_tipsPos || !hub || !hub->harvestShalou) return;
    eng::Ref<eng::GameObject> copy = eng::Instantiate(img_tipsPos->GetGameObject());
    copy->GetTransform()->SetPosition(img_tipsPos->GetTransform()->Position());
    // Reparented with its world position kept, so the copy does not jump before the flight.
    if (auto field = eng::GameObject::Find("purchaseField")) copy->GetTransform()->SetParent(field->GetTransform(), true);
    eng::Ref<eng::GameObject> shalou = hub->harvestShalou;
    eng::Tweens::Move(copy->GetTransform(), shalou->GetTransform()->Position(), 1).OnComplete([copy, shalou] {
        if (!copy) return;
        // The hourglass rests at zero scale, so it takes the copy's scale at the moment the copy
        // is removed.
        if (shalou) shalou->GetTransform()->SetLocalScale(copy->GetTransform()->LocalScale());
        CropManager::GetInstance()->HarvestShalouAnim();
        eng::Destroy(copy);
    });
}

// Hides the hourglass by scale alone, undoing what the landing in HarvestSpeedUpAni set.
void Harvest2Panel::SpeedUpImageBack() {
    if (MainPanel* hub = Hub(); hub && hub->harvestShalou) hub->harvestShalou->GetTransform()->SetLocalScale({0, 0, 0});
}

}  // namespace game
