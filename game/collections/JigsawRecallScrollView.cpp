/*
 * Lays the cards out along a horizontal axis and keeps two tables: where each card sits, and which
 * content x brings it to the middle of the view. Init has to fill them before a card can be shown
 * or reached. Scroll events and the easing in Update both end in UpdateCheck, which swaps cards in
 * and out and sets their scale. The press and drag handlers move nothing themselves: they choose
 * _index and switch Aniing, and Update does the rest.
 */
#include "game/collections/JigsawRecallScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/collections/JigsawRecall.h"

namespace game {

void JigsawRecallScrollView::VisitRefs(eng::RefVisitor& v) {
    v(itemPfb), v(m_ScrollRect), v(m_Content), v(m_View);
    for (auto& c : showCells) v(c);
}

void JigsawRecallScrollView::Awake() {
    if (m_ScrollRect && !listening) {
        listening = true;
        eng::Ref<JigsawRecallScrollView> self(this);
        // While Aniing is set the listener stays out, because Update moves the content and calls
        // UpdateCheck itself.
        m_ScrollRect->onValueChanged.Add([self](eng::Vector2) {
            if (self && self->m_ScrollRect && !self->Aniing) self->UpdateCheck(self->m_ScrollRect->HorizontalNormalizedPosition());
        });
    }
}

float JigsawRecallScrollView::ViewWidth() const { return m_View ? m_View->SizeDelta().x : 0.f; }

float JigsawRecallScrollView::ContentX() const { return m_Content ? m_Content->AnchoredPosition().x : 0.f; }

void JigsawRecallScrollView::SetContentX(float x) {
    if (m_Content) m_Content->SetAnchoredPosition({x, m_Content->AnchoredPosition().y});
}

void JigsawRecallScrollView::Init() {
    cellCount = JigsawRecall::DataCount();
    if (itemPfb)
        if (auto* rt = dynamic_cast<eng::RectTransform*>(itemPfb->GetTransform())) cellSize = rt->SizeDelta();
    const float w = cellSize.x, g = spacing.x, V = ViewWidth();
    // n cards have n - 1 gaps, hence the single g taken off. Five cards of 100 with gaps of 20, no
    // padding and a view of 300 give W = 580, length = 280 and offset = 120.
    const float W = cellCount > 0 ? (w + g) * static_cast<float>(cellCount) - g + padding.left + padding.right
                                  : padding.left + padding.right;
    if (m_Content) m_Content->SetSizeDelta({W, m_View ? m_View->SizeDelta().y : cellSize.y});
    offset = w + g;
    length = W - V;
    // The extra card covers a view that cuts a card at both edges: ceil(300 / 120) + 1 = 4.
    showCellsCount = offset > 0 ? static_cast<int>(std::ceil(V / offset)) + 1 : 0;
    startOffset = padding.left;
    cellPoss.assign(static_cast<size_t>(cellCount), 0);
    cellContentPoss.assign(static_cast<size_t>(cellCount), 0);
    for (int i = 0; i < cellCount; ++i) {
        const float x = padding.left - W / 2 + w / 2 + offset * static_cast<float>(i);
        cellPoss[static_cast<size_t>(i)] = x;
        // Content exactly as wide as the view cannot move: every card centres at 0.
        const float c = length != 0 ? std::clamp((W / 2 - V / 2 + x) / length, 0.f, 1.f) : 0.f;
        // The clamp keeps the end cards from pulling the content past its edge. In the example the
        // five values are 140, 120, 0, -120 and -140, falling as the index grows.
        cellContentPoss[static_cast<size_t>(i)] = length * (0.5f - c);
    }
    UpdateCheck(PosOf(ContentX()));
}

void JigsawRecallScrollView::Clear() {
    for (auto& cell : showCells) Recycle(cell);
    showCells.clear();
    // -1 matches no first card, which is at least 0, so the next UpdateCheck chooses its cards
    // anew.
    nowStart = -1;
    showCellsCount = 0;
}

// Pooled cards keep the view and click listener they got when they were made, so only a new card
// is wired here.
eng::Ref<JigsawRecallItem> JigsawRecallScrollView::GetCell() {
    while (!cellPool.empty()) {
        auto cell = cellPool.top();
        cellPool.pop();
        if (cell) return cell;
    }
    if (!itemPfb) return {};
    auto go = eng::Instantiate(itemPfb, m_Content ? static_cast<eng::Transform*>(m_Content.Get()) : GetTransform(), false);
    go->SetActive(true);
    auto cell = go->GetComponent<JigsawRecallItem>();
    if (!cell) return {};
    cell->view = this;
    if (auto button = go->GetComponent<eng::Button>()) {
        button->onClick.RemoveAll();
        eng::Ref<JigsawRecallItem> card = cell;
        button->onClick.Add([card] {
            if (card) card->OnClick();
        });
    }
    return cell;
}

void JigsawRecallScrollView::Recycle(const eng::Ref<JigsawRecallItem>& cell) {
    if (!cell) return;
    cell->Recycle();
    cellPool.push(cell);
}

// The view's left edge lies length * pos into the content. At pos 0.5 in Init's example that is
// 140, so first = floor(140 / 120) = 1 and end = 5. Cards are exchanged only when first changes,
// while the scale is set on every call that gets past the guard.
void JigsawRecallScrollView::UpdateCheck(float pos) {
    if (cellCount == 0 || offset <= 0) return;
    const int first = std::max(0, static_cast<int>(std::floor((length * pos - startOffset) / offset)));
    if (first != nowStart) {
        nowStart = first;
        const int end = std::min(cellCount, first + showCellsCount);
        // Cards that left the range are freed first, then reused for the new indices.
        std::vector<eng::Ref<JigsawRecallItem>> kept;
        for (auto& cell : showCells) {
            if (!cell) continue;
            if (cell->index < first || cell->index >= end) {
                cell->Recycle();
                tempCells.push(cell);
            } else {
                kept.push_back(cell);
            }
        }
        showCells = kept;
        for (int i = first; i < end; ++i) {
            bool shown = false;
            for (auto& cell : showCells) shown = shown || cell->index == i;
            if (shown) continue;
            eng::Ref<JigsawRecallItem> cell;
            if (!tempCells.empty()) {
                cell = tempCells.top();
                tempCells.pop();
            } else {
                cell = GetCell();
            }
            if (!cell) continue;
            cell->Set(i, cellPoss[static_cast<size_t>(i)]);
            showCells.push_back(cell);
        }
        while (!tempCells.empty()) {
            cellPool.push(tempCells.top());
            tempCells.pop();
        }
    }
    const float x = ContentX(), w = cellSize.x > 0 ? cellSize.x : 1.f;
    for (auto& cell : showCells) {
        if (!cell || cell->index < 0) continue;
        // A card on its centring position gets 1, one half a card's width away 0.9, and from a
        // full width on 0.8.
        const float d = std::clamp(std::fabs(cellContentPoss[static_cast<size_t>(cell->index)] - x) / w, 0.f, 1.f);
        cell->SetSale(1 - 0.2f * d);
    }
}

// With move set it jumps there at once, without the easing of MoveIndex; otherwise it only
// computes. An index out of range gives 0 and changes nothing.
float JigsawRecallScrollView::NormalizedPosition(int index, bool move) {
    if (index < 0 || index >= cellCount) return 0;
    const float V = ViewWidth(), W = ContentWidth();
    const float pos = W - V != 0 ? std::clamp((cellPoss[static_cast<size_t>(index)] + W / 2 - V / 2) / (W - V), 0.f, 1.f)
                                 : 0.f;
    if (move) {
        _index = index;
        if (m_ScrollRect) m_ScrollRect->SetHorizontalNormalizedPosition(pos);
        SetContentX(-(W - V) * (pos - 0.5f));
        UpdateCheck(pos);
    }
    return pos;
}

void JigsawRecallScrollView::MoveIndex(int index) {
    if (index < 0 || index >= cellCount) return;
    _index = index;
    aniEnd = false;
    Aniing = true;
}

// Stops at the first card that is no closer than the one before, relying on the positions falling
// in index order. At x = 60 in Init's example the distances are 80, 60 and 60, so card 1 is
// returned.
int JigsawRecallScrollView::Nearest() const {
    if (cellCount == 0) return 0;
    const float x = ContentX();
    int best = 0;
    float bestDistance = std::fabs(cellContentPoss[0] - x);
    for (int i = 1; i < cellCount; ++i) {
        const float d = std::fabs(cellContentPoss[static_cast<size_t>(i)] - x);
        if (d >= bestDistance) break;
        best = i, bestDistance = d;
    }
    return best;
}

void JigsawRecallScrollView::Update() {
    const float dt = static_cast<float>(eng::Time::DeltaTime());
    // Counted before the Aniing test, since a drag switches Aniing off but still has to be timed.
    if (timer >= 0) timer += dt;
    if (!Aniing || cellCount == 0) return;
    const float target = NormalizedPosition(_index, false);
    const float now = PosOf(ContentX());
    // Each frame covers dt * speed of the remaining way, a tenth at 0.02 s and speed 5; the clamp
    // stops a long frame from overshooting.
    const float pos = now + (target - now) * std::clamp(dt * speed, 0.f, 1.f);
    SetContentX(-length * (pos - 0.5f));
    const float w = cellSize.x > 0 ? cellSize.x : 1.f;
    if (std::fabs(cellContentPoss[static_cast<size_t>(_index)] - ContentX()) < 0.001f * w) {
        SetContentX(cellContentPoss[static_cast<size_t>(_index)]);
        aniEnd = true;
        Aniing = false;
    }
    // Stops the scroll rect's own glide, which would otherwise pull against the snap.
    if (m_ScrollRect) m_ScrollRect->StopMovement();
    UpdateCheck(PosOf(ContentX()));
}

void JigsawRecallScrollView::OnBeginDrag(eng::PointerEventData&) {
    Aniing = false;
    timer = 0;
    starPos = ContentX();
    darg = true;
}

// Content moving right brings the previous card in, so a positive move lowers _index. With cards
// 100 wide a flick has to travel more than 8 units; a drag of 0.2 s or longer settles on the
// nearest card.
void JigsawRecallScrollView::OnEndDrag(eng::PointerEventData&) {
    const float moved = ContentX() - starPos;
    const float w = cellSize.x;
    if (timer >= 0 && timer < 0.2f) {
        // A flick moves one card; a flick too short to count keeps the target.
        if (std::fabs(moved) > 0.08f * w)
            _index = moved > 0 ? std::max(0, _index - 1) : std::min(cellCount - 1, _index + 1);
    } else {
        _index = Nearest();
    }
    timer = -1;
    darg = false;
    aniEnd = false;
    Aniing = true;
}

void JigsawRecallScrollView::OnPointerDown(eng::PointerEventData&) {
    Aniing = false;
    _index = Nearest();
}

// During a drag the release is left to OnEndDrag, which chooses the card; a plain press resumes
// the snap to the card OnPointerDown stored.
void JigsawRecallScrollView::OnPointerUp(eng::PointerEventData&) {
    if (!darg) {
        aniEnd = false;
        Aniing = true;
    }
}

}  // namespace game
