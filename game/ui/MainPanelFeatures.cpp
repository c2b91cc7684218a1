// The map hub's feature buttons: which show at the scene start and after
// levels, the locks standing in for closed features, and the taps.
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/events/EventManager.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankPanel.h"
#include "game/events/RubyRush.h"
#include "game/events/RubyRushEndPanel.h"
#include "game/events/RubyRushPanel.h"
#include "game/events/RubyRushUpcomingPanel.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/board/Model.h"
#include "game/play/rules/PropCtrl.h"
#include "game/services/FaceBookPanel.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/FunctionLockedPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MarketCtrl.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

namespace game {

namespace {

bool Reached(int level) {
    // `level` counts from 1 and the marks from 0, so Reached(76) reads marks[75]. The count is
    // tested first, which keeps a short list from being read past its end. A negative mark counts
    // as not reached, zero as reached.
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return marks.Count() >= level && marks[level - 1] >= 0;
}

// Reads entry `i`, not just the first. A list too short to have that entry gives false.
bool FirstFlag(const eng::List<bool>& list, int i) { return list.Count() > i && list[i]; }

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    // A widget that was never built is skipped, so callers need no check of their own.
    if (go) go->SetActive(on);
}

void Locked(int level) {
    if (auto notice = MyUIManager::GetInstance()->functionLockedPanel()) notice->ShowPanel(level);
}

}  // namespace

void MainPanel::SceneStartFeatures() {
    // SceneStart calls this once, after the HUD is built. Buttons are set from saved progress
    // here, and where two steps touch the same button the later one decides.
    isActiving = true;
    TaskDate* task = TaskDate::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    isShowHarvestBtn = task->isShowHarvestBtn;
    // Either source is enough to show the button, but isShowHarvestBtn keeps the task's flag
    // alone.
    Show(harvestBtn, isShowHarvestBtn || FirstFlag(player->isUseTimerPlusList, 0));
    if (harvestBtn) MarketCtrl::HarvestMainParent(harvestBtn->GetTransform());
    moneyText = Model::numberHandle(std::to_string(player->Money()));
    ChangedFirstPurBtnStatus(false);
    harveTimerText = "00:00";
    if (harvestTimeText) harvestTimeText->text = harveTimerText;
    GoldPassUI(player->isBuyPass);
    const bool speedUp = PropCtrl::GetInstance()->IsDaoJuHarvestSpeedUp();
    Show(harvestDoubleImage, speedUp);
    // Both pictures occupy the same spot on the harvest button. Without the speed-up harvestShalou
    // is left as it was.
    if (speedUp) Show(harvestShalou, false);
    Show(MissionAwardTips, false);
    OpenPass(Reached(76));
    if (Reached(51)) OpenFertileField();
    // The start follows the third basket's use flag, whatever the level.
    Show(fertileFieldBtn, FirstFlag(player->isUseBasketList, 2));
    // The sale gives way to an active first purchase offer, so the two are not started together
    // here.
    ChangedFiftyEightySaleBtnStatus(FiftyEightySalePanel::IsFiftyEightySaleActiving() &&
                                    !FirstPurPanel::IsFirstPurActive() && !task->IsFiftyEightySale());
    // Reaching the level is not enough; barnTest must be above zero too.
    BarnBtnActive(Reached(86) && player->barnTest > 0);
    FbBtnActive(Date::GetInstance()->Login() == 0);
    // The pictures are made transparent before the listener is added, so they stay unseen until an
    // event brings a sprite.
    for (auto& image : fbHeads)
        if (image) image->color.a = 0;
    if (fbHeadGuide) fbHeadGuide->color.a = 0;
    // The returned handle is kept in the hub and reset in OnDestroy, tying the listener to the
    // hub's life.
    fbHeadListener = Event::EventManager::AddListener(eng::Ref<MainPanel>(this), &MainPanel::FbHeadChange);
    Show(albumBtn, AlbumCtrl::IsAlbumEntranceEnabled());
    ShowCollectUpgradeSaleBtn(!player->isCollectUpgrade && player->ShowCollectUpgrade());
    ShowPiggyBankBtn(PiggyBank::active);
    RubyRush::UpdateBtn();
    // More than 25 open levels are needed, so the button first shows at 26, in step with the 25
    // given to the lock's notice.
    Show(jigsawRecallBtn, LevelDate::GetInstance()->OpenLevelCount() > 25);
    if (player->isHarvestUpgrade) UpgradeHarvestBtn();
}

void MainPanel::OnDestroy() { fbHeadListener.Reset(); }

void MainPanel::HideLocks() {
    // The raw pointers are borrowed for this call only. The barn is absent because it has no lock.
    const std::pair<eng::GameObject*, eng::GameObject*> pairs[] = {
        {harvestBtn.Get(), harvestLock.Get()},   {passBtn.Get(), passLock.Get()},
        {fertileFieldBtn.Get(), fertileFieldLock.Get()}, {albumBtn.Get(), albumLock.Get()},
        {jigsawRecallBtn.Get(), jigsawRecallLock.Get()}};
    // A lock goes when its button is active, so call this after the buttons have been set. It does
    // not bring a lock back if the button is hidden again.
    for (const auto& [button, lock] : pairs)
        if (button && lock && button->ActiveSelf() && lock->ActiveSelf()) lock->SetActive(false);
}

void MainPanel::HarvestLockClick() { Locked(5); }
// The notice gets the last level before the opening: 75 here, while the pass opens with
// Reached(76). The fields pair 50 with 51 in the same way.
void MainPanel::PassLockClick() { Locked(75); }
void MainPanel::FertileFieldLockClick() { Locked(50); }
void MainPanel::AlbumLockClick() { Locked(40); }
void MainPanel::JigsawRecallLockClick() { Locked(25); }

void MainPanel::CheckUnlock() {
    // The fields and the album are only ever opened here, never closed. The pass goes through
    // OpenPass both ways, which also keeps the offer row in the right place.
    if (Reached(51)) OpenFertileField();
    OpenPass(Reached(76));
    if (AlbumCtrl::IsAlbumEntranceEnabled()) Show(albumBtn, true);
}

void MainPanel::OpenPass(bool open) {
    passOpen = open;
    Show(passBtn, open);
    if (open) {
        // Puts the fields button back where BuildHud placed it, directly under the pass button.
        // The cast gives null for a transform of another kind, and the move is then skipped.
        if (fertileFieldBtn)
            if (auto* r = dynamic_cast<eng::RectTransform*>(fertileFieldBtn->GetTransform()))
                r->SetAnchoredPosition({-200, -263});
        // Shifts the offers 450 to the left to make room for the pass button; the closed case
        // below puts them back.
        if (UI_btns) UI_btns->SetAnchoredPosition({-550, -96});
        PassPanel::Get()->IsCanGetMissionAward();
    } else if (UI_btns) {
        UI_btns->SetAnchoredPosition({-100, -96});
    }
}

void MainPanel::OpenFertileField() { Show(fertileFieldBtn, true); }
void MainPanel::BarnBtnActive(bool b) { Show(barnBtn, b); }

void MainPanel::FbBtnActive(bool b) {
    // The login button is the tap area's parent.
    if (!fbBtn) return;
    // In the built HUD the parent is the small login node, which is switched as a whole. If the
    // button hung directly under the hub, that would turn the hub off, so then the button alone is
    // switched.
    eng::Transform* parent = fbBtn->GetTransform()->Parent();
    if (parent && parent != GetTransform()) parent->GetGameObject()->SetActive(b);
    else fbBtn->SetActive(b);
}

void MainPanel::ChangeText_Collect(bool b) {
    // The two texts share one place, so showing one has to hide the other.
    isCollectText = b;
    Show(text_Collect, b);
    Show(text_Market, !b);
}

void MainPanel::ShowHarvestBtn() {
    Show(harvestBtn, true);
    if (!harvestBtn) return;
    if (auto image = harvestBtn->GetComponent<eng::Image>()) {
        // Alpha is set to zero before the tween starts, because the tween reads its starting value
        // from the image. Only the button's own image fades in; its captions and child pictures
        // keep their alpha.
        image->color.a = 0;
        eng::Ref<eng::Image> i = image;
        eng::Tweens::To(
            image.Get(), [i] { return i ? i->color.a : 1.f; },
            [i](float a) {
                if (i) i->color.a = a;
            },
            1.f, 1.f, "alpha");
    }
}

void MainPanel::MissionAwardTipsCtrl(bool b) {
    Show(MissionAwardTips, b);
    ObjAnimCtrl* anim = ObjAnimCtrl::GetInstance();
    // Cancelling is done whenever the badge is hidden, but the shake starts only if it is not
    // already running, so repeated calls do not stack it.
    if (!b) anim->PassIconAnimCancel();
    else if (!PassPanel::isIconShaking) anim->PassIconAnim();
}

void MainPanel::FbHeadChange(Event::FbHeadChangeEvent& e) {
    for (auto& image : fbHeads) {
        if (!image) continue;
        // White restores full alpha and removes any tint left from before. An event without a
        // sprite only makes the picture transparent; the old sprite stays in it.
        if (e.sprite) {
            image->sprite = e.sprite;
            image->color = eng::Color::White();
        } else {
            image->color.a = 0;
        }
    }
    // The guide's picture follows the same rule but is handled apart, since it is not in fbHeads.
    if (!fbHeadGuide) return;
    if (e.sprite) {
        fbHeadGuide->sprite = e.sprite;
        fbHeadGuide->color = eng::Color::White();
    } else {
        fbHeadGuide->color.a = 0;
    }
}

void MainPanel::MAIN_PANEL_ACTIVE(bool b) {
    // Passing false has no effect: this call can wake the hub but not put it to sleep.
    if (b) GetGameObject()->SetActive(true);
}

void MainPanel::ShowMainPanelAlpha() {
    // This is the group on the hub itself, not the UIbtn group. It is added on first need, here or
    // in HideMainPanelAlpha.
    auto group = GetComponent<eng::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<eng::CanvasGroup>();
    group->alpha = 1;
    isActiving = true;
    // Levels may have been finished while the hub was hidden, so the features are checked again on
    // return.
    CheckUnlock();
}

void MainPanel::HideMainPanelAlpha() {
    auto group = GetComponent<eng::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<eng::CanvasGroup>();
    // The hub becomes invisible but its object stays active. isActiving is what tells other code
    // that it is not showing.
    group->alpha = 0;
    isActiving = false;
}

// ---- Taps ----

void MainPanel::FreeCoinBtnClick() { Multi_FuncPanel::GetInstance()->MULTI_FUNC_PANEL_ACTIVE(true); }

void MainPanel::fbBtnClick() {
    auto ui = MyUIManager::GetInstance();
    // A tap is ignored unless panelState is 0. The two fields below are set before SaveData so
    // that they are in place when it runs.
    if (ui->panelState != 0) return;
    FaceBookPanel::whereFBClick = WhereFB::map;
    FaceBookPanel::whereFBAim = WhereFB::signin;
    if (auto social = ui->faceBookPanel()) social->SaveData();
}

void MainPanel::HarvestBtnClick() {
    // Taps before harvest time do nothing.
    if (!CropManager::GetInstance()->timeToHarvest) return;
    auto ui = MyUIManager::GetInstance();
    auto harvest = ui->GetPanel<Harvest2Panel>();
    EntrancePanel* entry = EntrancePanel::GetInstance();
    // When the entrance panel is open, HarvestToMain runs before that panel is closed, and
    // backEntrance is set before the harvest panel opens. Without an entrance panel the harvest
    // opens directly.
    if (entry->isActiving) {
        MarketCtrl::HarvestToMain();
        if (harvest) harvest->backEntrance = true;
        entry->ENTRANCE_PANEL_ACTIVE(false);
    }
    if (harvest) harvest->HARVEST2_PANEL_ACTIVE(true);
}

void MainPanel::PassBtnClick() {
    MissionManager* missions = MissionManager::GetInstance();
    PassPanel* pass = PassPanel::Get();
    // There are three cases. With no refresh pending the pass opens. With one pending and a grade
    // above 0, the season end panel comes first and the flag stays set. With grade 0 the flag is
    // cleared and the new season guide shows, so the next tap opens the pass unless the flag is
    // set again.
    if (!missions->isRefreshAll) {
        pass->PASS_PANEL_ACTIVE(true, false);
    } else if (pass->grade > 0) {
        pass->ShowSeasonEndPanel();
    } else {
        missions->isRefreshAll = false;
        if (auto guide = MyUIManager::GetInstance()->GetPanel<PassTipsPanel>()) guide->ShowNewSeasonGuide();
    }
}

void MainPanel::SetBtnClick() { SetPanel::SetBtnClick(); }
void MainPanel::BarnBtnClick() { BarnPanel::ShowPanel(); }

void MainPanel::FirstPurchaseBtnClick() {
    // The source is stored before the panel is fetched and shown, so it is already known when the
    // panel opens.
    FirstPurPanel::firPurFrom = FirPurFrom::Button;
    if (auto offer = MyUIManager::GetInstance()->GetPanel<FirstPurPanel>()) offer->ShowFirstPurPanel();
}

void MainPanel::Fifty_Eighty_SaleBtnClick() {
    if (auto sale = MyUIManager::GetInstance()->fiftyEightySalePanel()) {
        sale->whereFifty_Eighty_Sale = WhereFifty_Eighty_sale::manual;
        sale->ShowPanel();
    }
}

void MainPanel::AddMoneyBtnClick() {
    PurchasePanel::from = 1;
    PurchasePanel::ShowPanel();
}

void MainPanel::RubyRushBtnClick() {
    auto ui = MyUIManager::GetInstance();
    // The state is worked out anew at each tap. A running event that has not been started by
    // openStart still leads to the upcoming panel, the same one as during the countdown. In the
    // UnShow state a tap does nothing.
    switch (RubyRush::Time2State()) {
        case RubyRush::State::CountDown:
            if (auto p = ui->rubyRushUpcomingPanel()) p->PANEL_ACTIVE_Show();
            break;
        case RubyRush::State::Runing:
            if (RubyRush::openStart) {
                if (auto p = ui->rubyRushPanel()) p->PANEL_ACTIVE_Show();
            } else if (auto p = ui->rubyRushUpcomingPanel()) {
                p->PANEL_ACTIVE_Show();
            }
            break;
        case RubyRush::State::End:
            if (auto p = ui->rubyRushEndPanel()) p->PANEL_ACTIVE_Show();
            break;
        case RubyRush::State::UnShow: break;
    }
}

void MainPanel::PiggyBankBtnClick() {
    if (auto bank = MyUIManager::GetInstance()->GetPanel<PiggyBankPanel>()) bank->PANEL_ACTIVE_Show();
}

void MainPanel::CollectUpgradeSaleBtnClick() {
    if (auto offer = MyUIManager::GetInstance()->GetPanel<CollectUpgradePanel>()) offer->PANEL_ACTIVE_Show(2);
}

}  // namespace game
