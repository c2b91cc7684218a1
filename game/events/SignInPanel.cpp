/*
 * Runs the daily sign-in page: its countdown to midnight, the collect button and the ad button
 * that doubles the reward. InitAwake wires the buttons once, and SignIn_PANEL_ACTIVE sets the page
 * up at each opening. A plain collect pays, marks the day and closes the page a second later. The
 * doubling path goes from the ad button to GetDoubleCollect, which doubles the card's counts in an
 * animation and ends in the same CollectBtnClick, so there is one place that pays. DayManager and
 * TaskDate share the state of whether today can still be collected.
 */
#include "game/events/SignInPanel.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Ctrl.h"
#include "game/core/Timer.h"
#include "game/core/data/Date.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/DayManager.h"
#include "game/events/SignInSprites.h"
#include "game/play/flow/LevelManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Image>& image, bool on) {
    if (image) image->GetGameObject()->SetActive(on);
}

ADManager* Ads() { return Ctrl::GetInstance()->adManager.Get(); }

// True also guarantees that Ads() is not null, which Collectx2BtnClick relies on.
bool VideoLoaded() {
    ADManager* ads = Ads();
    return ads && !ads->thereIsNoAds;
}

// The first visible card not collected yet: today's.
Day* Today() {
    for (auto& d : DayManager::GetInstance()->days)
        if (d && !d->isCollected) return d.Get();
    // Null when no card is left to collect; callers must check for it.
    return nullptr;
}

// Asks whether the hub exists before fetching it, so the closing steps simply do nothing when
// there is no hub.
Multi_FuncPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui->IsExist<Multi_FuncPanel>() ? Multi_FuncPanel::GetInstance() : nullptr;
}

// Fades a picture to `alpha` in 0.5 s, then runs `done`.
void FadeTo(const eng::Ref<eng::Image>& image, float alpha, std::function<void()> done) {
    // The tween's callbacks hold this reference and test it on each step, so a picture that goes
    // away during the fade is not touched.
    eng::Ref<eng::Image> g = image;
    eng::Tweens::To(
        g, [g] { return g ? g->color.a : 0.f; },
        [g](float a) {
            if (g) g->color.a = a;
        },
        alpha, 0.5f, "color.a")
        .OnComplete(std::move(done));
}

}  // namespace

// Drops the previous subscription first, so one listener at most is held.
void SignInPanel::AdLoadedListener::Bind(ADManager* manager, int listener) {
    Release();
    ads = eng::Ref<ADManager>(manager);
    id = listener;
}

// Removes the listener by the id that Add returned, then clears both fields, so a second call
// removes nothing.
void SignInPanel::AdLoadedListener::Release() {
    if (ADManager* manager = ads.Get()) manager->CallADBtn.Remove(id);
    ads = {};
    id = 0;
}

void SignInPanel::InitAwake() {
    // Without this guard a second call would add the click handlers again and one tap would run
    // them twice.
    if (initialized) return;
    initialized = true;
    eng::Ref<SignInPanel> self(this);
    if (collectBtn) collectBtn->onClick.Add([self] {
            if (self) self->CollectBtnClick();
        });
    if (collectBtnx2) collectBtnx2->onClick.Add([self] {
            if (self) self->Collectx2BtnClick();
        });
    if (ADManager* ads = Ads())
        adLoaded.Bind(ads, ads->CallADBtn.Add(self, &SignInPanel::ShowADCollectx2BtnCallBack));
    hour = 23;
    minute = 59;
    if (grid) grid->GetTransform()->SetLocalPosition({700, 0, 0});
    Show(cheng2Image, TaskDate::GetInstance()->IsTodayCollectSignInDouble());
    ShowCollectable(DayManager::GetInstance()->isCanCollect);
}

void SignInPanel::OnDestroy() { adLoaded.Release(); }

void SignInPanel::ShowCollectable(bool can) {
    if (collectBtn) collectBtn->GetGameObject()->SetActive(can);
    Show(updateTipsImage, can);
}

// Closing only clears the flag, which stops the countdown in Update and makes the ad callback
// ignore news. All the set-up below is for opening.
void SignInPanel::SignIn_PANEL_ACTIVE(bool b) {
    isActiving = b;
    if (!b) return;
    isCollect = false;
    // Gives the first refresh a 0.2 s head start on the interval.
    refreshTimer = 0.2f;
    DayManager* manager = DayManager::GetInstance();
    // If today's reward was already doubled, the x2 mark is put back on the collected card.
    // Reparenting with false keeps the old local values, so position and scale are set again for
    // the new parent.
    if (TaskDate::GetInstance()->IsTodayCollectSignInDouble() && cheng2Image && manager->collectDay) {
        Day* day = manager->collectDay.Get();
        eng::Transform* onto = day->tag1 ? day->tag1->GetTransform() : day->GetTransform();
        eng::Transform* mark = cheng2Image->GetTransform();
        mark->SetParent(onto, false);
        mark->SetLocalPosition({48, -353, 0});
        mark->SetLocalScale({1.2f, 1.2f, 1});
        Show(cheng2Image, true);
    }
    if (grid) {
        eng::Vector3 p = grid->GetTransform()->LocalPosition();
        grid->GetTransform()->SetLocalPosition({702.8f, p.y, p.z});
    }
    manager->UpdateDayTitle();
    // Starts from the single-button layout; the double button comes back below only if the day can
    // be collected, another ad may be watched and a video is ready. With the first two true but no
    // video, the missing button is reported to analytics.
    ShowCollectx2Btn(false);
    const bool can = manager->isCanCollect && Date::GetInstance()->isCanWatchAd();
    if (VideoLoaded() && can)
        ShowCollectx2Btn(true);
    else if (!VideoLoaded() && can)
        AnalyticsManager::GetInstance()->SendReward_Btn_Not_Show("checking_dlg");
}

void SignInPanel::ShowCollectx2Btn(bool b) {
    if (collectBtnx2) collectBtnx2->GetGameObject()->SetActive(b);
    if (collectBtn)
        if (auto* rect = dynamic_cast<eng::RectTransform*>(collectBtn->GetTransform())) {
            eng::Vector2 p = rect->AnchoredPosition();
            // Moves the collect button left to make room for the double button, or to its place
            // when alone; its height is kept. Whether it is visible is left to other methods.
            rect->SetAnchoredPosition({b ? -196.f : 100.f, p.y});
        }
    if (text_btn_collectAD) text_btn_collectAD->text = LocalizationManager::GetInstance()->GetValue("COLLECT") + "x2";
}

// Called through CallADBtn, possibly long after the page opened, so every condition is read again.
// It can only bring the double button in: news that no ad is ready does not take it away.
void SignInPanel::ShowADCollectx2BtnCallBack(bool b) {
    const bool can = DayManager::GetInstance()->isCanCollect;
    const bool watch = Date::GetInstance()->isCanWatchAd();
    eng::Log::Info(eng::text::Format(
        "ShowADCollectx2BtnCallBack: isActiving = {0},b = {1},isCanCollect = {2},isCanWatchAd = {3}", isActiving, b,
        can, watch));
    if (isActiving && b && can && watch && !isCollect) ShowCollectx2Btn(true);
}

void SignInPanel::Update() {
    if (!isActiving) return;
    if (refreshTimer >= interval) {
        RefreshSignInTimer();
        refreshTimer = 0;
    } else {
        refreshTimer += static_cast<float>(eng::Time::DeltaTime());
    }
}

void SignInPanel::RefreshSignInTimer() {
    int64_t ticks = Timer::GetToAm0TimeCount();
    // Only the distance to midnight matters, so the sign is dropped.
    if (ticks < 0) ticks = -ticks;
    tsSub = eng::TimeSpan(ticks);
    // Whole days count as 24 hours. A span of exactly one day gives 24:00:00; without the Days
    // part it would give zero and be taken for midnight below.
    hour = tsSub.Days() * 24 + tsSub.Hours();
    minute = tsSub.Minutes();
    seconds = tsSub.Seconds();
    // The time left in seconds: 5 h 12 min 30 s gives 30 + 18000 + 720 = 18750.
    reciprocal = static_cast<float>(seconds + hour * 3600 + minute * 60);
    PanelTimerStrHandle();
    // The date is compared at every refresh, so a refresh that misses the
    // last second of the day (a stall, a sleeping device) still turns the day.
    const eng::DateTime now = eng::Clock::Now();
    // Kept apart from the condition, so the watch sees every refresh and is not skipped when the
    // countdown is already at zero.
    const bool dateChanged = dayWatch.Refresh(now);
    // The countdown and the date can both report the same midnight, and zero can last for several
    // refreshes; while timeToUpdate is set, UpdateDay is not called again.
    if ((reciprocal <= 0 || dateChanged) && !timeToUpdate) {
        timeToUpdate = true;
        DayManager::GetInstance()->UpdateDay();
        oneDay = -1;
    }
}

void SignInPanel::PanelTimerStrHandle() {
    if (!timer) return;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", hour, minute, seconds);
    // The Chinese text is the localization key itself, so changing it breaks the lookup.
    timer->text = LocalizationManager::GetInstance()->GetValue("下次更新:") + " " + clock;
}

// Locks the main panel before the one-second wait, so nothing there can be tapped before the page
// opens; OutAnimComplete unlocks it. Invoke takes the method's name as text.
void SignInPanel::ShowPanelAtStart() {
    auto ui = MyUIManager::GetInstance();
    if (ui->mainPanel) ui->mainPanel->MainPanelInteractable(false);
    Invoke("TodaySignIn", 1.f);
}

void SignInPanel::TodaySignIn() { ShowSignInPanel(); }

void SignInPanel::ShowSignInPanel() {
    Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance();
    if (!hub) return;
    hub->MULTI_FUNC_PANEL_ACTIVE(true);
    if (hub->toggle_Daily) {
        // The tab is made active before it is switched on.
        hub->toggle_Daily->GetGameObject()->SetActive(true);
        hub->toggle_Daily->SetIsOn(true);
    }
}

// Both ways of collecting end here. The card is fetched before SetDayCollected, because afterwards
// Today() would give the next card. The day is closed in both DayManager and TaskDate, and the
// raised day count is stored.
void SignInPanel::CollectBtnClick() {
    DayManager* manager = DayManager::GetInstance();
    Day* day = Today();
    // Nothing to collect (already collected today, or a late second tap).
    if (!manager->isCanCollect || !day) return;
    isCollect = true;
    GenerateAward(day);
    day->SetDayCollected();
    ShowCollectable(false);
    if (collectBtnx2) collectBtnx2->GetGameObject()->SetActive(false);
    Invoke("AutoCloseSignInPanel", 1.f);
    manager->isCanCollect = false;
    TaskDate* task = TaskDate::GetInstance();
    task->IsCanCollect(false);
    if (Multi_FuncPanel* hub = Hub())
        if (auto group = hub->GetComponent<eng::CanvasGroup>()) group->blocksRaycasts = false;
    manager->signInDayCount += 1;
    task->CollectDayCount(manager->signInDayCount);
}

// Copies the award template once for each reward and places it over that reward's picture on the
// card; with no picture the copy stays where the template puts it. The counts are read from the
// card now, so a doubling must be written there first.
void SignInPanel::GenerateAward(Day* collectDay) {
    if (!collectDay || !preAward) return;
    auto spawn = [this, collectDay](size_t slot, DayType type, int count) {
        auto go = eng::Instantiate(preAward->GetGameObject(), GetGameObject(), false);
        go->SetActive(true);
        if (slot < collectDay->priceImageList.size() && collectDay->priceImageList[slot])
            go->GetTransform()->SetPosition(collectDay->priceImageList[slot]->GetTransform()->Position());
        if (auto award = go->GetComponent<Award>()) award->SetInfo(type, count);
    };
    spawn(0, collectDay->type, collectDay->count);
    if (collectDay->type2 != DayType::None) spawn(1, collectDay->type2, collectDay->count2);
}

void SignInPanel::AutoCloseSignInPanel() {
    if (Multi_FuncPanel* hub = Hub()) hub->MULTI_FUNC_PANEL_ACTIVE(false);
}

// Only starts the video; nothing is paid here. The reward type is set before the ad is shown, so
// it is in place when the ad starts. Without a video the player gets the no-ad notice.
void SignInPanel::Collectx2BtnClick() {
    ADManager* ads = Ads();
    if (!VideoLoaded()) {
        if (auto notice = MyUIManager::GetInstance()->noAdsPanel()) {
            notice->tipsType = TipsType::NoAdv;
            notice->NOADS_PANEL_ACTIVE(true);
        }
        return;
    }
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("checkin_dlg");
    ads->rewardVideoType = RewardVideoType::checking_dlg;
    ads->showRewardAd();
}

void SignInPanel::GetDoubleCollect() {
    // Checked again because time has passed since the button was tapped. With no day to double,
    // the doubled flag must not be set.
    if (!DayManager::GetInstance()->isCanCollect || !Today()) {
        eng::Log::Warning("SignInPanel::GetDoubleCollect: no day to double");
        return;
    }
    TaskDate::GetInstance()->IsTodayCollectSignInDouble(true);
    Cheng2ImageAnim();
}

void SignInPanel::Cheng2ImageAnim() {
    Day* day = Today();
    if (!day) return;
    // Both buttons go first, so a tap during the animation cannot collect the reward before it is
    // doubled.
    if (collectBtn) collectBtn->GetGameObject()->SetActive(false);
    if (collectBtnx2) collectBtnx2->GetGameObject()->SetActive(false);
    eng::Ref<SignInPanel> self(this);
    eng::Ref<Day> card(day);
    // Doubles one reward's count and swaps its count picture between two fades.
    auto redraw = [card](size_t slot, std::function<void()> done) {
        Day* d = card.Get();
        eng::Ref<eng::Image> picture = slot < d->priceCountList.size() ? d->priceCountList[slot] : eng::Ref<eng::Image>();
        int& amount = slot == 0 ? d->count : d->count2;
        const DayType type = slot == 0 ? d->type : d->type2;
        // `amount` refers to the card's own field, so a count of 50 is 100 before the first fade
        // starts and GenerateAward later pays 100. The fades only change the picture.
        amount *= 2;
        if (!picture) {
            if (done) done();
            return;
        }
        const std::string name = SignInCountName(type, amount);
        FadeTo(picture, 0, [picture, name, done] {
            if (!picture) return;
            // The picture is swapped while fully transparent, between the two half-second fades,
            // so the change is not seen as a jump.
            picture->sprite = SignInSprite(name);
            FadeTo(picture, 1, done);
        });
    };
    auto doubled = [self, card, redraw] {
        if (!self || !card) return;
        // Collecting hangs on the first reward only; the second passes no follow-up, so the day is
        // collected once.
        redraw(0, [self] {
            if (self) self->CollectBtnClick();
        });
        if (card->type2 != DayType::None) redraw(1, nullptr);
    };
    // Without the mark picture the growing step is skipped and the doubling starts at once.
    if (!cheng2Image) {
        doubled();
        return;
    }
    eng::Transform* mark = cheng2Image->GetTransform();
    mark->SetParent(day->GetTransform(), false);
    mark->SetLocalPosition({48, -174, 0});
    mark->SetLocalScale({0, 0, 1});
    Show(cheng2Image, true);
    // The mark grows from nothing in one second, overshoots 1.2 and settles back; the counts
    // change only after that.
    eng::Tweens::Scale(mark, 1.2f, 1.f).SetEase(eng::Ease::OutBack, 5).OnComplete(doubled);
}

void SignInPanel::OutAnimComplete() {
    SixLevelHandle();
    auto ui = MyUIManager::GetInstance();
    if (ui->mainPanel) ui->mainPanel->MainPanelInteractable(true);
}

// Loads the next level when the page closes at level 6, unless the TaskDate flag is set or the
// MoreDlgPanel is open.
void SignInPanel::SixLevelHandle() {
    if (TaskDate::GetInstance()->IsFristInSiwLevel()) return;
    if (LevelManager::getinstance()->currentLevel != 6) return;
    auto ui = MyUIManager::GetInstance();
    const int moreDlg = MyUIManager::PanelIdOf("MoreDlgPanel", -1);
    // An unknown panel name gives -1, which must be ruled out before the cast to an index.
    if (moreDlg >= 0 && ui->panelActive[static_cast<size_t>(moreDlg)]) return;
    if (WinPanel* win = WinPanel::GetInstance()) win->LoadNextLevel();
}

bool SignInPanel::IsResetHaveShow() { return Date::GetInstance()->IsNewDaySinceLeave(); }

void SignInPanel::VisitRefs(eng::RefVisitor& v) {
    v(collectBtn);
    v(collectBtnx2);
    v(grid);
    v(timer);
    v(text_btn_collectAD);
    v(preAward);
    v(updateTipsImage);
    v(cheng2Image);
}

}  // namespace game
