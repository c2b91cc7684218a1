/*
 * Shows the album's catalogue and turns between it and the page of a single pack. Each activation
 * refreshes thumbnails, stars, reward and buttons from AlbumCtrl, while m_Page decides what the
 * close button does in ChangePage. On the first opening the activation raises a blocking mask that
 * InAnimComplete takes down, so the show animation has to report its end. The detail page is built
 * on demand and then reused.
 */
#include "game/collections/AlbumCatalogPanel.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/Templates.h"
#include "engine/text/Case.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumIntroductionPanel.h"
#include "game/collections/AlbumStarCenterPanel.h"
#include "game/collections/AlbumTemplates.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/PassPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/TopCanvas.h"

namespace game {

namespace {
std::string Localized(const std::string& key) {
    // Without a localization manager the key itself is shown.
    auto* loc = LocalizationManager::GetInstance();
    return loc ? loc->GetValue(key) : key;
}
}  // namespace

void AlbumCatalogPanel::Awake() { Created(); }

void AlbumCatalogPanel::Created() {
    // Awake and every activation come through here, so the panel is bound even if it is activated
    // before its Awake. A second binding would make one tap on the close button run ChangePage
    // twice.
    if (m_Bound) return;
    m_Bound = true;
    if (!albumCatalogPanel) albumCatalogPanel = GetComponent<eng::PanelAnimation>();
    eng::Ref<AlbumCatalogPanel> self(this);
    if (m_CloseBtn) m_CloseBtn->onClick.Add(self, &AlbumCatalogPanel::Close);
    if (m_StarCenterBtn) m_StarCenterBtn->onClick.Add(self, &AlbumCatalogPanel::OpenStarCenter);
    if (m_IntroductionBtn) m_IntroductionBtn->onClick.Add(self, &AlbumCatalogPanel::OpenIntroduction);
    if (m_GetPacksBtn) m_GetPacksBtn->onClick.Add(self, &AlbumCatalogPanel::GetPacksClick);
    if (albumCatalogPanel) albumCatalogPanel->onShowFinished.Add(self, &AlbumCatalogPanel::InAnimComplete);
}

void AlbumCatalogPanel::Start() {
    eng::Ref<AlbumCatalogPanel> self(this);
    if (auto* ctrl = AlbumCtrl::Instance()) ctrl->OnStarsChangedEnd.Add(self, &AlbumCatalogPanel::UpdateStars);
    for (auto& thumb : m_StampThumbnails)
        if (thumb) thumb->OnStampThumbnailClick.Add(self, &AlbumCatalogPanel::OnStampThumbnailClick);
    if (AlbumCtrl::NeedScreenAdaptation()) ScreenAdaption();
    WidthScreenAdaption();
}

// Stops a page turn in progress, whose sequence carries this panel as its target.
void AlbumCatalogPanel::OnDestroy() { eng::Tweens::KillTarget(this); }

void AlbumCatalogPanel::AlbumCatalog_PANEL_ACTIVE(bool active) {
    Created();
    isActivating = active;
    setPanelActive(albumCatalogPanel, active, PanelID, false);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(active);
    if (!active) return;
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    UpdateStampThumbnail();
    UpdateStars(ctrl->GetStarsCollected());
    std::string amount;
    // When this returns false, amount holds a localization key rather than a number, which is why
    // the label below translates it in that case.
    const bool unpaid = ctrl->TryGetAlbumCoinRewardAmount(amount);
    if (m_TitleText) {
        m_TitleText->GetGameObject()->SetActive(unpaid);
        if (unpaid) m_TitleText->text = eng::text::ToUpperInvariant(Localized("集邮簿标题"));
    }
    if (m_CatalogCoinLabel) m_CatalogCoinLabel->text = unpaid ? amount : Localized(amount);
    if (m_GetPacksBtn) {
        PassPanel* pass = PassPanel::Get();
        // A missing pass panel counts as having no pack to collect.
        const bool packs = ctrl->HasMapStampPack() || (pass && pass->HasStampPackNotCollected());
        m_GetPacksBtn->GetGameObject()->SetActive(packs);
    }
    // Remembered until the show animation ends, because the mask raised here has to be lowered
    // there.
    m_FirstOpening = ctrl->IsFirstTimeOpenAlbum();
    if (m_FirstOpening && TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
}

void AlbumCatalogPanel::InAnimComplete() {
    // The event fires at the end of later shows too; only the first opening has a mask to lower
    // and a help page to open.
    if (!m_FirstOpening) return;
    m_FirstOpening = false;
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
    if (auto* ctrl = AlbumCtrl::Instance()) ctrl->SetAlbumFirstTimeOpened();
    if (auto help = MyUIManager::GetInstance()->GetPanel<AlbumIntroductionPanel>()) help->AlbumIntroduction_PANEL_ACTIVE(true, 0);
}

void AlbumCatalogPanel::UpdateStampThumbnail() {
    InitStampThumbnail();
    for (auto& thumb : m_StampThumbnails)
        if (thumb) thumb->UpdateStamp();
}

void AlbumCatalogPanel::InitStampThumbnail() {
    // The flag is set only once AlbumCtrl exists, so a call made too early is simply tried again
    // at the next refresh.
    if (m_Initialized) return;
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    m_Initialized = true;
    for (size_t i = 0; i < m_StampThumbnails.size(); ++i) {
        // Thumbnails and packs are paired by position; a thumbnail without a pack at its index is
        // left as it is.
        const auto* config = ctrl->GetStampPackConfigByIndex(static_cast<int>(i));
        if (m_StampThumbnails[i] && config) m_StampThumbnails[i]->Init(*config);
    }
}

void AlbumCatalogPanel::UpdateStars(int starsCount) {
    auto* ctrl = AlbumCtrl::Instance();
    if (m_RedPoint) m_RedPoint->SetActive(ctrl && ctrl->IsShowStarCenterRedPoint());
    if (m_StarCollected) m_StarCollected->text = std::to_string(starsCount);
}

void AlbumCatalogPanel::OnStampThumbnailClick(StampThumbnail* /*sender*/, const StampThumbnailClickEventArgs& e) {
    // Each failure below returns without a detail page stored, so the next tap tries to build it
    // again. The templates have to be registered before the instantiation.
    if (!m_StampPackDetail) {
        auto* ctrl = AlbumCtrl::Instance();
        auto tpl = ctrl ? ctrl->LoadStampPackDetail() : eng::Ref<eng::TemplateAsset>();
        if (!tpl) return;
        AlbumTemplates::Register();
        auto* loader = LoadAssetBundle::GetInstance();
        auto go = eng::Templates::Instantiate(tpl->builder, m_RootTransform ? m_RootTransform.Get() : GetTransform(),
                                              loader && loader->albumAB ? loader->albumAB.Get() : nullptr);
        if (!go) return;
        m_StampPackDetail = go->GetComponent<StampPackDetail>();
        if (!m_StampPackDetail) return;
        m_StampPackDetailCG = go->GetComponent<eng::CanvasGroup>();
        // Stays hidden until the page turn switches it on.
        go->SetActive(false);
    }
    m_StampPackDetail->StartRoutine(m_StampPackDetail->UpdateScrollView(e.stampPackName));
    ChangePage(false);
}

// The argument counts only in the catalogue, where true closes the panel and false turns to the
// pack. On the pack page either value leads back.
void AlbumCatalogPanel::ChangePage(bool close) {
    // Locked until the turn completes, else a tap in mid-fade would start the opposite turn over
    // the running one.
    if (m_CloseBtn) m_CloseBtn->interactable = false;
    eng::Ref<AlbumCatalogPanel> self(this);
    auto sprite = [this](size_t i) {
        if (m_CloseImage && i < m_CloseButtonSprites.size()) m_CloseImage->sprite = m_CloseButtonSprites[i];
    };
    // The page left fades out in 0.3 s; the page reached fades in in 0.3 s
    // after 0.2 s, and the one left is hidden when it has.
    auto turn = [this, self](eng::CanvasGroup* from, eng::CanvasGroup* to, eng::GameObject* toObj) {
        auto seq = eng::Tweens::NewSequence();
        seq.SetTarget(this);
        if (from) {
            // The page being left stops taking taps at once, not when its fade ends; the one
            // reached has its raycasts switched on at completion.
            from->blocksRaycasts = false;
            seq.Insert(0.f, eng::Tweens::Fade(from, 0.f, 0.3f));
        }
        if (toObj) toObj->SetActive(true);
        if (to) {
            to->alpha = 0;
            seq.Insert(0.2f, eng::Tweens::Fade(to, 1.f, 0.3f));
        }
        // Held as references because the objects may be gone when the sequence completes; each one
        // is tested there.
        eng::Ref<eng::CanvasGroup> fromRef(from), toRef(to);
        seq.OnComplete([self, fromRef, toRef] {
            if (!self) return;
            if (fromRef) fromRef->GetGameObject()->SetActive(false);
            if (toRef) toRef->blocksRaycasts = true;
            if (self->m_CloseBtn) self->m_CloseBtn->interactable = true;
        });
    };
    if (m_Page == 1) {
        m_Page = 0;
        sprite(0);
        turn(m_StampPackDetailCG.Get(), m_AlbumCatalogCG.Get(), m_AlbumCatalogObj.Get());
        // Refreshed on the way back so the thumbnails show the state after the visit to the pack.
        UpdateStampThumbnail();
        return;
    }
    if (close) {
        // No turn runs on this path, so the lock set at the top has to be lifted here or the
        // button would stay dead at the next opening.
        if (m_CloseBtn) m_CloseBtn->interactable = true;
        AlbumCatalog_PANEL_ACTIVE(false);
        return;
    }
    m_Page = 1;
    sprite(1);
    turn(m_AlbumCatalogCG.Get(), m_StampPackDetailCG.Get(), m_StampPackDetail ? m_StampPackDetail->GetGameObject() : nullptr);
}

void AlbumCatalogPanel::OpenStarCenter() {
    // The lookup comes before closing, so the catalogue stays open when the star center cannot be
    // found.
    if (auto center = MyUIManager::GetInstance()->GetPanel<AlbumStarCenterPanel>()) {
        AlbumCatalog_PANEL_ACTIVE(false);
        center->AlbumStarCenter_PANEL_ACTIVE(true);
    }
}

void AlbumCatalogPanel::OpenIntroduction() {
    if (auto help = MyUIManager::GetInstance()->GetPanel<AlbumIntroductionPanel>()) help->AlbumIntroduction_PANEL_ACTIVE(true, 0);
}

void AlbumCatalogPanel::GetPacksClick() {
    AlbumCatalog_PANEL_ACTIVE(false);
    AlbumCtrl::StartGetStampPackTutorial(1);
}

void AlbumCatalogPanel::ScreenAdaption() {
    const int width = eng::Screen::Width();
    if (!m_RootTransform || width <= 0) return;
    const float ratio = static_cast<float>(eng::Screen::Height()) / static_cast<float>(width);
    // Maps height / width from 4:3 up to 16:9 onto 0..1, and so onto a scale from 0.75 to 1. A 3:2
    // screen gives 0.1667 / 0.4444 = 0.375 and a scale of about 0.84; ratios outside the range
    // take the nearer end.
    const float t = std::clamp((ratio - 4.f / 3.f) / (4.f / 9.f), 0.f, 1.f);
    const float s = 0.75f + 0.25f * t;
    m_RootTransform->SetLocalScale({s, s, m_RootTransform->LocalScale().z});
}

float AlbumCatalogPanel::WidthShift(float heightOverWidth) {
    if (heightOverWidth >= 0.5625f) return 0;
    // Falls evenly from 320 at a ratio of 0.4375 or less to 0 at 0.5625, so there is no jump at
    // the limit above. A ratio of 0.5 gives x = 0.5 and a shift of 160.
    const float x = (heightOverWidth - 0.4375f) * 8.f;
    return x < 0 ? 320.f : 320.f - 320.f * std::min(x, 1.f);
}

void AlbumCatalogPanel::WidthScreenAdaption() {
    const int width = eng::Screen::Width();
    if (!m_RootTransform || width <= 0) return;
    const float shift = WidthShift(static_cast<float>(eng::Screen::Height()) / static_cast<float>(width));
    if (shift == 0) return;
    // The shift is added to the current position, so a second run would move the content twice;
    // Start makes the one call.
    auto p = m_RootTransform->AnchoredPosition();
    m_RootTransform->SetAnchoredPosition({p.x + shift, p.y});
}

}  // namespace game
