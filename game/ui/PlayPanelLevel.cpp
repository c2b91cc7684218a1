// The HUD over a level: its show (whose end deals), its hide (which tears the
// level down), the function list of the out-of-cards offers, the booster and
// settings buttons, the wild hint and the layouts per screen shape.
#include <algorithm>
#include <string>

#include "engine/app/Screen.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FFTipTile.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/shop/ADManager.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreenButtons.h"
#include "game/ui/SetPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/UseAdd5Panel.h"

namespace game {

namespace {

// The HUD's opening: a short slide-in whose end starts the deal.
eng::Routine OpenAnim(eng::Ref<PlayPanel> panel) {
    // The flag is checked after the wait because the HUD may be closed during these 0.3 s; a
    // closed HUD must not start a deal.
    co_await eng::Seconds(0.3);
    if (panel && panel->isActiving) panel->InAnimComplete();
}

// The map hub stops counting as shown 1 s after a level's HUD opens.
eng::Routine MapHubHidden(eng::Ref<PlayPanel> panel) {
    co_await eng::Seconds(1);
    auto ui = MyUIManager::GetInstance();
    if (panel && panel->isActiving && ui->mainPanel) ui->mainPanel->HideMainPanelAlpha();
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Levels up to 4, where the prop buttons also cancel the pending tip instructions when tapped.
bool FirstLevels() { return LevelManager::getinstance()->currentLevel <= 4; }

// Stock empty with board cards left, or only the placed wild card left in the stock.
bool FunctionListDue() {
    // With an empty stock the list is due only while the board has cards and no card addition is
    // running (isAddCard). With one card left, only its PropWildCard tag decides, and the board is
    // not looked at. Two or more stock cards make it false.
    Model* model = Model::GetInstance();
    const bool boardLeft = !model->tableCard.Empty();
    if (model->handCardList.Empty()) return !PropCtrl::GetInstance()->isAddCard && boardLeft;
    return model->handCardList.Count() == 1 && model->handCardList[0] &&
           model->handCardList[0]->GetGameObject()->CompareTag("PropWildCard");
}

}  // namespace

// ---- show, hide and the level's teardown ----

namespace {

void ShowMapView(MainPanel* hub, bool show) {
    if (hub->panelSR) hub->panelSR->GetGameObject()->SetActive(show);
}

}  // namespace

// Opens or closes the HUD. Opening resets the buttons, hints and offers, then starts OpenAnim,
// which deals after its wait. Closing first hides the panel, then tears the level down, but only
// if the HUD was open, and ends in OutAnimComplete.
void PlayPanel::PLAY_PANEL_ACTIVE(bool b) {
    MyGameManager* flow = MyGameManager::GetInstance();
    auto ui = MyUIManager::GetInstance();
    if (b) {
        // 1. and 2.
        if (auto ads = Ctrl::GetInstance()->adManager) ads->SetCanShowInter();
        GetGameObject()->SetActive(true);
        RepaintHudLabels(GetGameObject());
        Show(hudButtons, true);
        // Must be true before the routines below finish waiting and before ShowAdd3btn is used,
        // since they do nothing on an inactive HUD.
        isActiving = true;
        setPanelActive(playPanel, true, panelID);
        // 3. The fertile-field block.
        Show(ffBlock, flow->isFertileFieldMode);
        if (flow->isFertileFieldMode) {
            FertileFieldCtrl::GetInstance()->FertilefieldMode(true);
            // Back to the unfinished state: targets at full size, cleared mark at zero.
            // FertileFieldComplete(true) swaps the two.
            if (ffTargets) ffTargets->GetTransform()->SetLocalScale({1, 1, 1});
            if (ffCleared) ffCleared->GetTransform()->SetLocalScale({0, 0, 0});
            // The challenge banner shrinks, then springs back to its size.
            if (ffBlock) {
                eng::Transform* banner = ffBlock->GetTransform();
                // Stops tweens left on the banner from an earlier opening, which would otherwise
                // pull against the new ones.
                eng::Tweens::KillTarget(banner);
                // The size the banner springs back to: 0.8 in the 10:16 layout, 1 elsewhere.
                const float size = InterfaceCtrl::GetInstance()->is10_16Overresolution ? 0.8f : 1.f;
                // The callbacks hold their own reference and test it, as the banner may be gone by
                // the time a tween ends.
                eng::Ref<eng::GameObject> block = ffBlock;
                if (auto* rect = dynamic_cast<eng::RectTransform*>(banner)) {
                    // Only a RectTransform has an anchor to slide. The banner gets its resting
                    // sorting order when the slide ends at 0.5 s; the hide sets the moving order
                    // again.
                    eng::Tweens::AnchorPosY(rect, ffhud::kBannerY, 0.5f).OnComplete([block] {
                        if (!block) return;
                        if (auto layer = block->GetComponent<eng::Canvas>()) layer->sortingOrder = ffhud::kBannerOrder;
                    });
                }
                // The shrink takes 0.4 s and its end starts the 0.4 s spring, so the scaling ends
                // at about 0.8 s, after the slide.
                eng::Tweens::Scale(banner, eng::Vector3{0.5f, 0.5f, 1}, 0.4f).SetEase(eng::Ease::Linear).OnComplete([block, size] {
                    if (block) eng::Tweens::Scale(block->GetTransform(), eng::Vector3{size, size, 1}, 0.4f).SetEase(eng::Ease::OutBack, 4);
                });
            }
        }
        // 4.
        Show(cardSlotHolder, false);
        if (revokeBtn) revokeBtn->SetActive(false);
        isCanRevoke = false;
        revokeBtnAlpha = 0.f;
        flow->isOnPlayPanel = true;
        // The map's scroll view sits on an overlay canvas; it goes while the board is on screen.
        if (ui->mainPanel) ShowMapView(ui->mainPanel.Get(), false);
        const auto& marks = LevelDate::GetInstance()->levelStarMark;
        // The first hint needs level 1 with its first star mark still 0. The empty test comes
        // first because marks[0] is read next.
        tips1Shown = !marks.Empty() && marks[0] == 0 && LevelManager::getinstance()->currentLevel == 1;
        Show(tips1, tips1Shown);
        PlayPanelInteractable(true);
        // 5.
        Unsubscribe();
        saleTimerListener = flow->Add5SaleTimerEvent.Add(eng::Ref<PlayPanel>(this), &PlayPanel::UpdateAdd5SaleBtnTimer);
        if (auto ads = Ctrl::GetInstance()->adManager)
            videoLoadedListener = ads->CallADBtn.Add(eng::Ref<PlayPanel>(this), &PlayPanel::ShowAdd3BtnAndSendFlurry);
        // The flags and the list object are reset together, so the next due ShowFunctionList
        // counts as a first appearance.
        isShowProps = false;
        isShowFunction = false;
        Show(functionList, false);
        StartRoutine(OpenAnim(eng::Ref<PlayPanel>(this)));
        StartRoutine(MapHubHidden(eng::Ref<PlayPanel>(this)));
        return;
    }
    // Read before isActiving is cleared. It lets a repeated hide stop below, so the board is not
    // cleared and a double-coins use is not taken twice for one level.
    const bool wasOpen = isActiving;
    // 1. Leaving a level may show an interstitial; leaving does not wait for it.
    if (auto ads = Ctrl::GetInstance()->adManager; ads && wasOpen) ads->TryShowInterAD();
    isActiving = false;
    setPanelActive(playPanel, false, panelID);
    Show(hudButtons, false);
    if (!wasOpen) return;
    // The fertile-field screen comes back and the HUD's targets go.
    if (flow->isFertileFieldMode) {
        FertileFieldCtrl::GetInstance()->FertilefieldMode(false);
        if (ffBlock)
            if (auto layer = ffBlock->GetComponent<eng::Canvas>()) layer->sortingOrder = ffhud::kBannerMovingOrder;
        Show(ffBlock, false);
    }
    ++hideCount;
    // 2. The cards left when the stock ran out.
    Model* model = Model::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Has to run before model->Clear(), while the stock and the board still show how the level
    // ended.
    if (model->handCardList.Empty() && !model->tableCard.Empty()) player->LogOriLeftCard();
    // 3. The board goes back to the pool.
    model->Clear();
    flow->isOnPlayPanel = false;
    AudioManager::PlayBgAudio(0);
    // 4. A double-coins reward lasts until the HUD closes.
    TaskDate* task = TaskDate::GetInstance();
    // Each closing of an open HUD uses up one: 3 becomes 2, and 0 stays 0.
    if (task->DoubleMoneyTimes() > 0) task->DoubleMoneyTimes(task->DoubleMoneyTimes() - 1);
    // 5. The map hub comes back.
    if (ui->mainPanel) {
        ShowMapView(ui->mainPanel.Get(), true);
        ui->mainPanel->ShowMainPanelAlpha();
        ui->mainPanel->UIBtnActive(true);
        ui->mainPanel->MainPanelInteractable(true);
    }
    if (isWildTipsing) HideWildTips();
    TipsPanel::GetInstance()->TipsOFF(true);
    // 6.
    AnalyticsManager::GetInstance()->SendFlurry();
    flow->StopAdd5SaleTimerCo();
    Unsubscribe();
    // The hide's end.
    if (playPanel) {
        eng::Ref<PlayPanel> self(this);
        eng::Ref<eng::PanelAnimation> anim = playPanel;
        // The hide animation takes time and the HUD may be opened again meanwhile, so isActiving
        // is checked once more before the hide is finished off. Without a playPanel there is
        // nothing to wait for and OutAnimComplete runs at once.
        anim->onHideFinished.Add([self] {
            if (self && !self->isActiving) self->OutAnimComplete();
        });
    } else {
        OutAnimComplete();
    }
}

// An id of 0 means not subscribed, so this can be called at any time and more than once. Both ids
// are zeroed at the end, even if the ad manager no longer exists.
void PlayPanel::Unsubscribe() {
    if (saleTimerListener) MyGameManager::GetInstance()->Add5SaleTimerEvent.Remove(saleTimerListener);
    if (videoLoadedListener)
        if (auto ads = Ctrl::GetInstance()->adManager) ads->CallADBtn.Remove(videoLoadedListener);
    saleTimerListener = videoLoadedListener = 0;
}

// Reached from OpenAnim once the opening wait is over; this call starts the deal.
void PlayPanel::InAnimComplete() { CardAnimCtrl::GetInstance()->LicensingAnim(); }

void PlayPanel::REPLAY_CLICK() {
    // Recorded before the hide, because without a playPanel the hide runs OutAnimComplete before
    // PLAY_PANEL_ACTIVE returns.
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::Retry;
    PLAY_PANEL_ACTIVE(false);
}

// ---- the function list and the offers ----

void PlayPanel::ShowFunctionList() {
    // Works out from the current stock and board whether the offers belong on screen, then shows
    // or hides them and refreshes the +5 price. It can be called after any change to the cards;
    // steps meant for one appearance are held back by wasDown.
    MyGameManager* flow = MyGameManager::GetInstance();
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    if (FunctionListDue()) {
        // Must be read before the next line raises the flag, or the first-appearance steps would
        // not run.
        const bool wasDown = !isShowFunction;
        isShowFunction = isShowProps = true;
        functionListShown = true;
        Show(functionList, true);
        // The +5 button stands in the +3 button's place when Add3Limmit() holds, else in its own.
        // Both places are recorded by the layout methods below.
        if (add5Btn) add5Btn->GetTransform()->SetLocalPosition(flow->Add3Limmit() ? add3Pos : add5Pos);
        if (wasDown) {
            auto ads = Ctrl::GetInstance()->adManager;
            const bool noVideo = !ads || ads->thereIsNoAds;
            // add3BtnShown still has its value from before this call here, since ShowAdd3btn comes
            // later. The report goes out only when the button is down, no video is available and
            // the button would have been due with one.
            if (!add3BtnShown && noVideo && flow->ShouldShowAdd3RewardBtnWithoutAd())
                AnalyticsManager::GetInstance()->SendReward_Btn_Not_Show("add3_button");
            if (flow->ShouldShowAdd5SaleBtn() && flow->add5SaleStatus == 1) flow->StartAdd5SaleTimerCo();
        }
        // The board count is noted only the first time the list comes up; later appearances leave
        // it alone until the flag is set again.
        if (isFristNoHandCardLeft) {
            isFristNoHandCardLeft = false;
            PlayerInfo::GetInstance()->levelFlurry.left_cards_first = Model::GetInstance()->tableCard.Count();
        }
        ShowAdd5SaleBtn(flow->ShouldShowAdd5SaleBtn());
        ShowAdd3btn(flow->ShouldShowAdd3RewardBtn());
    } else {
        isShowFunction = isShowProps = false;
        functionListShown = false;
        Show(functionList, false);
    }
    if (streak) {
        // Done whether or not the list is up, because Add5BtnClick compares the player's coins
        // with this stored price.
        streak->add5Price = streak->AddCardPriceJudge();
        Add5PriceString = Model::numberHandle(std::to_string(streak->add5Price));
    }
    auto ui = MyUIManager::GetInstance();
    if (ui->IsExist<UseAdd5Panel>() && streak) ui->useAdd5Panel()->UpdateAdd5Price(streak->add5Price);
}

void PlayPanel::UIUpdate() {
    ShowFunctionList();
    // ShowFunctionList touches the +3 button only when the list is due, so it is set again here
    // for the other case.
    ShowAdd3btn(MyGameManager::GetInstance()->ShouldShowAdd3RewardBtn());
}

void PlayPanel::PropCountUI() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Each row pairs a count with its count picture and its price. With 3 in stock the count
    // picture shows and the price is hidden; with 0 it is the other way round.
    const std::pair<int, std::pair<eng::Ref<eng::GameObject>, eng::Ref<eng::GameObject>>> rows[] = {
        {player->RevokeCount(), {revokeCountImage, revokePriceText}},
        {player->WildCardCount(), {wildCardCountImage, wildCardMoneyImage}},
        {player->Add5Count(), {add5CountImage, Add5PriceText}},
    };
    for (const auto& [count, parts] : rows) {
        Show(parts.first, count != 0);
        Show(parts.second, count == 0);
    }
    revokeCountText = std::to_string(player->RevokeCount());
    wildCardCountText = std::to_string(player->WildCardCount());
    add5CountText = std::to_string(player->Add5Count());
}

// The argument can only hold the button back: passing true still needs ShouldShowAdd3RewardBtn()
// to agree. On an inactive HUD neither the flag nor the button changes.
void PlayPanel::ShowAdd3btn(bool b) {
    if (!isActiving) return;
    add3BtnShown = b && MyGameManager::GetInstance()->ShouldShowAdd3RewardBtn();
    Show(add3Btn, add3BtnShown);
}

void PlayPanel::ShowAdd5SaleBtn(bool b) {
    add5SaleBtnShown = b;
    Show(add5SaleBtn, b);
}

void PlayPanel::ShowAdd3BtnAndSendFlurry(bool /*loaded*/) {
    // Called when the ad manager raises CallADBtn. It matters only if the offers are already up
    // without the +3 button, which can then be added late; the event's argument is not used.
    if (!isActiving || !isShowProps || add3BtnShown) return;
    ShowAdd3btn(MyGameManager::GetInstance()->ShouldShowAdd3RewardBtn());
}

void PlayPanel::UpdateAdd5SaleBtnTimer(std::string text) { add5SaleTimeText = std::move(text); }

// ---- the buttons ----

void PlayPanel::WildBtnClick() {
    // Done before the checks below, so even a refused tap cancels the tip.
    if (FirstLevels()) TipsPanel::GetInstance()->CancelTipsInstructionsONInvoke();
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    // A tap is dropped while the HUD is locked, the settings are open, or a deal, a tween, a card
    // flip, an undo or a double wild is under way, so that no wild card is added in the middle of
    // a move.
    if (!interactable || anim->isDoubleWildCarding || SetPanel::isOnSettingPanel ||
        flow->gameState == GameState::Licensing || flow->isTweening() || anim->isFlopingHandCard || cards->isRevoking)
        return;
    if (cards->currentCard && CardCtrl::IsWildCard(*cards->currentCard)) {
        // The open card is wild already: the button pulses and the hint says so.
        anim->WildCardBtnAnimFail();
        return;
    }
    flow->WildClickTimes += 1;
    PropCtrl::GetInstance()->AddWildCard();
    // Tested after AddWildCard, so it sees the stock as that call left it.
    if (Model::GetInstance()->handCardList.Empty()) PlayerInfo::GetInstance()->LogOriLeftCard();
}

void PlayPanel::Add5BtnClick() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Logged before the coin check, so a tap that ends in a shop is logged too.
    player->LogOriLeftCard();
    if (FirstLevels()) TipsPanel::GetInstance()->CancelTipsInstructionsONInvoke();
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    if (!streak) return;
    // A stored +5 beats the price: at a price of 500 with 400 coins, the shop opens with none
    // stored, while one stored +5 lets the addition go ahead.
    if (player->Money() < streak->add5Price && player->Add5Count() == 0) {
        // Short of coins: the +5 pack sale for the two cohorts, else the coin shop.
        PurchasePanel::from = 3;
        FirstPurPanel::firPurFrom = FirPurFrom::Add5;
        if (player->IOSCA22300() || player->Google_CA_GB_22600())
            PropSalePanel::Get()->PANEL_ACTIVE_Show(CropAwardType::add5);
        else
            PurchasePanel::Show();
        return;
    }
    CardAnimCtrl::GetInstance()->IsAdd5propingCount = 0;
    // The addition pays: a stored +5 first, else the price.
    PropCtrl::GetInstance()->AddCard(5);
    ANAManager::GetInstance()->PlayNativeCtrlAudio(13);
    // Run after the addition so the offers and the next price follow the new stock.
    ShowFunctionList();
    // Lowered even if the list is still due, so the next due call counts as a new appearance and
    // runs the first-appearance steps again.
    isShowFunction = false;
    ShowRevokeBtn();
    Model::GetInstance()->ClearRemoveCard();
    C += 1;
    MyGameManager::GetInstance()->CheatValueHandle();
    player->levelFlurry.add5 += 1;
}

void PlayPanel::Add3BtnClick() {
    if (FirstLevels()) TipsPanel::GetInstance()->CancelTipsInstructionsONInvoke();
    if (auto ads = Ctrl::GetInstance()->adManager) {
        // The type is set before the video is asked for, so it is in place when the ad starts. No
        // cards are added in this method, and the click is reported even without an ad manager.
        ads->rewardVideoType = RewardVideoType::add3_button;
        ads->showRewardAd();
    }
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("add3_button");
    PlayerInfo::GetInstance()->LogOriLeftCard();
}

void PlayPanel::Add5BuyBtnClick() {
    if (auto sale = MyUIManager::GetInstance()->GetPanel<Add5SalePanel>()) sale->Add5Sale_PANEL_ACTIVE(true);
}

void PlayPanel::SetBtnClick() { SetPanel::SetBtnClick(); }

// ---- hints, layouts and the fertile-field banner ----

void PlayPanel::SetTaskLength() {
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    if (!streak) return;
    // The award type picks widths and x positions for the task strip. An unlisted type returns
    // from the switch, leaving the last layout in place.
    switch (streak->curAwardType) {
        case AwardType::Money: taskWidth = 375, taskBgWidth = 490, taskBgX = -360, taskX = -475; break;
        case AwardType::HandCard:
        case AwardType::paint: taskWidth = 430, taskBgWidth = 548, taskBgX = -387, taskX = -503; break;
        case AwardType::WildCard: taskWidth = 480, taskBgWidth = 600, taskBgX = -415, taskX = -535; break;
        default: return;
    }
    // Moves a part sideways only; its height and depth stay as they are.
    auto place = [](const eng::Ref<eng::GameObject>& go, float x) {
        if (!go) return;
        auto p = go->GetTransform()->LocalPosition();
        go->GetTransform()->SetLocalPosition({x, p.y, p.z});
    };
    place(clickTask, taskX);
    place(hitTaskBG, taskBgX);
}

void PlayPanel::ShowWildTips(int index) {
    // The first hint wins: while one is up, another index is ignored until HideWildTips clears the
    // flag.
    if (isWildTipsing) return;
    isWildTipsing = true;
    wildTipsIndex = index;
    wildTipsKey = index == 1 ? "已有wild提示1" : "已有wild提示2";
    Show(wildTips, true);
}

void PlayPanel::HideWildTips() {
    if (!isWildTipsing) return;
    isWildTipsing = false;
    Show(wildTips, false);
}

void PlayPanel::Set10_16Overresolution() {
    auto place = [](const eng::Ref<eng::GameObject>& go, eng::Vector3 at) {
        if (go) go->GetTransform()->SetLocalPosition(at);
    };
    place(endGameBtn, {130, 109, 0});
    place(wildCardMoneyImage, {-134, 19, 0});
    place(wildCardBtn, {-82.19928f, 150, 0});
    // Copied as a world position, so the field lands on the button even if their parents differ.
    if (wildCardBtn && wildCardField) wildCardField->GetTransform()->SetPosition(wildCardBtn->GetTransform()->Position());
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    // Short side over long side times 1000, so turning the screen changes nothing. A missing size
    // counts as 9:16, which is 562.5.
    const float aspect = w > 0 && h > 0 ? std::min(w, h) / std::max(w, h) * 1000.f : 562.5f;
    // The shift grows with the width: 9:16 gives 0, 10:16 gives (625 - 562.5) * 140 / 187.5, about
    // 46.7, and 3:4 gives 140.
    UIfixLength = (aspect - 562.5f) * 140.f / 187.5f;
    // The shift is taken from each part's current position, so calling this again moves them
    // further left.
    for (auto* go : {&add3Btn, &add5SaleBtn, &add5Btn, &removeField, &handCardField, &wildCardField}) {
        if (!*go) continue;
        auto p = (*go)->GetTransform()->LocalPosition();
        (*go)->GetTransform()->SetLocalPosition({p.x - UIfixLength, p.y, p.z});
    }
    // Recorded after the shift, since ShowFunctionList puts the +5 button back at these places and
    // older values would undo the layout.
    if (add5Btn) add5Pos = add5Btn->GetTransform()->LocalPosition();
    if (add3Btn) add3Pos = add3Btn->GetTransform()->LocalPosition();
}

void PlayPanel::Set3_4verresolution() {
    for (auto* go : {&moneyImage, &clickTask})
        if (*go) (*go)->GetTransform()->SetLocalScale({0.8f, 0.8f, 0});
    if (markSlider) markSlider->GetGameObject()->GetTransform()->SetLocalScale({0.8f, 0.8f, 0});
    // The two buttons are not moved here, but ShowFunctionList still needs their places.
    if (add5Btn) add5Pos = add5Btn->GetTransform()->LocalPosition();
    if (add3Btn) add3Pos = add3Btn->GetTransform()->LocalPosition();
}

void PlayPanel::SetGameBgSize() {}

void PlayPanel::SetCardFieldSize(float /*x*/, float /*y*/) {}

void PlayPanel::FertileFieldComplete(bool b) {
    // The targets shrink for 0.5 s, and the cleared mark waits those 0.5 s before it grows, so the
    // two do not overlap. False puts the unfinished state back at once.
    if (b) {
        if (ffTargets)
            eng::Tweens::Scale(ffTargets->GetTransform(), 0.f, 0.5f).SetEase(eng::Ease::InBack);
        if (ffCleared)
            eng::Tweens::Scale(ffCleared->GetTransform(), 1.f, 0.5f).SetEase(eng::Ease::OutBack).SetDelay(0.5f);
        return;
    }
    if (ffCleared) {
        // Without this a delayed growth still waiting would bring the mark back after the reset.
        eng::Tweens::KillTarget(ffCleared->GetTransform());
        ffCleared->GetTransform()->SetLocalScale({0, 0, 0});
    }
    if (ffTargets) ffTargets->GetTransform()->SetLocalScale({1, 1, 1});
}

void PlayPanel::ShowPaintingImage(bool b) {
    for (auto& image : paintingImages) Show(image, b);
}

}  // namespace game
