/*
 * Presents the packs of one grade, first as a stand to tap and then as a pack being emptied. Init
 * picks the tappable or the disabled look and loads the card count that PopCard later counts down.
 * The idle pulse is built once and kept, so Float and PauseIdleAnim only restart and pause it. The
 * other tweens target this component and end with it in OnDestroy.
 */
#include "game/collections/StampPack.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/AlbumCtrl.h"

namespace game {

void StampPack::Awake() {
    if (!m_PackClick) m_PackClick = GetComponent<eng::Button>();
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<eng::CanvasGroup>();
}

void StampPack::Start() {
    if (m_PackClick && !m_Bound) {
        m_Bound = true;
        m_PackClick->onClick.Add(eng::Ref<StampPack>(this), &StampPack::Clicked);
    }
    // Float may already have built the pulse; building it again here would kill the one that is
    // running.
    if (!m_IdleSeq) IdleAnim();
}

void StampPack::OnDestroy() {
    m_IdleSeq.Kill();
    eng::Tweens::KillTarget(this);
}

void StampPack::Init(int level, int amount) {
    PackLevel = level;
    PackAmount = amount;
    CardAmount = AlbumCtrl::GetCardCountInPack(level);
    // Hide and HidePack fade this group to 0, so a reused stand has to be made visible again.
    if (m_CanvasGroup) m_CanvasGroup->alpha = 1;
    if (amount <= 0)
        SetPackInvalid();
    else
        SetPackClickable(amount);
}

void StampPack::SetPackClickable(int packCount) {
    if (m_PackImg) m_PackImg->color = eng::Color::White();
    if (m_PackClick) m_PackClick->interactable = true;
    if (m_PackCount) {
        m_PackCount->GetGameObject()->SetActive(true);
        m_PackCount->text = std::to_string(packCount);
    }
    // Undoes the fade of HidePackAmount, which leaves the count active but transparent.
    if (m_PackCountCG) m_PackCountCG->alpha = 1;
}

void StampPack::SetPackInvalid() {
    if (m_PackImg) m_PackImg->color = InvalidColor;
    if (m_PackClick) m_PackClick->interactable = false;
    if (m_PackCount) m_PackCount->GetGameObject()->SetActive(false);
}

void StampPack::IdleAnim() {
    m_IdleSeq.Kill();
    auto* t = GetTransform();
    m_IdleSeq = eng::Tweens::NewSequence();
    m_IdleSeq.SetTarget(this);
    // One cycle lasts 3.8 s: the 3 s wait plus four scalings of 0.2 s.
    m_IdleSeq.AppendInterval(3.f);
    for (int i = 0; i < 2; ++i) {
        m_IdleSeq.Append(eng::Tweens::Scale(t, 1.1f, 0.2f).SetEase(eng::Ease::Linear));
        m_IdleSeq.Append(eng::Tweens::Scale(t, 1.f, 0.2f).SetEase(eng::Ease::Linear));
    }
    m_IdleSeq.SetLoops(-1);
    // Without auto-kill the sequence stays available for Restart; it is left paused until Float
    // asks for it.
    m_IdleSeq.SetAutoKill(false);
    m_IdleSeq.Pause();
}

void StampPack::Float() {
    if (PackAmount <= 0) return;
    if (!m_IdleSeq) IdleAnim();
    m_IdleSeq.Restart();
}

void StampPack::PauseIdleAnim() { m_IdleSeq.Pause(); }

void StampPack::Hide() {
    if (m_CanvasGroup) eng::Tweens::Fade(m_CanvasGroup.Get(), 0.f, 0.2f).SetTarget(this);
}

void StampPack::HidePackAmount() {
    if (m_PackCountCG) eng::Tweens::Fade(m_PackCountCG.Get(), 0.f, 0.2f).SetTarget(this);
}

void StampPack::ShowCardRemain() {
    if (m_CardRemain) {
        m_CardRemain->GetGameObject()->SetActive(true);
        m_CardRemain->text = std::to_string(CardAmount);
    }
    if (m_CardRemainCG) m_CardRemainCG->alpha = 1;
}

// Expected at most CardAmount times after an Init, since the count has no lower bound of its own.
void StampPack::PopCard() {
    --CardAmount;
    if (m_CardRemain) m_CardRemain->text = std::to_string(CardAmount);
    auto* t = GetTransform();
    eng::Tweens::Scale(t, 1.2f, 0.15f).SetTarget(this);
    // The delay equals the first tween's length, so the stand peaks at 1.2 after 0.15 s and is
    // back at 1 after 0.3 s.
    eng::Tweens::Scale(t, 1.f, 0.15f).SetDelay(0.15f).SetTarget(this);
}

void StampPack::HidePack() {
    // The number disappears at once, while the pack itself takes 0.5 s to fade.
    if (m_CardRemain) m_CardRemain->GetGameObject()->SetActive(false);
    if (m_CanvasGroup) eng::Tweens::Fade(m_CanvasGroup.Get(), 0.f, 0.5f).SetTarget(this);
}

}  // namespace game
