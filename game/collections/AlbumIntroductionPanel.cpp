/*
 * Shows a paged help panel with a fade in, keeps its arrows in step with the scroll position, and
 * fades out again on close. Showing binds the panel if needed, switches it on together with the
 * shared mask, starts the fades and jumps to the requested page slightly later. ClosePanel plays
 * the fade out first and only then calls the hide path, so isActivating stays true until the panel
 * is really hidden.
 */
#include "game/collections/AlbumIntroductionPanel.h"

#include "engine/app/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/DelayManager.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void AlbumIntroductionPanel::Awake() { Created(); }

void AlbumIntroductionPanel::Created() {
    // Both Awake and the first show call this, in whichever order they come; the flag keeps the
    // close handler from being added twice.
    if (m_Bound) return;
    m_Bound = true;
    if (!albumIntroductionPanel) albumIntroductionPanel = GetComponent<eng::PanelAnimation>();
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<eng::CanvasGroup>();
    if (m_CloseButton) m_CloseButton->onClick.Add(eng::Ref<AlbumIntroductionPanel>(this), &AlbumIntroductionPanel::ClosePanel);
    // Transparent and click-through until it is shown.
    if (m_CanvasGroup) {
        m_CanvasGroup->alpha = 0;
        m_CanvasGroup->blocksRaycasts = false;
    }
    if (AlbumCtrl::NeedScreenAdaptation()) ScreenAdaption();
}

void AlbumIntroductionPanel::Start() {
    if (m_ScrollRect) m_ScrollRect->onValueChanged.Add(eng::Ref<AlbumIntroductionPanel>(this), &AlbumIntroductionPanel::ShowButton);
    m_Started = true;
    if (auto* ui = InterfaceCtrl::GetInstance(); ui && m_Root)
        ui->SetUIRectTransformOffset(m_Root->GetGameObject(), InterfaceCtrl::m_NotchScreenOffset);
}

// Stops the tweens and sequences tagged with this panel through SetTarget, so none goes on running
// for a destroyed object.
void AlbumIntroductionPanel::OnDestroy() { eng::Tweens::KillTarget(this); }

void AlbumIntroductionPanel::AlbumIntroduction_PANEL_ACTIVE(bool active, int pageNumber) {
    Created();
    // A hide without a preceding show is dropped, so the mask is not switched off for a panel that
    // never switched it on.
    if (!active && !isActivating) return;
    isActivating = active;
    setPanelActive(albumIntroductionPanel, active, PanelID, false);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(active);
    if (!active) return;
    ShowButton({});
    if (m_CanvasGroup) {
        m_CanvasGroup->blocksRaycasts = true;
        m_CanvasGroup->alpha = 1;
        // Input stays off until the content has faded in: 0.15 s of waiting plus 0.3 s of fading,
        // so 0.45 s after the show.
        m_CanvasGroup->interactable = false;
    }
    if (m_Background) {
        m_Background->color.a = 0;
        eng::Tweens::Fade(m_Background.Get(), 0.8f, 0.3f).SetTarget(this);
    }
    eng::Ref<AlbumIntroductionPanel> self(this);
    if (m_RootCanvasGroup) {
        m_RootCanvasGroup->alpha = 0;
        m_RootCanvasGroup->blocksRaycasts = false;
        auto seq = eng::Tweens::NewSequence();
        seq.SetTarget(this);
        seq.AppendInterval(0.15f);
        seq.Append(eng::Tweens::Fade(m_RootCanvasGroup.Get(), 1.f, 0.3f));
        seq.OnComplete([self] {
            if (!self) return;
            if (self->m_CanvasGroup) self->m_CanvasGroup->interactable = true;
            if (self->m_RootCanvasGroup) self->m_RootCanvasGroup->blocksRaycasts = true;
        });
    }
    DelayManager::DelayCallBack(
        0.f,
        [self, pageNumber] {
            if (self && self->m_SimpleScrollSnap) self->m_SimpleScrollSnap->GoToPage(pageNumber, false);
        },
        self);
}

void AlbumIntroductionPanel::ShowButton(eng::Vector2 /*pos*/) {
    if (!m_ScrollRect) return;
    const float x = m_ScrollRect->HorizontalNormalizedPosition();
    // Both arrows show between the limits: at 0 only the right one, at 0.5 both, at 1 only the
    // left one.
    if (m_LeftButton) m_LeftButton->GetGameObject()->SetActive(x > 0.2f);
    if (m_RightButton) m_RightButton->GetGameObject()->SetActive(x < 0.8f);
}

void AlbumIntroductionPanel::ClosePanel() {
    if (!isActivating) return;
    eng::Ref<AlbumIntroductionPanel> self(this);
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(this);
    if (m_RootCanvasGroup) {
        m_RootCanvasGroup->blocksRaycasts = false;
        seq.Append(eng::Tweens::Fade(m_RootCanvasGroup.Get(), 0.f, 0.3f));
    }
    // Starts at 0.2 s while the content is still fading, so the two overlap by 0.1 s and the whole
    // close takes 0.5 s.
    if (m_Background) seq.Insert(0.2f, eng::Tweens::Fade(m_Background.Get(), 0.f, 0.3f));
    seq.OnComplete([self] {
        if (!self) return;
        if (self->m_CanvasGroup) self->m_CanvasGroup->blocksRaycasts = false;
        self->AlbumIntroduction_PANEL_ACTIVE(false, 0);
    });
}

eng::Routine AlbumIntroductionPanel::GoToPanel(int pageNumber) {
    co_await eng::NextFrame{};
    if (m_SimpleScrollSnap) m_SimpleScrollSnap->GoToPage(pageNumber, false);
}

float AlbumIntroductionPanel::AdaptionScale(float heightOverWidth) {
    // Linear and not clamped: 16:10 gives 0.625, so 62.5 / 187.5 is a third and the scale is 0.7 +
    // 0.3 * 2/3 = 0.9.
    return 0.7f + 0.3f * (1.f - (1000.f * heightOverWidth - 562.5f) / 187.5f);
}

void AlbumIntroductionPanel::ScreenAdaption() {
    const int width = eng::Screen::Width();
    if (!m_ScrollView || width <= 0) return;
    const float s = AdaptionScale(static_cast<float>(eng::Screen::Height()) / static_cast<float>(width));
    auto* t = m_ScrollView->GetTransform();
    t->SetLocalScale({s, s, t->LocalScale().z});
}

}  // namespace game
