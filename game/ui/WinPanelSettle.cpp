// The win screen's coins: the settlement and its count-ups, the pass and
// ball-basket bonuses, the double-money tip and the x2 by video. Every bonus
// is credited (and saved) with the level coins; the later steps only show it.
#include "engine/math/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/JigsawRecallAddBoxPanel.h"
#include "game/core/Ctrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/events/RubyRushAddGemsPanel.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FBCtrl.h"
#include "game/shop/ADManager.h"
#include "game/ui/Light.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

// Pays out a win and then plays the payment on screen. SetWinText starts the one-second count-up,
// while GetWinMoney credits level coins, pass bonus and ball bonus in a single sum, so
// addtionMoney must be set beforehand. The pass bonus is shown when the count-up ends;
// ShowPanelCompleted shows the ball bonus, then the double-money tip or the side panels'
// animations. SumMoney and levelCpMoney follow the amounts on screen, whereas totalWinMoney is the
// base of the x2, which GetDoubleMoney credits once before leaving.
void SetText(const eng::Ref<eng::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

bool NoAds() {
    auto ads = Ctrl::GetInstance()->adManager;
    // A missing ad manager counts as having no ads, which lets WatchADBtnClick use the manager
    // without a null test once this has returned false.
    return !ads || ads->thereIsNoAds.load();
}

// The ball basket's bonus is due on a ball level whose basket was emptied.
bool BallBonusDue() {
    if (!LevelManager::getinstance()->isBall) return false;
    BallBasket* basket = InterfaceCtrl::GetInstance()->ballBasket.Get();
    // A missing basket counts as emptied. GetWinMoney asks this to credit the bonus and BallReward
    // asks it again to show it, so both rest on the same rule.
    return !basket || !basket->HasCard();
}

// Without a streak object the ticket is 0, and so is the ball bonus. GetWinMoney halves the ticket
// in whole numbers: 15 gives 7.
int Ticket() {
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    return streak ? static_cast<int>(streak->ticket) : 0;
}

}  // namespace

void WinPanel::CreditMoney(int count, bool winSound) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The routine is started on the player object, not on this panel, so the payment is not tied
    // to the panel. winSound is passed once negated and once as it is, so exactly one of those two
    // arguments is true.
    player->StartRoutine(player->GetMoney(count, player->Money(), true, !winSound, winSound, 0, false));
}

void WinPanel::SetWinText() {
    SettlementMoney(collectMoney, levelCpMoney, SumMoney);
    // Taken before GetAdditionMoney raises SumMoney, so the pass bonus it adds is not part of the
    // x2 base.
    totalWinMoney = SumMoney;
    GetWinMoney();
    // A double still counted from earlier is applied after one second, the length of the count-up.
    // If the video's double comes first, the doubled flag makes this call do nothing.
    if (TaskDate::GetInstance()->DoubleMoneyTimes() > 0) Invoke("GetDoubleMoney", 1.f);
    MyGameManager* flow = MyGameManager::GetInstance();
    if (flow->isFertileFieldMode) {
        // A fertile field saves through its own level object and skips the map's marks and save
        // below. A challenge returns as well, without saving map data.
        if (auto* ff = FertileFieldCtrl::GetInstance()->currentFFLevel.Get()) ff->SaveLevelData();
        return;
    }
    if (flow->isChallenge) return;
    LevelManager* levels = LevelManager::getinstance();
    const int level = levels->currentLevel;
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Read before LevelBestMark and SaveLevelDate run, so neither can change the answer.
    const bool firstWin = level >= 1 && level <= marks.Count() && marks[level - 1] == 0;
    if (auto* button = levels->currentLevelObj.Get()) button->LevelBestMark();
    // Only the first win of level 100, 200 and so on starts the automatic save, and only when
    // logged in.
    if (level % 100 == 0 && FBCtrl::IsLogin() && firstWin) {
        Date* date = Date::GetInstance();
        date->StartRoutine(date->AutoSaveData());
    }
    levels->SaveLevelDate();
}

void WinPanel::GetWinMoney() {
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    // Without a streak object the level part is 0, but the pass and ball bonuses are still
    // credited.
    const int levelCoins = streak ? streak->levelCpMoney + streak->challengeMoney : 0;
    // The pass and ball bonuses are decided now, so they are credited now:
    // leaving early or quitting cannot lose them.
    ballBonus = BallBonusDue() ? Ticket() / 2 : 0;
    // With 300 level coins, a pass bonus of 30 and a ball bonus of 7, one payment of 337 is made.
    CreditMoney(levelCoins + addtionMoney + ballBonus, true);
}

void WinPanel::SettlementMoney(int c, int l, int s) {
    eng::Ref<WinPanel> self(this);
    struct Shown {
        int cc = 0, lc = 0, sum = 0, ch = 0;
    };
    // The tweens outlive this function, so the running numbers sit in a shared object that the
    // callbacks keep alive.
    auto shown = std::make_shared<Shown>();
    const int challenge = ChallengeCpMoney;
    if (challenge != 0)
        eng::Tweens::To(self, [shown] { return shown->ch; }, [shown](int v) { shown->ch = v; }, challenge, 1.f);
    eng::Tweens::To(self, [shown] { return shown->cc; }, [shown](int v) { shown->cc = v; }, c, 1.f);
    eng::Tweens::To(self, [shown] { return shown->lc; }, [shown](int v) { shown->lc = v; }, l, 1.f);
    // All the tweens last one second, and only this one writes the texts, so the amounts change
    // together. Its completion starts the pass bonus, which therefore counts on from the final
    // figures.
    eng::Tweens::To(self, [shown] { return shown->sum; }, [shown](int v) { shown->sum = v; }, s, 1.f)
        .OnUpdate([self, shown, challenge] {
            if (!self) return;
            SetText(self->ccText, shown->cc);
            SetText(self->lcText, shown->lc);
            SetText(self->sumText, shown->sum);
            if (challenge != 0) SetText(self->challengeText, shown->ch);
        })
        .OnComplete([self] {
            if (!self) return;
            ScoreProgressBar* bar = PlayPanel::GetInstance()->upgradeBar.Get();
            if (bar && bar->isComplete && self->BonebonusImage)
                if (auto light = self->BonebonusImage->GetGameObject()->GetComponentInChildren<Light>(true))
                    light->LightMoveOneShot();
            self->GetAdditionMoney();
        });
}

void WinPanel::GetAdditionMoney() {
    // With no pass bonus the icon is left untouched and no sound is played.
    if (addtionMoney == 0) return;
    const int addition = PlayerInfo::GetInstance()->MoneyAddition();
    if (moneyAddition) {
        if (auto atlas = MissionManager::GetInstance()->passAtlas)
            moneyAddition->sprite =
                atlas->GetSprite(addition == 2 ? "特权图标-金币+30%" : "特权图标-金币+10%");
        moneyAddition->SetNativeSize();
    }
    eng::Ref<WinPanel> self(this);
    // The fields take their final values at once and only the texts lag behind, so later steps
    // already read the full amounts.
    auto finish = [self] {
        if (!self) return;
        const int add = self->addtionMoney;
        self->SumMoney += add;
        const int from = self->levelCpMoney;
        self->levelCpMoney += add;
        auto shown = std::make_shared<std::pair<int, int>>(from, self->SumMoney - add);
        eng::Tweens::To(self, [shown] { return shown->first; }, [shown](int v) { shown->first = v; },
                        self->levelCpMoney, 1.f)
            .OnUpdate([self, shown, add, from] {
                if (!self) return;
                SetText(self->lcText, shown->first);
                // The sum is derived from the level figure to keep both in step. From 200 and 260
                // with a bonus of 20, when the level text reads 210 the sum reads 280 - 20 + 10 =
                // 270.
                SetText(self->sumText, self->SumMoney - add + (shown->first - from));
            });
        // Credited with the level coins already; this is the sound of it.
        ANAManager::GetInstance()->PlayNativeHitsTaskAudio(4);
    };
    if (!moneyAddition) {
        finish();
        return;
    }
    // Two yoyo loops of 0.5 s swell the icon and bring it back, so the count starts after one
    // second.
    eng::Tweens::Scale(moneyAddition->GetTransform(), 1.1f, 0.5f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(2, eng::LoopType::Yoyo)
        .OnComplete(finish);
}

eng::Routine WinPanel::StartNumberAnim(eng::Ref<eng::Text> text, int startNum, int endNum, int result) {
    // Whole-number division drops the remainder, which the last line makes up. From 0 to 50 the
    // step is 2, so the text reaches 40 in 0.6 s and then jumps to 50. A difference below 20 gives
    // a step of 0 and only the jump.
    const int step = (endNum - startNum) / 20;
    int value = result;
    for (int i = 0; i < 20; ++i) {
        value += step;
        // The text can be destroyed between two steps, so it is tested again on each one.
        if (!text) co_return;
        text->text = std::to_string(value);
        co_await eng::Seconds(forSeconds3);
    }
    if (text) text->text = std::to_string(endNum);
}

void WinPanel::ShowPanelCompleted() {
    interactable = true;
    // When the ball bonus plays, it calls DoubleMoneyTip itself at its end; going on here would
    // run that twice.
    if (BallReward()) return;
    DoubleMoneyTip();
}

void WinPanel::DoubleMoneyTip() {
    TaskDate* task = TaskDate::GetInstance();
    if (!RewardLimit() && !task->IsTipsDoubleMoneyComplete() && Date::GetInstance()->isCanWatchAd() && !NoAds()) {
        // Marked as complete before the tip opens, so it is not offered again. EndAni runs only
        // when no tip is shown.
        task->IsTipsDoubleMoneyComplete(true);
        TipsPanel::GetInstance()->DoubleMoneyTips();
        return;
    }
    EndAni();
}

bool WinPanel::BallReward() {
    if (!BallBonusDue()) return false;
    // Input stays locked until pay unlocks it, after the new amounts are set.
    interactable = false;
    if (BallBasket* basket = InterfaceCtrl::GetInstance()->ballBasket.Get()) basket->ShowBasket(false);
    eng::Ref<WinPanel> self(this);
    auto pay = [self] {
        if (!self) return;
        const int bonus = self->ballBonus;
        // Kept before the fields are raised, because the count-ups start from the old amounts.
        const int oldLc = self->levelCpMoney, oldSum = self->SumMoney;
        self->SumMoney += bonus;
        self->totalWinMoney += bonus;
        self->levelCpMoney += bonus;
        // Set together with the rise of totalWinMoney, so GetDoubleMoney counts the ball bonus
        // once, whether it runs before or after this point.
        self->ballBonusShown = true;
        self->StartRoutine(self->StartNumberAnim(self->lcText, oldLc, self->levelCpMoney, oldLc));
        self->StartRoutine(self->StartNumberAnim(self->sumText, oldSum, self->SumMoney, oldSum));
        ANAManager::GetInstance()->PlayNativeWinAudio(7);
        self->interactable = true;
        self->DoubleMoneyTip();
    };
    // Without the reward object the amounts are updated at once. The result is still true, because
    // pay has already gone on to the tip.
    if (!ballRewardRt) {
        pay();
        return true;
    }
    eng::Transform* rt = ballRewardRt.Get();
    // With the canvas group present, growing takes 0.3 s, rocking 0.6 s, shrinking 0.2 s and the
    // pause 0.4 s, so pay runs after 1.5 s.
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(self);
    seq.Append(eng::Tweens::Scale(rt, 1.f, 0.3f));
    if (ballRewardLightRt) seq.Join(eng::Tweens::Scale(ballRewardLightRt.Get(), 1.f, 0.3f));
    if (ballRewardCg) seq.Join(eng::Tweens::Fade(ballRewardCg, 1.f, 0.3f));
    seq.Append(eng::Tweens::LocalRotate(rt, {0, 0, 10}, 0.1f));
    seq.Append(eng::Tweens::LocalRotate(rt, {0, 0, -10}, 0.2f));
    seq.Append(eng::Tweens::LocalRotate(rt, {0, 0, 10}, 0.2f));
    seq.Append(eng::Tweens::LocalRotate(rt, {0, 0, 0}, 0.1f));
    seq.AppendCallback([self] {
        if (!self) return;
        if (self->ballRewardPs && self->ballRewardPs->system) self->ballRewardPs->system->Play();
        if (!self->preRotateMoney || !self->lcText) return;
        const eng::Vector3 from = self->ballRewardRt->Position();
        const eng::Vector3 to = self->lcText->GetTransform()->Position();
        for (int i = 0; i < 10; ++i) {
            auto coin = eng::Instantiate(self->preRotateMoney, self->GetGameObject(), false);
            coin->SetActive(true);
            // Each coin starts up to 1.5 units off the reward on both axes, so the ten do not lie
            // on one another.
            coin->GetTransform()->SetPosition(
                {from.x + eng::Random::Range(-1.5f, 1.5f), from.y + eng::Random::Range(-1.5f, 1.5f), from.z});
            // The fourth argument rises from 0.3 for the first coin to 0.75 for the tenth, which
            // spreads them out in time.
            ObjAnimCtrl::GetInstance()->objMove(1, coin->GetTransform(), {to.x, to.y},
                                                0.3f + 0.05f * static_cast<float>(i), 0.4f, true);
        }
    });
    if (ballRewardCg) seq.Append(eng::Tweens::Fade(ballRewardCg, 0.f, 0.2f));
    seq.Join(eng::Tweens::Scale(rt, 0.f, 0.2f));
    if (ballRewardLightRt) seq.Join(eng::Tweens::Scale(ballRewardLightRt.Get(), 0.f, 0.2f));
    seq.AppendInterval(0.4f);
    seq.OnComplete(pay);
    return true;
}

void WinPanel::EndAni() {
    MyUIManager* ui = MyUIManager::GetInstance().Get();
    const bool skip = CardAnimCtrl::GetInstance()->AniSkip;
    if (ui->IsExist<JigsawRecallAddBoxPanel>()) {
        auto p = ui->GetPanel<JigsawRecallAddBoxPanel>();
        // This panel has priority: when it animates, the gem panel below does not. AniSkip
        // suppresses both.
        if (p && p->isShowing && !skip) {
            p->ShowAni();
            return;
        }
    }
    if (ui->IsExist<RubyRushAddGemsPanel>()) {
        auto p = ui->GetPanel<RubyRushAddGemsPanel>();
        if (p && p->isShowing && !skip) p->ShowAni();
    }
}

// ---- x2 ----

void WinPanel::WatchADBtnClick() {
    // The x2 image is visible once the double has been granted, so the button then works as
    // collect instead of starting another video.
    if (cheng2Image && cheng2Image->GetGameObject()->ActiveSelf()) {
        GetBonebonusAndOperation(EndLevelOperation::Next);
        return;
    }
    // Sent before the ad check, so taps that end in the no-ads notice are counted too.
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("multiple_reward");
    if (NoAds()) {
        auto notice = MyUIManager::GetInstance()->noAdsPanel();
        if (notice) {
            notice->tipsType = TipsType::NoAdv;
            notice->NOADS_PANEL_ACTIVE(true);
        }
        return;
    }
    auto ads = Ctrl::GetInstance()->adManager;
    // showRewardAd takes no argument, so the kind of reward has to be set first.
    ads->rewardVideoType = RewardVideoType::multiple_reward;
    ads->showRewardAd();
}

void WinPanel::DoubleMoney() {
    eng::Log::Info("WinPanel::DoubleMoney");
    TaskDate* task = TaskDate::GetInstance();
    // Leaving the level lowers this count again in CloseHud.
    task->DoubleMoneyTimes(1);
    task->IsTodayFristWin(false);
    if (cheng2Image) cheng2Image->GetGameObject()->SetActive(task->DoubleMoneyTimes() > 0);
    GetDoubleMoney();
}

void WinPanel::GetDoubleMoney() {
    // One double per win, whichever of the video and the resumed call comes first.
    if (doubled) return;
    doubled = true;
    // A ball bonus already credited but not yet shown is doubled with the rest.
    const int total = totalWinMoney + (ballBonusShown ? 0 : ballBonus);
    StartRoutine(StartNumberAnim(sumText, total, 2 * total, total));
    // GetWinMoney has already paid the first share, so only one more is credited. With 260 coins
    // and an unshown ball bonus of 7, the text runs from 267 to 534 while 267 is added.
    CreditMoney(total, true);
    eng::Ref<WinPanel> self(this);
    auto leave = [self] {
        if (self) self->GetBonebonusAndOperation(EndLevelOperation::Next);
    };
    if (!cheng2Image) {
        leave();
        return;
    }
    cheng2Image->GetGameObject()->SetActive(true);
    // Lasts one second, longer than the 0.6 s count-up, so the doubled sum is fully shown before
    // the panel is left.
    eng::Tweens::Scale(cheng2Image->GetTransform(), eng::Vector3{1.2f, 1.2f, 0}, 1.f)
        .SetEase(eng::Ease::OutBack, 5)
        .OnComplete(leave);
}

void WinPanel::WatchADBtnScaleAnim(bool play) {
    if (!watchADBtn) return;
    if (!play) {
        // Rewinding puts the button back to its starting scale, which stopping the pulse midway
        // would not.
        watchADPulse.Rewind();
        return;
    }
    watchADPulse.Kill();
    // The previous pulse is killed first so that two tweens do not drive the same scale. This one
    // loops without end and is kept alive, so it can be rewound later.
    watchADPulse = eng::Tweens::Scale(watchADBtn->GetTransform(), 1.1f, 1.f)
                       .SetEase(eng::Ease::Linear)
                       .SetLoops(-1, eng::LoopType::Yoyo)
                       .SetAutoKill(false);
}

void WinPanel::Cheng2CircleImageAnim() {
    if (!watchADBtn) return;
    auto seq = eng::Tweens::NewSequence();
    // Ties the sequence to this panel. It waits 0.35 s, dips to 0.95 and returns to exactly 1,
    // ending after 0.7 s.
    seq.SetTarget(eng::Ref<WinPanel>(this));
    seq.AppendInterval(0.35f);
    seq.Append(eng::Tweens::Scale(watchADBtn->GetTransform(), 0.95f, 0.175f));
    seq.Append(eng::Tweens::Scale(watchADBtn->GetTransform(), 1.f, 0.175f));
}

}  // namespace game
