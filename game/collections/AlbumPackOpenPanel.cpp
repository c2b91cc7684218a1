/*
 * Runs the opening of stamp packs: the packs are laid out, one is tapped, its cards fly out to
 * their places, and then new cards go to the album button while duplicates turn into stars.
 * ShowPacks resets and presents the packs, OnStampPackClick hands the chosen one to CollectCards,
 * and that builds the whole animation as one timeline in m_MainSeq. FinishOpening returns to
 * ShowPacks while packs remain; otherwise it queues the completion panel if one is due and hides
 * this one. A background tap can speed up the running timeline once per opened pack.
 */
#include "game/collections/AlbumPackOpenPanel.h"

#include "engine/app/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumPackCompletePanel.h"
#include "game/collections/StampCard.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

constexpr float kPackSqueeze = 2.5f;   // the pack's squeeze and opening before the first card leaves
constexpr float kCardSpacing = 0.5f;   // between two cards leaving the pack
constexpr float kCollectSpacing = 0.3f;  // between two new cards flying to the album button

eng::Vector3 AlbumButtonPosition() {
    auto ui = MyUIManager::GetInstance();
    auto hub = ui ? ui->mainPanel : eng::Ref<MainPanel>();
    if (hub && hub->albumRect) return hub->albumRect->GetTransform()->Position();
    // Without a main panel or its album button the cards fly to a default position.
    return {};
}

void SetAlpha(eng::Graphic* g, float a) {
    if (g) g->color.a = a;
}

}  // namespace

void AlbumPackOpenPanel::Awake() { Created(); }

void AlbumPackOpenPanel::Created() {
    // With no packs assigned yet it returns without setting the flag, so a later call can still do
    // the setup.
    if (m_Created || m_StampPacks.empty()) return;
    m_Created = true;
    if (!albumPackOpenPanel) albumPackOpenPanel = GetComponent<eng::PanelAnimation>();
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<eng::CanvasGroup>();
    m_StampPackLocalPoints.clear();
    // Resting positions are read before any animation moves the packs. A missing pack still gets
    // an entry, so the index keeps matching m_StampPacks.
    for (auto& pack : m_StampPacks) m_StampPackLocalPoints.push_back(pack ? pack->GetTransform()->LocalPosition() : eng::Vector3{});
    if (m_Title) m_TitleOriginY = m_Title->GetTransform()->LocalPosition().y;
    if (m_ClickTips) m_ClickPackTipsOriginY = m_ClickTips->GetTransform()->LocalPosition().y;
    if (m_SkipTips) m_SkipTipsOriginY = m_SkipTips->GetTransform()->LocalPosition().y;
    if (m_TopOutsidePoint) m_TopOutsidePos = m_TopOutsidePoint->LocalPosition();
    if (m_BottomOutsidePoint) m_BottomOutsidePos = m_BottomOutsidePoint->LocalPosition();
    eng::Ref<AlbumPackOpenPanel> self(this);
    for (auto& pack : m_StampPacks)
        if (pack) pack->OnStampPackClick.Add(self, &AlbumPackOpenPanel::OnStampPackClick);
    if (m_BackgroundButton) m_BackgroundButton->onClick.Add(self, &AlbumPackOpenPanel::BackgroundClick);
    if (AlbumCtrl::NeedScreenAdaptation()) ScreenAdaption();
}

void AlbumPackOpenPanel::OnDestroy() {
    // Killing the timeline also drops its pending callbacks, which would otherwise still be due
    // after the panel is gone.
    m_MainSeq.Kill();
    eng::Tweens::KillTarget(this);
}

void AlbumPackOpenPanel::AlbumPackOpen_PANEL_ACTIVE(bool active) {
    Created();
    // One close per opening: a second hide would advance the queue twice.
    if (!active && !isActivating) return;
    setPanelActive(albumPackOpenPanel, active, PanelID, false);
    if (m_CanvasGroup) {
        m_CanvasGroup->interactable = active;
        m_CanvasGroup->blocksRaycasts = active;
    }
    isActivating = active;
    if (!active) {
        EventQueue::Dequeue();
        return;
    }
    SetAlpha(m_SkipTips.Get(), 0);
    ShowPacks();
}

void AlbumPackOpenPanel::ShowPacks() {
    auto* ctrl = AlbumCtrl::Instance();
    // No skipping while packs are only on display; the tap on a pack turns it on.
    m_SkipEnable = false;
    if (m_Background) m_Background->color = {0, 0, 0, 0};
    if (m_PacksCanvasGroup) {
        m_PacksCanvasGroup->alpha = 0;
        m_PacksCanvasGroup->blocksRaycasts = true;
    }
    for (auto* text : {m_Title.Get(), m_ClickTips.Get()}) {
        if (!text) continue;
        SetAlpha(text, 0);
    }
    if (m_Title) m_Title->GetTransform()->SetLocalPosition(m_TopOutsidePos);
    if (m_ClickTips) m_ClickTips->GetTransform()->SetLocalPosition(m_BottomOutsidePos);
    for (size_t i = 0; i < m_StampPacks.size(); ++i) {
        auto& pack = m_StampPacks[i];
        if (!pack) continue;
        auto* t = pack->GetTransform();
        // The previous round moved, turned and scaled the opened pack, so each pack is put back to
        // its resting state before it is shown again.
        if (i < m_StampPackLocalPoints.size()) t->SetLocalPosition(m_StampPackLocalPoints[i]);
        t->SetLocalEulerAngles({0, 0, 0});
        t->SetLocalScale({1, 1, 1});
        const int grade = static_cast<int>(i) + 1;
        pack->Init(grade, ctrl ? ctrl->GetPacksCount(grade) : 0);
    }
    // Taps are blocked until the layout has faded in, so a pack cannot be opened halfway through
    // its entrance.
    if (m_CanvasGroup) m_CanvasGroup->blocksRaycasts = false;
    eng::Ref<AlbumPackOpenPanel> self(this);
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(this);
    // Gives the joined tweens a common start and a length of 0.3 s even when the title or tips are
    // missing. The packs start at 0.1 s and end at 0.4 s, which is when input returns.
    seq.Append(eng::Tweens::Timer(0.3f));
    if (m_Title) {
        seq.Join(eng::Tweens::LocalMoveY(m_Title->GetTransform(), m_TitleOriginY, 0.3f));
        seq.Join(eng::Tweens::Color(m_Title.Get(), eng::Color::White(), 0.3f));
    }
    if (m_ClickTips) {
        seq.Join(eng::Tweens::LocalMoveY(m_ClickTips->GetTransform(), m_ClickPackTipsOriginY, 0.3f));
        seq.Join(eng::Tweens::Color(m_ClickTips.Get(), eng::Color::White(), 0.3f));
    }
    if (m_Background) seq.Join(eng::Tweens::Fade(m_Background.Get(), 0.8f, 0.3f));
    if (m_PacksCanvasGroup) seq.Insert(0.1f, eng::Tweens::Fade(m_PacksCanvasGroup.Get(), 1.f, 0.3f));
    seq.OnComplete([self] {
        if (!self) return;
        if (self->m_CanvasGroup) self->m_CanvasGroup->blocksRaycasts = true;
        for (auto& pack : self->m_StampPacks)
            if (pack) pack->Float();
    });
}

void AlbumPackOpenPanel::OnStampPackClick(int level) {
    // The level is one more than the index. The check also covers an empty slot, because the pack
    // is dereferenced at the end.
    if (level < 1 || level > static_cast<int>(m_StampPacks.size()) || !m_StampPacks[static_cast<size_t>(level - 1)])
        return;
    m_SkipEnable = true;
    // Only one pack can be opened at a time; ShowPacks switches the taps back on for the next
    // round.
    if (m_PacksCanvasGroup) m_PacksCanvasGroup->blocksRaycasts = false;
    if (m_Title) {
        eng::Tweens::LocalMoveY(m_Title->GetTransform(), m_TopOutsidePos.y, 0.3f).SetTarget(this);
        eng::Tweens::Fade(m_Title.Get(), 0.f, 0.3f).SetTarget(this);
    }
    if (m_ClickTips) {
        eng::Tweens::LocalMoveY(m_ClickTips->GetTransform(), m_BottomOutsidePos.y, 0.3f).SetTarget(this);
        eng::Tweens::Fade(m_ClickTips.Get(), 0.f, 0.3f).SetTarget(this);
    }
    if (m_SkipTips) {
        m_SkipTips->GetTransform()->SetLocalPosition(m_BottomOutsidePos);
        eng::Tweens::LocalMoveY(m_SkipTips->GetTransform(), m_SkipTipsOriginY, 0.3f).SetTarget(this);
        eng::Tweens::Color(m_SkipTips.Get(), eng::Color::White(), 0.3f).SetTarget(this);
    }
    for (size_t i = 0; i < m_StampPacks.size(); ++i)
        if (m_StampPacks[i] && static_cast<int>(i) + 1 != level) m_StampPacks[i]->PauseIdleAnim();
    CollectCards(*m_StampPacks[static_cast<size_t>(level - 1)]);
}

std::vector<eng::Vector3> AlbumPackOpenPanel::CardPlaces(int count) const {
    std::vector<eng::Vector3> points;
    for (auto& p : m_StampCardPoints) points.push_back(p ? p->Position() : eng::Vector3{});
    // Pads to six entries so that the fixed indices below are valid even with fewer points
    // assigned.
    points.resize(6);
    auto mid = [&](int a, int b) { return (points[static_cast<size_t>(a)] + points[static_cast<size_t>(b)]) * 0.5f; };
    std::vector<eng::Vector3> places;
    for (int i = 0; i < count && i < 6; ++i) {
        eng::Vector3 at = points[static_cast<size_t>(i)];
        // Places 0 to 2 stay fixed and the rest are centred among points 3 to 5. If those lie at x
        // = -2, 0 and 2, five cards put the last two at -1 and 1, and four cards put the last one
        // at 0.
        if (count == 5 && i == 3) at = mid(3, 4);
        if (count == 5 && i == 4) at = mid(4, 5);
        if (count == 4 && i == 3) at = points[4];
        places.push_back(at);
    }
    return places;
}

void AlbumPackOpenPanel::CollectCards(StampPack& stampPack) {
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    m_MainSeq.Kill();
    auto views = ctrl->GeneratePackCards(stampPack.PackLevel);
    stampPack.PauseIdleAnim();
    eng::Ref<AlbumPackOpenPanel> self(this);
    eng::Ref<StampPack> pack(&stampPack);
    auto* packT = stampPack.GetTransform();

    m_MainSeq = eng::Tweens::NewSequence();
    // A reference, not a copy: BackgroundClick acts on the same sequence through the member.
    auto& seq = m_MainSeq;
    seq.SetTarget(this);
    // The pack squeezes, grows and settles on the opened point.
    seq.Append(eng::Tweens::Scale(packT, 0.8f, 0.25f));
    seq.Append(eng::Tweens::Scale(packT, 1.f, 0.25f));
    seq.AppendInterval(0.1f);
    // Reached at 0.6 s. The references are tested because the objects may be gone by the time a
    // callback runs.
    seq.AppendCallback([self, pack] {
        if (!self || !pack) return;
        for (auto& other : self->m_StampPacks)
            if (other && other != pack) other->Hide();
        pack->HidePackAmount();
    });
    seq.Append(eng::Tweens::Scale(packT, 1.2f, 0.3f));
    seq.AppendInterval(0.8f);
    seq.Append(eng::Tweens::Scale(packT, 1.f, 0.4f));
    if (m_StampPackOpenedPoint) {
        // Joined to the last scaling and just as long, so the timeline has the same length with or
        // without an opened point.
        seq.Join(eng::Tweens::Move(packT, m_StampPackOpenedPoint->Position(), 0.4f));
        seq.Join(eng::Tweens::LocalRotate(packT, m_StampPackOpenedPoint->LocalEulerAngles(), 0.4f));
    }
    seq.AppendCallback([pack] {
        if (pack) pack->ShowCardRemain();
    });
    seq.AppendInterval(0.4f);

    // The cards leave one by one, the last drawn to place 0.
    const int count = static_cast<int>(views.Count());
    const eng::Vector3 opened = m_StampPackOpenedPoint ? m_StampPackOpenedPoint->Position() : packT->Position();
    std::vector<eng::Ref<StampCard>> placed;
    const auto places = CardPlaces(count);
    for (int i = 0; i < count; ++i) {
        // Taken from the back: with four cards, place 0 gets views[3] and place 3 gets views[0].
        auto view = views[count - 1 - i];
        auto card = view ? view->GetComponent<StampCard>() : eng::Ref<StampCard>();
        // Missing cards are stored as well, so the later loops over placed have to test each
        // entry.
        placed.push_back(card);
        if (!view) continue;
        auto* t = view->GetTransform();
        if (m_StampCardRoot) t->SetParent(m_StampCardRoot.Get(), false);
        // Taps on a flying card reach the background, which speeds the opening up.
        if (auto group = view->GetComponent<eng::CanvasGroup>()) group->blocksRaycasts = false;
        // Starts at zero scale on the opened point, so the card is invisible until its own
        // animation begins.
        t->SetLocalScale({0, 0, 0});
        t->SetPosition(opened);
        // Card i leaves at 2.5 + 0.5 * i seconds, so the third one (i = 2) starts at 3.5 s.
        const float at = kPackSqueeze + static_cast<float>(i) * kCardSpacing;
        seq.InsertCallback(at, [pack] {
            if (pack) pack->PopCard();
        });
        // CardPlaces gives six places at most, so a further card gets no flight.
        if (card && i < static_cast<int>(places.size())) ctrl->CardPlaceAnim(seq, at, *card, places[static_cast<size_t>(i)]);
    }

    // The pack goes, the skip prompt hides by itself, the background clears.
    const float placedEnd = seq.Duration();
    seq.InsertCallback(std::max(0.f, placedEnd - 0.2f), [pack] {
        if (pack) pack->HidePack();
    });
    seq.AppendInterval(1.8f);
    seq.AppendCallback([self] {
        if (self) self->AutoHideSkipTips();
    });
    if (m_Background) seq.Append(eng::Tweens::Fade(m_Background.Get(), 0.f, 0.5f));
    seq.AppendInterval(0.1f);

    // New cards fly into the album button; duplicates fade as their stars fly there.
    const float collect = seq.Duration();
    const eng::Vector3 album = AlbumButtonPosition();
    seq.InsertCallback(collect, [placed] {
        for (auto& card : placed) {
            if (!card || card->IsNewlyCollected()) continue;
            // The stars are fetched before the card is told to hide and destroy itself, because
            // the star animation still needs them.
            auto stars = card->GetActiveStars();
            card->HideAndDestroy();
            ObjAnimCtrl::GetInstance()->CollectStampCardStar(stars);
        }
    });
    int k = 0;
    for (auto& card : placed) {
        if (!card || !card->IsNewlyCollected()) continue;
        // Counts only new cards, so duplicates leave no gaps. With three new cards the flights
        // start 0.3, 0.6 and 0.9 s after collect, and the last one ends at 1.5 s.
        ++k;
        auto* t = card->GetTransform();
        eng::Ref<eng::GameObject> go(card->GetGameObject());
        const float at = collect + static_cast<float>(k) * kCollectSpacing;
        seq.Insert(at, eng::Tweens::Move(t, album, 0.6f).SetEase(eng::Ease::InBack));
        seq.Insert(at, eng::Tweens::Scale(t, 0.f, 0.6f).SetEase(eng::Ease::InBack));
        // Falls on the end of the 0.6 s flight, when the card has shrunk to nothing.
        seq.InsertCallback(at + 0.6f, [go] {
            if (go) eng::Destroy(go);
        });
    }
    seq.OnComplete([self] {
        if (self) self->FinishOpening();
    });
}

void AlbumPackOpenPanel::FinishOpening() {
    SetAlpha(m_SkipTips.Get(), 0);
    auto* ctrl = AlbumCtrl::Instance();
    // More packs mean another round inside the same opening; the panel is not hidden, so the queue
    // does not advance yet.
    if (ctrl && ctrl->GetAllPacksCount() > 0) {
        ShowPacks();
        return;
    }
    if (ctrl && ctrl->IsShowPackCompletePanel())
        EventQueue::AddFirst([] {
            auto panel = MyUIManager::GetInstance()->GetPanel<AlbumPackCompletePanel>();
            // Without the panel nothing would close later and advance the queue, so the entry does
            // it itself.
            if (!panel) return EventQueue::Dequeue();
            panel->AlbumPackComplete_PANEL_ACTIVE(true, false);
        });
    AlbumPackOpen_PANEL_ACTIVE(false);
}

void AlbumPackOpenPanel::BackgroundClick() {
    if (!m_SkipEnable || !m_MainSeq.IsPlaying()) return;
    // Cleared so that further taps do nothing and AutoHideSkipTips does not hide the prompt a
    // second time.
    m_SkipEnable = false;
    // Three times the speed shortens what is left but keeps every step and callback: 6 s remaining
    // take 2 s.
    m_MainSeq.SetTimeScale(3.f);
    HideSkipTips();
}

void AlbumPackOpenPanel::HideSkipTips() {
    if (!m_SkipTips) return;
    // These tweens stand outside m_MainSeq, so its higher speed does not affect them.
    eng::Tweens::LocalMove(m_SkipTips->GetTransform(), m_BottomOutsidePos, 0.3f).SetTarget(this);
    eng::Tweens::Fade(m_SkipTips.Get(), 0.f, 0.3f).SetTarget(this);
}

void AlbumPackOpenPanel::AutoHideSkipTips() {
    if (m_SkipEnable) HideSkipTips();
}

float AlbumPackOpenPanel::AdaptionScale(float heightOverWidth) {
    // Linear, with 1 at a ratio of 0.5625 (16:9) and 0.85 at 0.75 (4:3). For 16:10, 0.625 gives
    // 0.85 + 0.15 * 2/3 = 0.95.
    return 0.85f + 0.15f * (1.f - (1000.f * heightOverWidth - 562.5f) / 187.5f);
}

void AlbumPackOpenPanel::ScreenAdaption() {
    const int width = eng::Screen::Width();
    // The width is the divisor below, so a zero width has to leave here.
    if (!m_ViewRoot || width <= 0) return;
    const float s = AdaptionScale(static_cast<float>(eng::Screen::Height()) / static_cast<float>(width));
    const auto scale = m_ViewRoot->LocalScale();
    m_ViewRoot->SetLocalScale({s, s, scale.z});
}

}  // namespace game
