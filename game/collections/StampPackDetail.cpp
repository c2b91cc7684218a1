/*
 * Fills the pack pages and keeps the header in step with the page in view. Start gives each page a
 * pack name by its place in the album, so a page index also serves as a pack index.
 * UpdateScrollView opens a chosen pack, and later page changes come in through the scroller's
 * callback. Both paths draw the header from the pack's configuration and clear its new marks.
 */
#include "game/collections/StampPackDetail.h"

#include "game/collections/AlbumCtrl.h"
#include "game/core/localization/LocalizationManager.h"
#include "engine/text/Case.h"

namespace game {

namespace {
std::string Localized(const std::string& key) {
    auto* loc = LocalizationManager::GetInstance();
    return loc ? loc->GetValue(key) : key;
}
}  // namespace

void StampCardGroup::ReloadData() {
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    const auto records = ctrl->GetStampCardData(m_PackName);
    // Stops at the shorter of the two lists: with 8 records and 9 views, the ninth view keeps what
    // it showed before.
    for (int i = 0; i < records.Count() && i < static_cast<int>(m_StampCards.size()); ++i)
        if (auto& card = m_StampCards[static_cast<size_t>(i)]) card->Init(records[i]);
}

void StampCardGroup::UpdateStampGroup() {
    for (auto& card : m_StampCards)
        if (card) card->HideNewSign();
}

void StampPackDetail::Awake() {
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<eng::CanvasGroup>();
    if (!m_ScrollRect && m_SnapScroller) m_ScrollRect = m_SnapScroller->GetComponent<eng::ScrollRect>();
}

void StampPackDetail::Start() {
    if (m_CanvasGroup) m_CanvasGroup->alpha = 0;
    if (auto* ctrl = AlbumCtrl::Instance()) {
        const auto names = ctrl->GetAllStampName();
        for (int i = 0; i < names.Count() && i < static_cast<int>(m_StampCardGroups.size()); ++i)
            if (auto& group = m_StampCardGroups[static_cast<size_t>(i)]) group->Init(names[i]);
    }
    eng::Ref<StampPackDetail> self(this);
    // UpdateThumbnail is overloaded, so the cast is needed to select the version taking the two
    // page indices.
    if (m_SnapScroller)
        m_SnapScroller->onPageCentered.Add(self, static_cast<void (StampPackDetail::*)(int, int)>(&StampPackDetail::UpdateThumbnail));
    if (m_ScrollRect) m_ScrollRect->onValueChanged.Add(self, &StampPackDetail::ShowButton);
    // Set last, because UpdateScrollView waits for it before it relies on the page names and the
    // callbacks.
    m_Started = true;
}

// The name is taken by value because the routine can resume frames later, when the caller's string
// may be gone.
eng::Routine StampPackDetail::UpdateScrollView(std::string packName) {
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) co_return;
    if (const auto* config = ctrl->GetStampPackConfigByPackName(packName)) UpdateThumbnail(*config);
    ShowButton({});
    while (!m_Started) co_await eng::NextFrame{};
    // Fetched again, since the controller may have gone away during the frames spent waiting.
    ctrl = AlbumCtrl::Instance();
    if (!ctrl) co_return;
    // The pages are filled before the jump: reaching the page clears the
    // pack's marks, while its badges stay until the page is left.
    for (auto& group : m_StampCardGroups)
        if (group) group->ReloadData();
    if (m_SnapScroller) m_SnapScroller->GoToPage(ctrl->GetStampPackIndex(packName), false);
    // Cleared here directly, so the result does not depend on the jump raising the page callback.
    ctrl->RemoveStampPackNewCollected(packName);
    ShowButton({});
}

void StampPackDetail::UpdateThumbnail(int targetIndex, int preIndex) {
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    if (const auto* config = ctrl->GetStampPackConfigByIndex(targetIndex)) {
        // The header is drawn before the marks are removed, so its new badge still reflects them.
        UpdateThumbnail(*config);
        ctrl->RemoveStampPackNewCollected(config->stampName);
    }
    // Nothing is hidden when the page did not change or when the previous index names no page,
    // such as -1.
    if (preIndex != targetIndex && preIndex >= 0 && preIndex < static_cast<int>(m_StampCardGroups.size()))
        if (auto& group = m_StampCardGroups[static_cast<size_t>(preIndex)]) group->UpdateStampGroup();
}

void StampPackDetail::UpdateThumbnail(const StampPackConfig& stampPackConfig) {
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    if (m_StampThumbnail) {
        m_StampThumbnail->Init(stampPackConfig);
        m_StampThumbnail->UpdateStamp();
    }
    std::string text;
    // The text has two meanings: with a true result it is shown as it stands, otherwise it is a
    // key to be localized. The title appears only in the first case.
    const bool unpaid = ctrl->TryGetPackCoinRewardAmount(stampPackConfig.stampName, text);
    if (m_Title) {
        m_Title->GetGameObject()->SetActive(unpaid);
        if (unpaid) m_Title->text = eng::text::ToUpperInvariant(Localized("卡套页标题"));
    }
    if (m_DetailCoinLabel) m_DetailCoinLabel->text = unpaid ? text : Localized(text);
}

void StampPackDetail::ShowButton(eng::Vector2 /*pos*/) {
    // Does nothing before Start has run, which is why UpdateScrollView calls it again after its
    // wait.
    if (!m_Started || !m_ScrollRect) return;
    const float x = m_ScrollRect->HorizontalNormalizedPosition();
    // The position runs from 0 to 1: at 0 only the right button shows, at 0.5 both do, at 1 only
    // the left.
    if (m_LeftButton) m_LeftButton->GetGameObject()->SetActive(x > 0.125f);
    if (m_RightButton) m_RightButton->GetGameObject()->SetActive(x < 0.875f);
}

}  // namespace game
