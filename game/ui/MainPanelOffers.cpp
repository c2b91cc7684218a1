// The map hub's timers and offer buttons: the once-a-second refresh, the
// offer buttons that turn over to their second picture, the button group's
// fade during levels and the bought harvest button's look.
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/Date.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankPanel.h"
#include "game/events/RubyRush.h"
#include "game/farm/CropManager.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/farm/MapCropMgr.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MarketCtrl.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/effects/FontGradient.h"

namespace game {

namespace {

// A null reference is ignored, so a hub without one of its optional parts still runs.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Reads the object's own switch and not its parents': a button under a faded-out group still
// counts as shown.
bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->ActiveSelf(); }

void Place(const eng::Ref<eng::RectTransform>& rt, eng::Vector2 at) {
    if (rt) rt->SetAnchoredPosition(at);
}

// The flip every offer button shares: 5 s wait, a quarter turn in 0.4 s,
// the other picture, 0.1 s, back in 0.4 s; then the same back to the first picture; for ever.
eng::Sequence Flip(eng::Transform* picture, std::function<void()> second, std::function<void()> first) {
    // At 90 degrees about y the picture is edge-on and so invisible, which hides the change of
    // sprite made there.
    const eng::Vector3 edge{0, 90, 0}, flat{0, 0, 0};
    // One half takes 5 + 0.4 + 0.1 + 0.4 = 5.9 s, so a whole loop lasts 11.8 s.
    return eng::Tweens::NewSequence()
        .AppendInterval(5)
        .Append(eng::Tweens::LocalRotate(picture, edge, 0.4f).SetEase(eng::Ease::InOutQuad))
        .AppendCallback(std::move(second))
        .AppendInterval(0.1f)
        .Append(eng::Tweens::LocalRotate(picture, flat, 0.4f).SetEase(eng::Ease::InOutQuad))
        .AppendInterval(5)
        .Append(eng::Tweens::LocalRotate(picture, edge, 0.4f).SetEase(eng::Ease::InOutQuad))
        .AppendCallback(std::move(first))
        .AppendInterval(0.1f)
        .Append(eng::Tweens::LocalRotate(picture, flat, 0.4f).SetEase(eng::Ease::InOutQuad))
        .SetLoops(-1, eng::LoopType::Restart);
}

// The look of an offer button: its picture and where its countdown sits.
std::function<void()> Look(const eng::Ref<eng::Image>& image, eng::SpritePtr sprite,
                           const eng::Ref<eng::RectTransform>& label, eng::Vector2 at) {
    // The callback holds its own copies because it runs long after this call returns; the
    // references are tested on each run.
    return [image, sprite, label, at] {
        if (image && sprite) image->sprite = sprite;
        // An empty label makes this a no-op, which is how the buttons without a moving countdown
        // use it.
        Place(label, at);
    };
}

// Turns a countdown offer on or off: a hidden button turned on restarts its
// flip when it is still alive, else builds it; a shown one turned off kills it.
void Countdown(const eng::Ref<eng::GameObject>& button, eng::Sequence& seq, const eng::Ref<eng::Image>& image,
               eng::SpritePtr sp1, eng::SpritePtr sp2, const eng::Ref<eng::RectTransform>& label, float firstY,
               bool active) {
    // Read before Show changes it. Update calls this every second, so only a real change from
    // hidden to shown or back may touch the flip; otherwise it would never get past its 5 s wait.
    const bool shown = Shown(button);
    if (active && !shown && image) {
        auto first = Look(image, sp1, label, {0, firstY});
        // Set at once, because the sequence itself first touches the picture after 5.4 s.
        first();
        if (seq.IsActive()) {
            seq.Restart();
        } else {
            // Only the first picture's label height differs between offers; the second always puts
            // the label at -88. The rewind callback restores the first look when a running flip is
            // restarted halfway through its loop.
            seq = Flip(image->GetTransform(), Look(image, sp2, label, {0, -88}), first).OnRewind(first);
        }
    } else if (!active && shown) {
        seq.Kill();
    }
    // Runs whatever happened above, so a button without an image still appears, just without a
    // flip.
    Show(button, active);
}

}  // namespace

void MainPanel::ChangedFirstPurBtnStatus(bool active) {
    Countdown(firstPurBtn, firstPurSeq, firstPurImg, firstPurSp1, firstPurSp2, firstPurTimeRt, -20, active);
    // Keeps the requested state, even when there is no button to show.
    firstPurBtnShown = active;
}

void MainPanel::ChangedFiftyEightySaleBtnStatus(bool active) {
    Countdown(fiftyEightySaleBtn, fiftyEightySaleSeq, fiftyEightySaleImg, fiftyEightySaleSp1, fiftyEightySaleSp2,
              fiftyEightySaleTimeRt, 30, active);
    fiftyEightySaleShown = active;
}

void MainPanel::ShowPiggyBankBtn(bool show) {
    // Stored before the button is tested, so the flag is right even without one.
    piggyBankBtnShown = show;
    Show(piggyBankBtn, show);
    if (!piggyBankBtn) return;
    // The button itself serves as the tween's ID, so the flip can be found and killed later
    // without a stored handle.
    const eng::TweenId id(piggyBankBtn);
    if (!show) {
        eng::Tweens::Kill(id);
        return;
    }
    if (piggyBankImg && piggyBankBtnSp1) piggyBankImg->sprite = piggyBankBtnSp1;
    if (piggyBankTimerText) piggyBankTimerText->text = PiggyBank::TimerStr();
    // The bank flips only while it can be collected. The tweening test keeps a repeated show from
    // stacking a second flip on the same picture.
    if (!piggyBankImg || !PiggyBank::CanCollect() || eng::Tweens::IsTweening(id)) return;
    Flip(piggyBankImg->GetTransform(), Look(piggyBankImg, piggyBankBtnSp2, {}, {}),
         Look(piggyBankImg, piggyBankBtnSp1, {}, {}))
        .SetId(id);
}

void MainPanel::ShowCollectUpgradeSaleBtn(bool show) {
    Show(collectUpgradeSaleBtn, show);
    if (!collectUpgradeSaleBtn) return;
    const eng::TweenId id(collectUpgradeSaleBtn);
    // Killed on show as well as on hide: a repeated show starts a fresh flip with its 5 s wait
    // instead of running two at once.
    eng::Tweens::Kill(id);
    if (!show || !collectUpgradeSaleImg) return;
    Flip(collectUpgradeSaleImg->GetTransform(), Look(collectUpgradeSaleImg, collectUpgradeSaleSp2, {}, {}),
         Look(collectUpgradeSaleImg, collectUpgradeSaleSp1, {}, {}))
        .SetId(id);
}

// The locks and the money label are handled every frame; everything after the timer test runs
// about once a second.
void MainPanel::Update() {
    HideLocks();
    if (moneyLabel && moneyLabel->text != moneyText) moneyLabel->text = moneyText;
    // Whatever exceeds one second is dropped at the reset: a frame that reaches 1.02 starts the
    // next count at 0, so the refreshes lie slightly more than a second apart.
    timer_interval += eng::Time::DeltaTime();
    if (timer_interval < 1) return;
    // Shown while the timer lies above 0 and up to 3600: 3600 shows the button, 3601 and 0 hide
    // it. An active fifty-eighty sale takes precedence over this offer.
    ChangedFirstPurBtnStatus(!Date::GetInstance()->IsFirstPurChase() && FirstPurPanel::timer > 0 &&
                             FirstPurPanel::timer <= 3600 && !FiftyEightySalePanel::IsFiftyEightySaleActiving());
    // The text belongs to FirstPurPanel, whose per-frame update is driven by MyUIManager::Update;
    // here it is only copied to the label.
    if (firPurTimer) firPurTimer->text = FirstPurPanel::time;
    if (fiftyEightySaleTimerLabel) fiftyEightySaleTimerLabel->text = fifty_eighty_sale_Timer;
    HarvestTimerHandle();
    PiggyBankBtnOnUpdate();
    RubyRush::UpdateBtn();
    // Reset only past 1: a frame landing on exactly 1 refreshes again on the next one.
    if (timer_interval > 1) timer_interval = 0;
}

// Refreshes the countdown text and turns a full timer into a ripe harvest. The ripe step runs once
// per harvest because isCanHarvest closes it behind itself.
void MainPanel::HarvestTimerHandle() {
    CropManager* crops = CropManager::GetInstance();
    if (isActiving) {
        harveTimerText = crops->HarvestTimerHandle();
        if (harvestTimeText) harvestTimeText->text = harveTimerText;
    }
    // From 3600 on the harvest is due. The flag is only set here, so the clearing has to come from
    // elsewhere.
    if (crops->timer >= 3600) {
        crops->timeToHarvest = true;
        crops->isContinueSpeedUp = false;
    }
    MapCropMgr* field = crops->MapCropMgr.Get();
    // Without a field the step is put off, not lost: isCanHarvest stays false, and the next
    // refresh tries again.
    if (crops->timeToHarvest && !crops->isCanHarvest && field) {
        // The harvest button's nudge that it is ripe.
        if (harvestBtn) eng::Tweens::ShakeScale(harvestBtn->GetTransform(), 0.5f, 0.2f).SetId("HarvestBtnAnim");
        crops->isCanHarvest = true;
        field->CropTurnCompleteAnim();
        crops->IsCanHarvest(true);
    }
}

// While the button is hidden nothing here runs, neither the timer text nor the closing of a bank
// whose time is up.
void MainPanel::PiggyBankBtnOnUpdate() {
    if (!Shown(piggyBankBtn)) return;
    if (piggyBankTimerText) piggyBankTimerText->text = PiggyBank::TimerStr();
    // A bank that can still be collected outlives its time. The result is kept in a local because
    // it is needed again after Close, which may change what these calls return.
    const bool over = PiggyBank::TimeEnd() && !PiggyBank::CanCollect();
    if (over) PiggyBank::Close();
    auto ui = MyUIManager::GetInstance();
    if (!ui->IsExist<PiggyBankPanel>()) return;
    auto panel = ui->GetPanel<PiggyBankPanel>();
    panel->UpdateTimer();
    // A bank that ran out empty goes through the panel's own close, so a queue that opened it moves on.
    if (over && panel->isShowing) panel->PANEL_ACTIVE_Hide();
}

// Fades the button group in or out over half a second and keeps the flips and the harvest button
// in step with it.
void MainPanel::UIBtnActive(bool b) {
    if (!UIbtn) return;
    // Ends a running fade before the next begins. A fade-out left running would pull alpha the
    // other way and switch the object off after it had been shown again.
    eng::Tweens::Complete(eng::TweenId(UIbtn));
    // The tween callbacks outlive this call, so they hold this reference and test it each time.
    eng::Ref<eng::CanvasGroup> group = UIbtn;
    auto fade = [group](float to) {
        // Starts from the current alpha.
        return eng::Tweens::To(
            group.Get(), [group] { return group ? group->alpha : 0.f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            to, 0.5f, "alpha");
    };
    if (!b) {
        if (Shown(firstPurBtn)) firstPurSeq.Pause();
        if (Shown(fiftyEightySaleBtn)) fiftyEightySaleSeq.Pause();
        // Input goes off with the fade's first step, while the object itself stays active until
        // the fade ends, since an inactive object could not be seen fading.
        fade(0).SetId(eng::TweenId(UIbtn))
            .OnUpdate([group] {
                if (group) group->interactable = false;
            })
            .OnComplete([group] {
                if (group) group->GetGameObject()->SetActive(false);
            });
        return;
    }
    // The flips start over from the first picture instead of resuming where they were paused. This
    // comes before the early return below, so it also happens when the group stays hidden.
    if (Shown(firstPurBtn)) firstPurSeq.Restart();
    if (Shown(fiftyEightySaleBtn)) fiftyEightySaleSeq.Restart();
    auto ui = MyUIManager::GetInstance();
    // While the fertile-field map is up the group is not brought back, and the harvest button
    // keeps its present parent.
    if (ui->IsExist<FertileFieldPanel>() && ui->GetPanel<FertileFieldPanel>()->GetGameObject()->ActiveInHierarchy())
        return;
    // The fade-out ended by switching the object off, so it must be active before the fade-in can
    // be seen.
    UIbtn->GetGameObject()->SetActive(true);
    fade(1).SetId(eng::TweenId(UIbtn));
    UIbtn->interactable = true;
    // Undoes MarketCtrl::HarvestToEntrance, which may have moved the button under the top canvas.
    MarketCtrl::HarvestToMain();
}

// Gives the hub its bought look without animation. The 45 shift and the 50 widening are relative
// to the current values, so a second call on the same panel would add them again.
void MainPanel::UpgradeHarvestBtn() {
    if (harvestBtn) {
        eng::Transform* t = harvestBtn->GetTransform();
        const eng::Vector3 at = t->LocalPosition();
        t->SetLocalPosition({at.x - 45, at.y, at.z});
        if (harvestUpgradeBtnSp)
            for (auto image : {harvestBtn->GetComponent<eng::Image>(), harvestBg})
                if (image) {
                    image->sprite = harvestUpgradeBtnSp;
                    // The size set for the old sprite need not fit the new one.
                    image->SetNativeSize();
                }
    }
    Show(harvest_ShelterGo, false);
    const std::pair<LocalizationText*, const char*> keyed[] = {{marketText.Get(), "DOWNTOWN"}, {openText.Get(), "GROCERY"}};
    for (const auto& [label, key] : keyed) {
        if (!label) continue;
        label->Key(key);
        if (auto* r = dynamic_cast<eng::RectTransform*>(label->GetTransform()))
            r->SetSizeDelta({r->SizeDelta().x + 50, r->SizeDelta().y});
    }
    for (LocalizationText* label : {marketText.Get(), openText.Get(), collectText.Get(), nowText.Get()}) {
        if (!label) continue;
        auto gradient = label->GetComponent<FontGradient>();
        // Added only when missing, so a label that already has a gradient just gets new colours.
        if (!gradient) gradient = label->GetGameObject()->AddComponent<FontGradient>();
        gradient->topColor = {255, 255, 100, 255};
        gradient->bottomColor = {255, 150, 0, 255};
    }
    auto* jigsaw = jigsawRecallBtn ? dynamic_cast<eng::RectTransform*>(jigsawRecallBtn->GetTransform()) : nullptr;
    if (!jigsaw) return;
    const float y = jigsaw->AnchoredPosition().y;
    // Only x is fixed; y stays as laid out, and the lock below takes the button's y as well so
    // that the two coincide.
    jigsaw->SetAnchoredPosition({-530, y});
    if (jigsawRecallLock)
        if (auto* lock = dynamic_cast<eng::RectTransform*>(jigsawRecallLock->GetTransform()))
            lock->SetAnchoredPosition({-530, y});
}

// Plays the change that UpgradeHarvestBtn makes at the end. The steps take 0.5 + 1 + 0.5 + 1 = 3
// s, with the top canvas mask on from here until completion.
void MainPanel::UpgradeHarvestBtnAni() {
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    eng::Ref<MainPanel> self(this);
    auto seq = eng::Tweens::NewSequence().AppendInterval(0.5f);
    if (harvestUpgradeAniRt)
        seq.Append(eng::Tweens::Scale(harvestUpgradeAniRt->GetTransform(), 1.f, 1).SetEase(eng::Ease::OutBack, 5));
    seq.AppendInterval(0.5f);
    if (harvestUpgradeAniRt && harvestBtn) {
        const eng::Vector3 at = harvestBtn->GetTransform()->LocalPosition();
        // Lands 45 left of the button, the same spot UpgradeHarvestBtn moves it to, so the real
        // button can replace the flying picture without a jump.
        seq.Append(eng::Tweens::Jump(harvestUpgradeAniRt->GetTransform(), {at.x - 45, at.y, at.z}, 500, 1, 1, true));
        seq.Join(eng::Tweens::Scale(harvestBtn->GetTransform(), 0.f, 1));
    } else {
        // Stands in for the flight, so that the joins below still have a one-second step to run
        // beside.
        seq.AppendInterval(1);
    }
    for (const auto& go : {jigsawRecallLock, jigsawRecallBtn})
        if (go) seq.Join(eng::Tweens::LocalMoveX(go->GetTransform(), -80, 1).SetRelative());
    seq.OnComplete([self] {
        if (!self) return;
        self->UpgradeHarvestBtn();
        // The button was shrunk to 0 during the flight. It returns at full size in the same
        // callback that hides the flying picture.
        if (self->harvestBtn) self->harvestBtn->GetTransform()->SetLocalScale({1, 1, 1});
        if (self->harvestUpgradeAniRt) self->harvestUpgradeAniRt->GetTransform()->SetLocalScale({0, 0, 0});
        if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
    });
}

}  // namespace game
