/*
 * Shows what a won level pays and moves the tournament on by that one win. Showing the popup only
 * reads the streak and lays out the boxes; the tournament state is written in Credit alone, which
 * NotAni, ShowAni, the GetGemsAni callback and Hide all lead to. The animated path goes from
 * ShowAni through the box slide to GetGemsAni and on to the gem flight. Each of its sequences
 * carries the panel's tween id, so Show and Hide can stop them together.
 */
#include "game/events/RubyRushAddGemsPanel.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/JigsawRecallAddBoxPanel.h"
#include "game/events/RubyRush.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

void Alpha(const eng::Ref<eng::CanvasGroup>& g, float a) {
    if (g) g->alpha = a;
}

void LocalX(const eng::Ref<eng::CanvasGroup>& g, float x) {
    if (!g) return;
    eng::Transform* t = g->GetTransform();
    eng::Vector3 p = t->LocalPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

}  // namespace

void RubyRushAddGemsPanel::PANEL_ACTIVE_Show() {
    // Comes before the flags are reset: a sequence left from an earlier showing could otherwise
    // reach its callback and credit this win early.
    eng::Tweens::Kill(eng::TweenId(this));
    credited = false;
    animating = false;
    // Kept as a copy because Credit raises the live value, while ShowAni must choose the same
    // branch that was laid out here.
    streak = RubyRush::winningStreak;
    // Beside the booster offer when it shows, under the jigsaw box meter when that shows.
    MyUIManager* ui = MyUIManager::GetInstance().Get();
    const bool offer = EndPropBuyPanel::GetInstance()->isShowing;
    bool jigsaw = false;
    if (ui->IsExist<JigsawRecallAddBoxPanel>())
        if (auto p = ui->GetPanel<JigsawRecallAddBoxPanel>(); p && p->isShowing) jigsaw = true;
    if (bgRt) bgRt->SetAnchoredPosition({offer ? -725.f : 725.f, jigsaw ? -400.f : 0.f});
    // The front box carries the streak this win makes and the copy the one before it: at streak 2
    // they read 3 and 2. At 5 both read 5, since the streak stops there.
    if (boxText) boxText->text = std::to_string(streak == 5 ? 5 : streak + 1);
    if (boxCopyText) boxCopyText->text = std::to_string(streak);
    // Read before Credit raises the streak, so the text matches what is paid: at streak 2 it shows
    // 40, where one step later it would show 50.
    const std::string gems = "\u00D7" + std::to_string(RubyRush::Add());
    if (tipGemsText) tipGemsText->text = gems;
    if (gemsText) gemsText->text = gems;
    Alpha(boxOpenCg, 0);
    Alpha(tipCg, 0);
    if (timeText) timeText->text = RubyRush::TimerStr();
    timer = 0;
    // An earlier showing may have ended with these switched off, so both come back on before their
    // alphas are set.
    if (boxCg) boxCg->GetGameObject()->SetActive(true);
    if (boxCopyCg) boxCopyCg->GetGameObject()->SetActive(true);
    // Streaks 1 to 4 slide the previous box out and this one in.
    const bool slide = streak >= 1 && streak <= 4;
    // At streak 0 there is no earlier box and at 5 the number would not change, so the front box
    // stands centred at once and the copy stays invisible.
    Alpha(boxCg, slide ? 0.f : 1.f);
    LocalX(boxCg, slide ? 208.f : 0.f);
    Alpha(boxCopyCg, slide ? 1.f : 0.f);
    LocalX(boxCopyCg, 0);
    for (auto& g : gemIms)
        if (g) g->GetGameObject()->SetActive(false);
    isShowing = true;
    // Shown over the win screen without taking the screen's place in the panel table.
    setPanelActive(uiElement ? uiElement : GetComponent<eng::PanelAnimation>(), true, -2);
}

void RubyRushAddGemsPanel::Credit() {
    if (credited) return;
    // Set before the writes, so a later call from another path finds the win already credited.
    credited = true;
    // The gems must be added while the streak still has its old value, because Add is looked up by
    // it. From streak 1 this pays 30 and then leaves the streak at 2; raising the streak first
    // would pay 40.
    RubyRush::Gems(RubyRush::gems + RubyRush::Add());
    RubyRush::OpenStart(true);
    RubyRush::UpdateStageReward();
    RubyRush::WinningStreak(RubyRush::winningStreak + 1);
}

void RubyRushAddGemsPanel::NotAni() {
    Credit();
    if (boxCg) boxCg->GetGameObject()->SetActive(false);
    if (boxCopyCg) boxCopyCg->GetGameObject()->SetActive(false);
    Alpha(boxOpenCg, 1);
}

void RubyRushAddGemsPanel::ShowAni() {
    // The flag stays set until the popup hides or shows again, so a repeated call can't stack a
    // second sequence on the first.
    if (animating) return;
    WinPanel* win = WinPanel::GetInstance();
    // With no win screen taking input, the win is credited without any animation, and the
    // animating flag stays off.
    if (!win || !win->interactable) {
        Credit();
        return;
    }
    animating = true;
    if (streak < 1 || streak > 4) {
        GetGemsAni();
        return;
    }
    auto seq = eng::Tweens::NewSequence();
    seq.SetId(eng::TweenId(this));
    if (boxCopyCg) {
        // Both moves start at 0 and last two seconds, so the old box leaves to the left while the
        // new one comes in from 208 to the centre.
        seq.Insert(0, eng::Tweens::LocalMoveX(boxCopyCg->GetTransform(), -208.f, 2.f));
        seq.Insert(0, eng::Tweens::Fade(boxCopyCg, 0.f, 2.f));
    }
    if (boxCg) {
        seq.Insert(0, eng::Tweens::LocalMoveX(boxCg->GetTransform(), 0.f, 2.f));
        seq.Insert(0, eng::Tweens::Fade(boxCg, 1.f, 2.f));
    }
    // Keeps the two-second wait when neither box is bound; the sequence would otherwise have no
    // length.
    if (!boxCg && !boxCopyCg) seq.AppendInterval(2.f);
    eng::Ref<RubyRushAddGemsPanel> self(this);
    seq.OnComplete([self] {
        if (self) self->GetGemsAni();
    });
}

void RubyRushAddGemsPanel::GetGemsAni() {
    // Set here too, so that Hide credits the win even when this step was entered without ShowAni.
    animating = true;
    auto seq = eng::Tweens::NewSequence();
    seq.SetId(eng::TweenId(this));
    if (tipCg)
        seq.Append(eng::Tweens::Fade(tipCg, 1.f, 0.5f));
    else
        seq.AppendInterval(0.5f);
    // Half a second of fading plus this hold puts the credit 1.5 seconds after this step starts,
    // or 3.5 after ShowAni when the boxes slide first.
    seq.AppendInterval(1.f);
    eng::Ref<RubyRushAddGemsPanel> self(this);
    seq.AppendCallback([self] {
        if (!self) return;
        if (self->boxCg) self->boxCg->GetGameObject()->SetActive(false);
        Alpha(self->boxOpenCg, 1);
        self->RubyRushGemsAni();
        // The flight has only been set up at this point, so the credit doesn't wait for the gems
        // to land. Hiding during the flight then finds the win credited and adds nothing.
        self->Credit();
    });
}

void RubyRushAddGemsPanel::RubyRushGemsAni() {
    if (gemIms.empty()) return;
    // The coin icon of the in-level HUD, in the gems' own space.
    PlayPanel* hud = PlayPanel::GetInstance();
    eng::Transform* space = gemIms[0]->GetTransform()->Parent();
    // The gems start from the opened box, or from the first gem's place when no box is bound.
    // World positions are converted because the tweens below move local ones.
    eng::Vector3 origin = boxOpenCg ? boxOpenCg->GetTransform()->Position() : gemIms[0]->GetTransform()->Position();
    eng::Vector3 start = space ? space->InverseTransformPoint(origin) : origin;
    // Without a HUD icon the target stays at the start, so the gems come back to where they burst.
    eng::Vector3 icon = start;
    if (hud && hud->moneyImage) {
        const eng::Vector3 w = hud->moneyImage->GetTransform()->Position();
        icon = space ? space->InverseTransformPoint(w) : w;
    }
    auto seq = eng::Tweens::NewSequence();
    seq.SetId(eng::TweenId(this));
    for (size_t k = 0; k < gemIms.size(); ++k) {
        const eng::Ref<eng::Image>& gem = gemIms[k];
        if (!gem) continue;
        eng::Transform* t = gem->GetTransform();
        gem->GetGameObject()->SetActive(true);
        gem->color = eng::Color::White();
        t->SetLocalPosition(start);
        const float dx = static_cast<float>(eng::Random::Range(-50, 50));
        const float dy = static_cast<float>(eng::Random::Range(-80, 50));
        const float drop = static_cast<float>(eng::Random::Range(100, 200));
        // All gems burst together, then each sets off 0.01 seconds after the one before. Gem 10
        // starts to drop at 0.6, turns upwards at 1.2 and arrives at 1.8, fading over its last
        // 0.05 seconds. The sideways move spans both vertical ones, which bends the path into an
        // arc.
        const float lag = 0.01f * static_cast<float>(k);
        const eng::Vector3 burst{start.x + dx, start.y + dy, start.z};
        seq.Insert(0, eng::Tweens::LocalMove(t, burst, 0.5f));
        seq.Insert(0.5f + lag, eng::Tweens::LocalMoveY(t, burst.y - drop, 0.6f).SetEase(eng::Ease::OutSine));
        seq.Insert(1.1f + lag, eng::Tweens::LocalMoveY(t, icon.y, 0.6f).SetEase(eng::Ease::InCubic));
        seq.Insert(0.5f + lag, eng::Tweens::LocalMoveX(t, icon.x, 1.2f).SetEase(eng::Ease::Linear));
        seq.Insert(1.65f + lag, eng::Tweens::Fade(gem, 0.f, 0.05f));
    }
}

void RubyRushAddGemsPanel::PANEL_ACTIVE_Hide() {
    // Must come before the kill, which would drop the callback that was still going to credit the
    // win.
    if (animating) Credit();
    eng::Tweens::Kill(eng::TweenId(this));
    animating = false;
    isShowing = false;
    setPanelActive(uiElement ? uiElement : GetComponent<eng::PanelAnimation>(), false, -2);
}

void RubyRushAddGemsPanel::Update() {
    if (!isShowing) return;
    timer += eng::Time::DeltaTime();
    if (timer < 1.f) return;
    // Subtracting keeps the remainder, so the one-second beat doesn't drift: 1.02 leaves 0.02.
    timer -= 1.f;
    if (timeText) timeText->text = RubyRush::TimerStr();
}

}  // namespace game
