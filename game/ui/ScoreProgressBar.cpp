/*
 * Shows how far the streak mark has gone past its full value, on a bar that opens with a randomly
 * picked award. UpgradeBar plays the opening sequence, whose end fills the slider, runs the win
 * check and may show a tip. After that, UpdateBarValue slides to the current Fraction and marks
 * the bar complete when it reaches 1. Rewind puts everything back at once, while RewindSmooth
 * closes the bar with tweens.
 */
#include "game/ui/ScoreProgressBar.h"

#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/data/TaskDate.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/TipsPanel.h"

namespace game {

namespace {

// May be null; mark and FullMarks then give 0.
StreakBonus* Streak() { return LevelManager::getinstance()->streakBonus.Get(); }

eng::Tween Size(eng::GameObject* go, eng::Vector2 size, float time) {
    eng::Transform* t = go->GetTransform();
    // The current z scale is read so that the tween changes only x and y.
    const eng::Vector3 s = t->LocalScale();
    return eng::Tweens::Scale(t, eng::Vector3{size.x, size.y, s.z}, time);
}

eng::Tween Width(eng::GameObject* go, float width, float time) {
    return eng::Tweens::ScaleX(go->GetTransform(), width, time);
}

}  // namespace

float ScoreProgressBar::mark() {
    StreakBonus* s = Streak();
    if (!s) return m = 0;
    // Called before realMark is read, since a mark read first could be out of date.
    s->CurMark();
    return m = static_cast<float>(s->realMark) - s->Full_Marks;
}

float ScoreProgressBar::FullMarks() {
    StreakBonus* s = Streak();
    return f = s ? s->Full_Marks * 0.5f : 0.f;
}

float ScoreProgressBar::Fraction() {
    // With Full_Marks 1000 the bar's range is 500: a realMark of 1250 gives 250 / 500 = 0.5, and
    // 1500 gives 1. The value is not clamped here, and a full value of 0 gives 0 instead of a
    // division by zero.
    const float full = FullMarks();
    const float over = mark();
    return full > 0 ? over / full : 0.f;
}

void ScoreProgressBar::UpgradeBar() {
    isOpen = true;
    isTweening = true;
    // Both ends are included, so the two awards are equally likely; the sprite index has to match
    // the award, 0 for Add5 and 1 for Wild.
    if (eng::Random::RangeInclusive(1, 2) == 1) {
        scoreAward = ScoreAward::Add5;
        if (award) award->sprite = awardSprite[0];
    } else {
        scoreAward = ScoreAward::Wild;
        if (award) award->sprite = awardSprite[1];
    }
    eng::Sequence seq = eng::Tweens::NewSequence();
    // Makes this object the sequence's target, so that KillTarget(this) in Rewind can stop it part
    // way.
    seq.SetTarget(this);
    if (stars[2])
        seq.Insert(0, eng::Tweens::Scale(stars[2]->GetTransform(), 1.2f, 0.2f)
                          .SetLoops(2, eng::LoopType::Yoyo)
                          .SetEase(eng::Ease::Linear));
    if (bar) seq.Insert(0.4f, Size(bar.Get(), {244.74f, 50}, 0.5f).SetEase(eng::Ease::Linear));
    const std::array<float, 3> openX{91.22f, 165.5f, 241.22f};
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        eng::Transform* t = stars[i]->GetTransform();
        // Stars slide from 0.4 to 0.9 s along with the widening bar, growing until 0.6 and
        // shrinking back from 0.7. The upgrade bar opens at 0.9, when they have arrived.
        seq.Insert(0.4f, eng::Tweens::LocalMoveX(t, openX[i], 0.5f).SetEase(eng::Ease::Linear));
        seq.Insert(0.4f, eng::Tweens::Scale(t, 1.2f, 0.2f).SetEase(eng::Ease::Linear));
        seq.Insert(0.7f, eng::Tweens::Scale(t, 1.f, 0.2f).SetEase(eng::Ease::Linear));
    }
    if (upgradeBar) seq.Insert(0.9f, Size(upgradeBar.Get(), {172, 64}, 0.5f).SetEase(eng::Ease::Linear));
    if (award) {
        eng::Transform* t = award->GetTransform();
        seq.Insert(1.4f, eng::Tweens::Scale(t, 1.f, 0.2f).SetEase(eng::Ease::Linear));
        seq.Insert(1.6f, eng::Tweens::PunchRotation(t, {0, 0, 30}, 0.5f, 10, 1).SetEase(eng::Ease::Linear));
    } else {
        // Stands in for the award's punch, so the sequence still ends at 1.6 + 0.5 = 2.1 s and
        // OnComplete comes at the same moment.
        seq.Insert(1.6f, eng::Tweens::Timer(0.5f));
    }
    if (ps) ps->Play();
    eng::Ref<ScoreProgressBar> self(this);
    seq.OnComplete([self] {
        if (!self) return;
        // Cleared before JudgeIsWin, so whatever runs from there finds the opening already
        // finished.
        self->isTweening = false;
        self->TweenSlider(false);
        MyGameManager::GetInstance()->JudgeIsWin();
        TaskDate* tasks = TaskDate::GetInstance();
        if (!tasks->IsTipsUpgradeBar() &&
            Model::GetInstance()->tableCard.Count() > CardAnimCtrl::GetInstance()->cardSweeperCanRemoveList.Count())
            TipsPanel::GetInstance()->UpgradeBarTips();
    });
}

void ScoreProgressBar::TweenSlider(bool checkComplete) {
    if (!slider) return;
    eng::Ref<BarSlider> s(slider);
    eng::Ref<ScoreProgressBar> self(this);
    // Stops an earlier slide, so that two tweens never write the slider together; the new one goes
    // on from the current value.
    eng::Tweens::KillTarget(s);
    // Fraction() is evaluated once, here, so a mark that changes during the half second needs
    // another call to show.
    eng::Tween t = eng::Tweens::To(
        s, [s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, Fraction(), 0.5f);
    if (!checkComplete) return;
    t.OnComplete([self, s] {
        if (!self || !s) return;
        if (s->Value() >= 1) {
            // isComplete lets the award pulse once per fill: further slides ending at 1 or more
            // skip this, and one ending below 1 makes it ready again. The inner call passes false,
            // so it adds no completion handler and cannot repeat itself.
            if (!self->isComplete) {
                self->UpgradeBarComplete();
                self->isComplete = true;
                self->TweenSlider(false);
            }
        } else {
            self->isComplete = false;
        }
    });
}

void ScoreProgressBar::UpdateBarValue() { TweenSlider(true); }

void ScoreProgressBar::UpgradeBarComplete() {
    if (award)
        eng::Tweens::Scale(award->GetTransform(), 1.2f, 0.2f).SetLoops(2, eng::LoopType::Yoyo);
}

void ScoreProgressBar::Rewind() {
    if (!isOpen) return;
    // The opening sequence is stopped first, as it would otherwise go on changing the scales and
    // positions set below, and its end would still run the win check.
    eng::Tweens::KillTarget(this);
    if (bar) bar->GetTransform()->SetLocalScale({kBarWidth, bar->GetTransform()->LocalScale().y, 1});
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        eng::Transform* t = stars[i]->GetTransform();
        eng::Vector3 p = t->LocalPosition();
        t->SetLocalPosition({kStarX[i], p.y, p.z});
        t->SetLocalScale({1, 1, 1});
    }
    if (upgradeBar) upgradeBar->GetTransform()->SetLocalScale({0, upgradeBar->GetTransform()->LocalScale().y, 1});
    if (award) award->GetTransform()->SetLocalScale({0, 0, 0});
    isComplete = false;
    isOpen = false;
    isTweening = false;
    scoreAward = ScoreAward::None;
    if (slider) {
        // A slide still running would overwrite the 0 on its next step.
        eng::Tweens::KillTarget(slider);
        slider->SetValue(0);
    }
    if (ps) ps->Stop(true, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ScoreProgressBar::RewindSmooth() {
    if (bar) Width(bar.Get(), kBarWidth, 0.5f);
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) eng::Tweens::LocalMoveX(stars[i]->GetTransform(), kStarX[i], 0.5f);
    if (upgradeBar) Width(upgradeBar.Get(), 0, 0.5f);
    if (award) eng::Tweens::Scale(award->GetTransform(), 0.f, 0.5f);
    if (slider) {
        eng::Ref<BarSlider> s(slider);
        eng::Tweens::KillTarget(s);
        eng::Tweens::To(
            s, [s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, 0.f, 0.5f);
    }
    // The flags change at once, not when the tweens end, so isOpen is already false while the bar
    // is still closing, and a Rewind called then returns at its first check.
    isComplete = false;
    isOpen = false;
    scoreAward = ScoreAward::None;
    // Particles already in the air live out their time here, whereas Rewind clears them.
    if (ps) ps->Stop(true, eng::ParticleSystemStopBehavior::StopEmitting);
}

}  // namespace game
