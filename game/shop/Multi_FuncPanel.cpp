/*
 * Runs a hub of three tabs (reward video, sharing, daily sign-in) and pays the coins and wild
 * cards earned by watching videos. Awake ties the toggles into one group and passes each change to
 * its tab's handler. A tap on the watch button leads to a video or to a notice that a sale offer
 * may follow. WatchAward credits and saves the reward at once, then starts animations that only
 * display it. `isAwarding` spans that display: it holds back the next video and keeps a page
 * refresh from overwriting the moving bar.
 */
#include "game/shop/Multi_FuncPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/Timer.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/Date.h"
#include "game/core/data/TaskDate.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/VideoOffer.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

Multi_FuncPanel* Multi_FuncPanel::GetInstance() { return MyUIManager::GetInstance()->GetPanel<Multi_FuncPanel>().Get(); }

namespace {

// A title background from the local content bundle; without it the title keeps its colour.
void TitleLook(const eng::Ref<eng::Image>& image, const char* sprite, eng::Color fallback) {
    if (!image) return;
    auto& local = LoadAssetBundle::GetInstance()->localAssets;
    if (auto found = local ? local->LoadAsset<eng::Sprite>(sprite) : eng::Ref<eng::Sprite>()) {
        image->sprite = found;
        // Clears a fallback colour left by an earlier call, which would otherwise tint the sprite.
        image->color = eng::Color::White();
    } else {
        image->sprite = {};
        image->color = fallback;
    }
}

void Title(const eng::Ref<eng::Text>& text, const std::string& key) {
    if (text) text->text = LocalizationManager::GetInstance()->GetValue(key);
}

// Levels count from 1 and marks from 0, so level 7 reads marks[6]. A level outside the list, or
// one with a negative mark, counts as not reached.
bool Reached(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return level >= 1 && level <= marks.Count() && marks[level - 1] >= 0;
}

}  // namespace

void Multi_FuncPanel::Awake() {
    if (!multiFuncPanel) multiFuncPanel = GetComponent<eng::PanelAnimation>();
    watchCount = TaskDate::GetInstance()->WatchVideoCount();
    eng::Ref<Multi_FuncPanel> self(this);
    if (closeBtn) closeBtn->onClick.Add([self] {
            if (self) self->CloseBtnClick();
        });
    // The three tabs act as one group: turning one on turns the others off.
    const std::array<eng::Ref<eng::Toggle>, 3> toggles{toggle_Reward, toggle_Share, toggle_Daily};
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (!toggles[i]) continue;
        toggles[i]->onValueChanged.Add([self, i](bool on) {
            if (!self) return;
            const std::array<eng::Ref<eng::Toggle>, 3> all{self->toggle_Reward, self->toggle_Share, self->toggle_Daily};
            bool other = false;
            for (size_t k = 0; k < all.size(); ++k) other = other || (k != i && all[k] && all[k]->IsOn());
            // A tap on the selected tab keeps it selected.
            if (!on && !other) {
                // Switched back without notifying, so this listener is not entered again, and the
                // return skips the handler that would hide the page.
                all[i]->SetIsOnWithoutNotify(true);
                return;
            }
            // Switching another tab off enters that tab's own listener. It finds this tab on, so
            // it goes through to its off handler before this tab's on handler runs below.
            if (on)
                for (size_t k = 0; k < all.size(); ++k)
                    if (k != i && all[k] && all[k]->IsOn()) all[k]->SetIsOn(false);
            if (i == 0) self->ToggleRewardValueChange(on);
            if (i == 1) self->ToggleShareValueChange(on);
            if (i == 2) self->ToggleDailyValueChange(on);
        });
    }
    if (sharePanel) sharePanel->InitAwake();
    if (signInPanel) signInPanel->InitAwake();
}

void Multi_FuncPanel::Start() {
    // ShowToggle reads these two: index 0 for the selected tab, index 1 for the others.
    color_togglesFade = {eng::Color{1, 1, 1, 1}, eng::Color{0.5f, 0.5f, 0.5f, 1}};
    // The hub may first show on a tab other than the reward video's.
    const std::array<eng::Ref<eng::Toggle>, 3> toggles{toggle_Reward, toggle_Share, toggle_Daily};
    // Starts at 1 because RewardActive colours tab 0.
    for (int i = 1; i < 3; ++i) ShowToggle(toggles[static_cast<size_t>(i)] && toggles[static_cast<size_t>(i)]->IsOn(), i);
    if (toggle_Daily)
        toggle_Daily->GetGameObject()->SetActive(TaskDate::GetInstance()->IsFristInSiwLevel() || Reached(7));
    FreeCoinPanelStart();
}

bool Multi_FuncPanel::IsReset() { return Date::GetInstance()->NewDaySinceLeave("Multi_FuncPanel"); }

// The field and the save change together on a new day: WatchAward adds to the field and writes the
// result back, so a stale field would bring yesterday's steps back.
void Multi_FuncPanel::FreeCoinPanelStart() {
    TaskDate* task = TaskDate::GetInstance();
    if (IsReset()) {
        watchCount = 0;
        task->WatchVideoCount(0);
    } else {
        watchCount = task->WatchVideoCount();
    }
    UpdateAwardBar();
}

void Multi_FuncPanel::UpdateAwardBar() {
    // Five steps fill the bar: a count of 3 gives 0.6 and "3 / 5".
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(watchCount) * 0.2f);
    if (sliderText) sliderText->text = std::to_string(watchCount) + " / 5";
}

void Multi_FuncPanel::UpdateChanceText() {
    if (!freeCoinChanceText) return;
    const bool limited = FreeCoinRewardLimit();
    freeCoinChanceText->GetGameObject()->SetActive(limited);
    if (limited)
        freeCoinChanceText->text = eng::text::Format(LocalizationManager::GetInstance()->GetValue("今天剩余X个广告"),
                                                     PlayerInfo::GetInstance()->FreeCoinChance());
}

void Multi_FuncPanel::Reward_Panel_Active(bool b) {
    if (!b) return;
    // Coins still flying keep the bar's own run.
    if (!isAwarding) {
        // After a fifth watch the save already reads 0, so redrawing during the award would cut
        // off the fill towards "5 / 5".
        watchCount = TaskDate::GetInstance()->WatchVideoCount();
        UpdateAwardBar();
    }
    awardMoney = AwardMoneyJudge();
    if (awardMoneyText) awardMoneyText->text = Model::numberHandle(std::to_string(awardMoney));
    UpdateChanceText();
}

void Multi_FuncPanel::SharePanelBtnClick() {
    if (sharePanel) sharePanel->ShowSharePanel();
}

void Multi_FuncPanel::Update() {
    if (!isActiving || !Obj_RewardPanel || !Obj_RewardPanel->ActiveSelf()) return;
    refreshTimer += static_cast<float>(eng::Time::DeltaTime());
    // The time adds up only while the reward page shows, and the limit and the clock are checked
    // once per `interval` instead of each frame.
    if (refreshTimer < interval) return;
    refreshTimer = 0;
    if (FreeCoinRewardLimit()) RefreshChances();
}

void Multi_FuncPanel::RefreshChances() {
    // The date is compared too, so a refresh that misses the last second of
    // the day (a stall, a sleeping device) still refills once.
    const eng::DateTime now = eng::Clock::Now();
    const bool dateChanged = dayWatch.Refresh(now);
    const bool lastSecond = Timer::GetToAm0TimeCount() < eng::TimeSpan::TicksPerSecond;
    // The day's last second and the date change just after it would both refill; the flag lets
    // only the first of them through.
    if (!(lastSecond || dateChanged) || timeToUpdate) return;
    timeToUpdate = true;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->FreeCoinChance(5);
    player->FreeCoinCompleteCount(0);
    UpdateChanceText();
}

void Multi_FuncPanel::ShowToggle(bool b, int i) {
    // Index 0 is reward, 1 share and 2 daily, the same order as the toggle arrays in Awake and
    // Start. Other values are ignored, as they would run past the arrays.
    if (i < 0 || i > 2) return;
    const eng::Color c = color_togglesFade[b ? 0 : 1];
    const auto at = static_cast<size_t>(i);
    if (img_toggls_bgs[at]) img_toggls_bgs[at]->color = c;
    if (img_toggle_icons[at]) img_toggle_icons[at]->color = c;
    if (text_toggls_descs[at]) text_toggls_descs[at]->color = c;
}

void Multi_FuncPanel::RewardActive(bool b) {
    if (Obj_RewardPanel) Obj_RewardPanel->SetActive(b);
    ShowToggle(b, 0);
    // A tab going off changes only its page and colours; the title is left to the tab that comes
    // on.
    if (!b) return;
    TitleLook(img_titleBG, "蓝色标题", {0.20f, 0.42f, 0.78f, 1});
    Title(text_title, "REWARD VIDEO");
    Reward_Panel_Active(true);
}

void Multi_FuncPanel::ShareActive(bool b) {
    if (Obj_SharePanel) Obj_SharePanel->SetActive(b);
    ShowToggle(b, 1);
    if (b) {
        TitleLook(img_titleBG, "浅蓝标题", {0.35f, 0.65f, 0.90f, 1});
        Title(text_title, "SHARE");
    }
    if (sharePanel) sharePanel->SHARE_PANEL_ACTIVE(b);
}

void Multi_FuncPanel::DailyActive(bool b) {
    if (Obj_DailyPanel) Obj_DailyPanel->SetActive(b);
    ShowToggle(b, 2);
    if (b) {
        TitleLook(img_titleBG, "红色标题", {0.80f, 0.30f, 0.22f, 1});
        Title(text_title, "签到页标题");
    }
    if (signInPanel) signInPanel->SignIn_PANEL_ACTIVE(b);
}

void Multi_FuncPanel::OutAnimComplete() {
    if (signInPanel) signInPanel->OutAnimComplete();
    // Drops an award still on display, so the next showing of the page reads the bar from the save
    // and a video can be started again.
    isAwarding = false;
}

int Multi_FuncPanel::AwardMoneyJudge() {
    const int ticket = static_cast<int>(StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount()));
    // The ticket price loses its fraction, gains 500 and is raised to at least 1500: a price of
    // 800 gives 1300 and so pays 1500, a price of 1200 pays 1700.
    return std::max(ticket + 500, 1500);
}

bool Multi_FuncPanel::FreeCoinRewardLimit() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!player->IOSCA22300() && !player->Google_CA_GB_22600()) return false;
    // One true term is enough to keep the limit for players with either flag above. It lifts only
    // when all four fail, for example at 121 open levels with neither purchase flag set and a
    // run-out count of 4.
    return LevelDate::GetInstance()->OpenLevelCount() <= 120 || Date::GetInstance()->IsFirstPurChase() ||
           player->IsHaveBuySth() || player->FreeCoinChance0Count() < 4;
}

void Multi_FuncPanel::MULTI_FUNC_PANEL_ACTIVE(bool b) {
    // A second close must not release the popup queue again.
    if (!b && !isActiving) return;
    isActiving = b;
    // A collect stops the hub taking taps while it closes; every showing takes them again.
    if (b)
        if (auto group = GetComponent<eng::CanvasGroup>()) group->blocksRaycasts = true;
    setPanelActive(multiFuncPanel, b, panelID);
    if (b) {
        // Switching the reward tab on draws its page; a tab already on calls nothing, so draw it here.
        if (toggle_Reward && !toggle_Reward->IsOn())
            toggle_Reward->SetIsOn(true);
        else
            RewardActive(true);
    }
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    // Comes after the mask is switched off; a next popup that raised the mask from inside Dequeue
    // would otherwise lose it.
    if (!b) EventQueue::Dequeue();
}

namespace {
void Notice(TipsType type) {
    NoAdsPanel* notice = NoAdsPanel::GetInstance();
    notice->tipsType = type;
    notice->NOADS_PANEL_ACTIVE(true);
}
}  // namespace

void Multi_FuncPanel::ToFirstPurchase() {
    MULTI_FUNC_PANEL_ACTIVE(false);
    // The offer opens a second after the hub closes. Without that panel the hub still closes and
    // nothing follows.
    if (auto offer = MyUIManager::GetInstance()->firstPurPanel()) offer->Invoke("ShowFirstPurPanel", 1.f);
}

void Multi_FuncPanel::WatchBtnClick() {
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("free_coins");
    PlayerInfo* player = PlayerInfo::GetInstance();
    TaskDate* task = TaskDate::GetInstance();
    const bool bought = player->IsHaveBuySth() || Date::GetInstance()->IsFirstPurChase();
    // A limited player without chances is turned away before the video check, so a loaded video
    // makes no difference here.
    if (FreeCoinRewardLimit() && player->FreeCoinChance() <= 0) {
        Notice(TipsType::NoFreeCoinChance);
        if (task->IsFiftyEightySale()) {
            MULTI_FUNC_PANEL_ACTIVE(false);
            if (auto sale = MyUIManager::GetInstance()->fiftyEightySalePanel()) sale->Invoke("ShowPanel", 1.f);
            return;
        }
        if (!task->IsFirstPurPanelHaveShow() && bought) return;
        ToFirstPurchase();
        return;
    }
    // A ready video is also held back while the last award is on display; such a tap goes on to
    // the notice below.
    if (VideoOffer::HasVideo() && !isAwarding) {
        VideoOffer::Watch(RewardVideoType::free_coins, nullptr);
        return;
    }
    Notice(TipsType::NoAdv);
    if (!FirstPurPanel::isHaveShow) {
        if (task->IsFiftyEightySale() || bought) return;
        LevelManager* levels = LevelManager::getinstance();
        const float ticket = levels->streakBonus ? levels->streakBonus->NowTicketPrice()
                                                 : StreakBonus::TicketPriceJudgeTemp(levels->GetLatestLevel(2));
        const float coins = static_cast<float>(player->Money());
        // With a ticket price of 1000, fewer than 5000 coins bring the offer at once, 5000 up to
        // just under 15000 bring it only under the day and random conditions below, and 15000 or
        // more do not bring it.
        bool offer = coins < 5 * ticket;
        if (!offer && coins < 15 * ticket) {
            // Whole calendar dates are compared, not 24-hour spans, and the added hour can move
            // the start to the next date: a start at 23:30 on the 1st counts as the 2nd, so the
            // offer becomes possible on the 4th.
            const eng::DateTime started = task->FirstPurStartTime() + eng::TimeSpan::FromHours(1);
            const int days = (eng::Clock::Now().Date() - started.Date()).Days();
            offer = days >= 2 && eng::Random::Range(0, 2) == 0;
        }
        if (!offer) return;
    }
    ToFirstPurchase();
}

void Multi_FuncPanel::GetWatchVideoMoney() {
    // Worked out again at payment, so the amount follows the open levels at this moment and not
    // the figure last drawn on the page.
    awardMoney = AwardMoneyJudge();
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->StartRoutine(player->GetMoney(awardMoney, player->Money(), true, true, false, 1.5f, false));
}

void Multi_FuncPanel::WatchAward() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (FreeCoinRewardLimit()) {
        player->FreeCoinChance(player->FreeCoinChance() - 1);
        UpdateChanceText();  // hidden when that was the fourth run-out of a player who may now go unlimited
    }
    isAwarding = true;
    getMoneyTimer = 1.5f;
    watchCount += 1;
    TaskDate::GetInstance()->WatchVideoCount(watchCount);

    // Ten coins from the watch button to the level HUD's coin icon, a tenth of a second apart.
    const eng::Vector3 from = watchBtn ? watchBtn->GetTransform()->Position() : GetTransform()->Position();
    PlayPanel* hud = MyUIManager::GetInstance()->playPanel.Get();
    // Without the HUD's coin icon the coins gather at the point they started around, and the
    // payment below goes ahead regardless.
    const eng::Vector3 to = hud && hud->moneyImage ? hud->moneyImage->GetTransform()->Position() : from;
    ObjAnimCtrl* anim = ObjAnimCtrl::GetInstance();
    for (int i = 0; i < 10 && preRotateMoney; ++i) {
        auto coin = GenerateRotateMoney(
            {from.x + eng::Random::Range(-2.f, 2.f), from.y + eng::Random::Range(-2.f, 2.f), from.z});
        anim->objMove(1, coin->GetTransform(), {to.x, to.y}, 0.5f, getMoneyTimer, true);
        // Over the ten coins the value runs from 1.5 for the first to 2.4 for the last.
        getMoneyTimer += 0.1f;
    }
    // Paid in the grant itself, so that a quit during the flight keeps the reward.
    GetWatchVideoMoney();

    // The fifth step's wild card is credited and the bar's steps saved now as
    // well; the bar's run below only shows them.
    const int step = watchCount;
    const bool wild = watchCount > 4;
    if (wild) {
        // `step` keeps the 5 for the bar while the count restarts. With 4 saved, this watch makes
        // 5, adds one wild card and saves 0.
        watchCount = 0;
        TaskDate::GetInstance()->WatchVideoCount(0);
        player->WildCardCount(player->WildCardCount() + 1);
    }
    AwardBar(step, wild);
    // The display normally ends first, after 1 s, or after 2 s when the bar runs back to 0. The 3
    // s limit frees `isAwarding` should a tween be stopped before its completion call.
    StartRoutine(ResetAwarding(3));
    player->FreeCoinCompleteCount(player->FreeCoinCompleteCount() + 1);
}

void Multi_FuncPanel::AwardBar(int step, bool wild) {
    eng::Ref<Multi_FuncPanel> self(this);
    // Step 3 fills to 0.6 and step 5 to 1. The step is passed in because `watchCount` is already 0
    // by now on the fifth.
    const float target = static_cast<float>(step) * 0.2f;
    if (slider) ObjAnimCtrl::GetInstance()->SliderTween(slider.Get(), target);
    // The bar's 1 s run ends the step.
    eng::Tweens::Timer(1.f).SetTarget(self.Get()).OnComplete([self, step, wild] {
        if (!self) return;
        if (self->sliderText) self->sliderText->text = std::to_string(step) + " / 5";
        auto finish = [self] {
            if (!self) return;
            // Only the wild card step gets here, with `watchCount` back at 0, so the text changes
            // from "5 / 5" to "0 / 5".
            self->UpdateAwardBar();
            self->isAwarding = false;
        };
        // Without a wild card the bar stays where the fill ended, which matches the saved count.
        if (!wild) {
            self->isAwarding = false;
            return;
        }
        ObjAnimCtrl::GetInstance()->FreeCoinWildCard();
        if (!self->slider) return finish();
        // The fill must be stopped first, or two tweens could write to the same slider.
        eng::Tweens::KillTarget(self->slider);
        eng::Tweens::Value(self->slider.Get(), 0, 1.f).SetEase(eng::Ease::OutCubic).OnComplete(finish);
    });
}

eng::Routine Multi_FuncPanel::ResetAwarding(float delay) {
    float waited = 0;
    // Checked each frame, so the routine ends as soon as the bar's own run has cleared the flag.
    while (isAwarding && waited < delay) {
        co_await eng::NextFrame();
        waited += static_cast<float>(eng::Time::DeltaTime());
    }
    isAwarding = false;
}

eng::Ref<eng::GameObject> Multi_FuncPanel::GenerateRotateMoney(eng::Vector3 pos, eng::GameObject* parent) {
    if (!preRotateMoney) return {};
    auto coin = eng::Instantiate(preRotateMoney, parent ? parent : GetGameObject(), false);
    coin->SetActive(true);
    // Set as a world position after parenting, so the coin starts at `pos` whichever parent it
    // hangs under.
    coin->GetTransform()->SetPosition(pos);
    return coin;
}

}  // namespace game
