/*
 * Pays out and displays the coins for completed packs, then those for the whole album if they are
 * due. Showing the panel lists and pays the packs at once, and ShowContent fades the rows in
 * before the collect button works. Collect plays the coin animation and fades the rows out, then
 * either rebuilds the view for the album reward or closes. Closing ends in the hide path, which
 * advances the event queue. All timed steps share m_Seq, so starting one kills the one before it.
 */
#include "game/collections/AlbumPackCompletePanel.h"

#include <algorithm>
#include <string>

#include "engine/app/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
std::string Localized(const std::string& key) {
    auto* loc = LocalizationManager::GetInstance();
    // Without a localization manager the key itself is shown.
    return loc ? loc->GetValue(key) : key;
}
}  // namespace

void AlbumPackCompletePanel::Awake() {
    if (!albumPackCompletePanel) albumPackCompletePanel = GetComponent<eng::PanelAnimation>();
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<eng::CanvasGroup>();
    if (m_CollectButton) m_CollectButton->onClick.Add(eng::Ref<AlbumPackCompletePanel>(this), &AlbumPackCompletePanel::Collect);
    // The template is a child of the same root as the rows, so it must stay inactive or it would
    // appear as an extra row.
    if (m_StampThumbnailTemplate) m_StampThumbnailTemplate->GetGameObject()->SetActive(false);
}

void AlbumPackCompletePanel::OnDestroy() {
    m_Seq.Kill();
    eng::Tweens::KillTarget(this);
}

void AlbumPackCompletePanel::AlbumPackComplete_PANEL_ACTIVE(bool active, bool startup) {
    // One close per opening: a second hide would advance the queue twice.
    if (!active && !isActivating) return;
    setPanelActive(albumPackCompletePanel, active, PanelID, false);
    if (startup)
        if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(active);
    isActivating = active;
    // Kept so that Close can hide with the same value and release the mask exactly when this panel
    // had raised it.
    m_Startup = startup;
    if (m_CanvasGroup) m_CanvasGroup->blocksRaycasts = active;
    if (!active) {
        // The queue waits on this panel, so the hide is what lets the next popup run.
        EventQueue::Dequeue();
        return;
    }
    if (m_CanvasGroup) m_CanvasGroup->interactable = true;
    if (m_Background) {
        m_Background->color.a = 0;
        eng::Tweens::Fade(m_Background.Get(), 0.85f, 0.5f).SetTarget(this);
    }
    ShowCollectPackReward();
}

void AlbumPackCompletePanel::ShowContent(float delay) {
    if (m_CollectButton) m_CollectButton->interactable = false;
    if (!m_ViewRootCanvasGroup) {
        // With no content group there is no fade whose end could enable the button, so it is
        // enabled right here; otherwise the panel could not be left.
        if (m_CollectButton) m_CollectButton->interactable = true;
        return;
    }
    m_ViewRootCanvasGroup->alpha = 0;
    eng::Ref<AlbumPackCompletePanel> self(this);
    m_Seq.Kill();
    m_Seq = eng::Tweens::NewSequence();
    m_Seq.SetTarget(this);
    m_Seq.AppendInterval(delay);
    m_Seq.Append(eng::Tweens::Fade(m_ViewRootCanvasGroup.Get(), 1.f, 0.5f));
    m_Seq.OnComplete([self] {
        if (self && self->m_CollectButton) self->m_CollectButton->interactable = true;
    });
}

void AlbumPackCompletePanel::ShowCollectPackReward() {
    auto* ctrl = AlbumCtrl::Instance();
    // Without a controller the list is empty, so the loop that uses ctrl never runs and the sum
    // stays 0.
    const auto list = ctrl ? ctrl->GetStampPackCompletedList() : eng::List<StampPackConfig>{};
    AddStampThumbnails(list.Count());
    int sum = 0;
    // The marks and the coins land in one step, each saved at once, so a
    // drop after the screen shows neither pays again nor loses the coins.
    for (int i = 0; i < list.Count(); ++i) {
        auto& row = m_StampThumbnails[static_cast<size_t>(i)];
        row->GetGameObject()->SetActive(true);
        row->ShowComplete(list[i]);
        sum += list[i].coinReward;
        ctrl->CollectPackCoinReward(list[i].stampName);
    }
    if (m_ContentText) m_ContentText->text = Localized("你已完成");
    if (m_CoinAmountText) m_CoinAmountText->text = std::to_string(sum);
    m_CoinReward = sum;
    // One payment covers the whole list: packs worth 100 and 150 give a single AddMoney(250).
    if (auto* player = PlayerInfo::GetInstance(); player && sum > 0) player->AddMoney(sum);
    if (m_CoinTransform) m_CoinTransform->SetLocalPosition({});
    ShowContent(0.3f);
    // Comes after the rows were added, because the scale depends on how many children the root
    // has.
    ScreenAdaption();
}

void AlbumPackCompletePanel::ShowCollectAlbumReward() {
    auto* ctrl = AlbumCtrl::Instance();
    const auto packs = ctrl ? ctrl->GetAllStampPackConfigs() : eng::List<StampPackConfig>{};
    AddStampThumbnails(packs.Count());
    for (int i = 0; i < packs.Count(); ++i) {
        auto& row = m_StampThumbnails[static_cast<size_t>(i)];
        row->GetGameObject()->SetActive(true);
        row->ShowComplete(packs[i]);
    }
    // The album view lists every pack, so it uses a fixed half scale and not RowScale.
    if (m_StampThumbnailRoot) m_StampThumbnailRoot->SetLocalScale({0.5f, 0.5f, 1});
    m_CoinReward = ctrl ? ctrl->GetAlbumCoinRewardAmount() : 0;
    if (m_ContentText) m_ContentText->text = Localized("你已全部完成");
    if (m_CoinAmountText) m_CoinAmountText->text = std::to_string(m_CoinReward);
    if (auto* player = PlayerInfo::GetInstance(); player && m_CoinReward > 0) player->AddMoney(m_CoinReward);
    if (m_CoinTransform) m_CoinTransform->SetLocalPosition({});
    // Marked before the content shows, so the mark is in place when the next Collect asks
    // NeedsCollectAlbumCoinReward.
    if (ctrl) ctrl->CollectAlbumCoinReward();
    ShowContent(0.2f);
}

void AlbumPackCompletePanel::Collect() {
    if (m_CollectButton) {
        // The button goes dead on the first tap, so a second one during the fade cannot restart
        // the sequence or repeat the coin animation.
        if (!m_CollectButton->interactable) return;
        m_CollectButton->interactable = false;
    }
    for (auto& row : m_StampThumbnails)
        if (row && row->GetGameObject()->ActiveSelf()) row->ShowCollect();
    // Display only: the coins were paid when the screen appeared.
    if (auto* anim = ObjAnimCtrl::GetInstance(); anim && m_CoinTransform) anim->AddCoinAnim(m_CoinTransform.Get(), m_CoinReward);
    eng::Ref<AlbumPackCompletePanel> self(this);
    m_Seq.Kill();
    m_Seq = eng::Tweens::NewSequence();
    m_Seq.SetTarget(this);
    m_Seq.AppendInterval(0.5f);
    if (m_ViewRootCanvasGroup) m_Seq.Append(eng::Tweens::Fade(m_ViewRootCanvasGroup.Get(), 0.f, 0.8f));
    // Runs 1.3 s after the tap, 0.5 s of waiting and 0.8 s of fading. The old rows are cleared
    // first so that the album list starts from fresh ones.
    m_Seq.OnComplete([self] {
        if (!self) return;
        auto* ctrl = AlbumCtrl::Instance();
        if (ctrl && ctrl->NeedsCollectAlbumCoinReward()) {
            self->ClearStampThumbnails();
            self->ShowCollectAlbumReward();
        } else {
            self->Close();
        }
    });
}

void AlbumPackCompletePanel::AddStampThumbnails(int count) {
    if (!m_StampThumbnailTemplate || !m_StampThumbnailRoot) return;
    // Only the shortfall is created: with 2 rows present and 5 needed, 3 are added. Surplus rows
    // are left alone, and callers activate those they fill.
    while (static_cast<int>(m_StampThumbnails.size()) < count) {
        auto go = eng::Instantiate(m_StampThumbnailTemplate->GetGameObject(), m_StampThumbnailRoot.Get());
        m_StampThumbnails.push_back(go->GetComponent<StampThumbnail>());
    }
}

void AlbumPackCompletePanel::ClearStampThumbnails() {
    if (m_StampThumbnailRoot) {
        auto* templ = m_StampThumbnailTemplate ? m_StampThumbnailTemplate->GetTransform() : nullptr;
        // Walks backwards so that a child leaving the list cannot shift the ones still to be
        // visited. The template is spared, since later rows are cloned from it.
        for (int i = m_StampThumbnailRoot->ChildCount() - 1; i >= 0; --i) {
            auto* child = m_StampThumbnailRoot->GetChild(i);
            if (child != templ) eng::Destroy(child->GetGameObject());
        }
    }
    m_StampThumbnails.clear();
}

float AlbumPackCompletePanel::RowScale(int rows, float ratio) {
    if (rows < 4) return 1.f;
    const float t = ratio >= MinScreenRatio ? (std::min(ratio, MaxScreenRatio) - MinScreenRatio) / 0.444f : 0.f;
    // The full shrink depends on the screen: 0.65 at a ratio of 1.333, rising to 0.8 at 1.777 and
    // wider. Four and five rows take one and two thirds of it, so at 1.777 the scales are about
    // 0.93 for four rows, 0.87 for five and 0.8 from six on.
    const float a = MinScaleValue + (MaxScaleValue - MinScaleValue) * std::min(t, 1.f);
    if (rows < MaxChildCount) return 1.f + (a - 1.f) * static_cast<float>(rows - MinChildCount) / 3.f;
    return a;
}

void AlbumPackCompletePanel::ScreenAdaption() {
    const int height = eng::Screen::Height();
    if (!m_StampThumbnailRoot || height <= 0) return;
    // Rows still waiting for their destruction count as the parent's children.
    const int rows = m_StampThumbnailRoot->ChildCount() - 1;
    const float s = RowScale(rows, static_cast<float>(eng::Screen::Width()) / static_cast<float>(height));
    m_StampThumbnailRoot->SetLocalScale({s, s, 1});
}

void AlbumPackCompletePanel::Close() {
    eng::Ref<AlbumPackCompletePanel> self(this);
    m_Seq.Kill();
    m_Seq = eng::Tweens::NewSequence();
    m_Seq.SetTarget(this);
    if (m_Background) m_Seq.Append(eng::Tweens::Fade(m_Background.Get(), 0.f, 0.5f));
    // Rows are removed only once the background has faded, and before the hide, so the next
    // opening does not find them.
    m_Seq.OnComplete([self] {
        if (!self) return;
        self->ClearStampThumbnails();
        self->AlbumPackComplete_PANEL_ACTIVE(false, self->m_Startup);
    });
}

}  // namespace game
