/*
 * Draws one pack from the configuration stored by Init and the album controller's current state.
 * Init has to come before UpdateStamp, which looks up progress and new marks by the stored pack
 * name. ShowComplete instead draws a full pack from the configuration alone, and ShowCollect
 * animates the change from a count to the completed word.
 */
#include "game/collections/StampThumbnail.h"

#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

namespace {
std::string Localized(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }
}  // namespace

void StampThumbnail::Awake() {
    if (!m_StampThumbnailButton) m_StampThumbnailButton = GetComponent<eng::Button>();
}

void StampThumbnail::Start() {
    if (m_StampThumbnailButton && !m_Bound) {
        m_Bound = true;
        m_StampThumbnailButton->onClick.Add(eng::Ref<StampThumbnail>(this), &StampThumbnail::StampThumbnailOnClick);
    }
}

void StampThumbnail::Init(const StampPackConfig& stampConfig) {
    // Stored before the picture is checked, so the name and card count work even on a view without
    // an image.
    m_StampConfig = stampConfig;
    if (!m_Thumbnail) return;
    auto* ctrl = AlbumCtrl::Instance();
    // Without a controller or a loaded atlas the image gets an empty sprite, so a reused view does
    // not keep the previous pack's picture.
    auto atlas = ctrl ? ctrl->AlbumAtlas() : eng::Ref<eng::SpriteAtlas>();
    m_Thumbnail->sprite = atlas ? atlas->GetSprite(stampConfig.thumbnail) : eng::SpritePtr();
}

void StampThumbnail::UpdateStamp() {
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    UpdateProgress(ctrl->GetStampPackProgress(m_StampConfig.stampName));
    UpdateText();
    // The badge needs both the view's permission and an unseen card in the pack.
    UpdateStatus(m_ShowNewSignStatus && ctrl->HasStampCardNewCollected(m_StampConfig.stampName));
}

void StampThumbnail::UpdateProgress(int current) {
    const int count = CardCount();
    // With 9 cards, 4 held gives "4/9" and 9 held gives the completed word.
    if (m_Progress)
        m_Progress->text = current == count ? Localized("完成")
                                            : std::to_string(current) + "/" + std::to_string(count);
    // For 4 of 9 the fill is about 0.44; a pack without cards gives 0 and avoids the division.
    if (m_ProgressBar)
        m_ProgressBar->SetFillAmount(count > 0 ? static_cast<float>(current) / static_cast<float>(count) : 0.f);
}

void StampThumbnail::UpdateText() {
    if (m_StampName) m_StampName->text = Localized(m_StampConfig.stampName);
}

void StampThumbnail::UpdateStatus(bool status) {
    if (m_NewSign) m_NewSign->SetActive(status);
}

void StampThumbnail::StampThumbnailOnClick() {
    if (!OnStampThumbnailClick.HasListeners()) return;
    // The arguments are a temporary that lives only for this call, so a listener that needs the
    // name later must copy it.
    OnStampThumbnailClick.Invoke(this, StampThumbnailClickEventArgs{m_StampConfig.stampName});
}

void StampThumbnail::ShowComplete(const StampPackConfig& config) {
    m_StampConfig = config;
    if (m_StampThumbnailButton) m_StampThumbnailButton->interactable = false;
    UpdateStatus(false);
    if (m_ProgressBar) m_ProgressBar->SetFillAmount(1.f);
    Init(config);
    // Counted after the configuration is stored, because CardCount reads it. The numbers are
    // written out here even though the pack is full, which leaves ShowCollect a count to replace.
    const int count = CardCount();
    if (m_Progress) m_Progress->text = std::to_string(count) + "/" + std::to_string(count);
    UpdateText();
}

void StampThumbnail::ShowCollect() {
    if (!m_Progress) return;
    // The callback holds a reference it can test, as the text may be gone by then. It runs between
    // the two fades, so the words change while transparent.
    eng::Ref<eng::Text> text = m_Progress;
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(this);
    seq.Append(eng::Tweens::Fade(m_Progress.Get(), 0.f, 0.5f));
    seq.AppendCallback([text] {
        if (text) text->text = Localized("完成");
    });
    seq.Append(eng::Tweens::Fade(m_Progress.Get(), 1.f, 0.5f));
}

}  // namespace game
