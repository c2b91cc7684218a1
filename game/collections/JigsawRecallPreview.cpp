// The chapter list's panel and its cards.
#include <algorithm>

#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallItem.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
std::string L(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }
}  // namespace

// ---- cards ----

void JigsawRecallItem::Set(int i, float pos) {
    // Set before the rest, as OnClick reads it to tell which chapter the card stands for.
    index = i;
    if (auto* rt = rectTransform()) rt->SetAnchoredPosition({pos, rt->AnchoredPosition().y});
    if (tileText) tileText->text = JigsawRecall::GetTileStr(i);
    if (im) im->sprite = JigsawRecall::GetCoverSp(i);
    if (stateText) {
        // The order of the tests matters. With PlayIndex at 3 and chapter 1 running, card 1 reads
        // IN PROGRESS, card 4 LOCK, and cards 0, 2 and 3 go by their piece count.
        const char* key = i == JigsawRecall::UnCompleteIndex()             ? "IN PROGRESS"
                          : i > JigsawRecall::PlayIndex()                  ? "LOCK"
                          : JigsawRecall::GetJigsaw(i) < JigsawRecall::PiecesPerChapter ? "UNCOMPLETE"
                                                                                        : "COMPLETE";
        stateText->text = L(key);
    }
}

void JigsawRecallItem::SetSale(float s) { GetTransform()->SetLocalScale({s, s, 1}); }

void JigsawRecallItem::Recycle() {
    index = -1;
    // Zero scale hides a free card without deactivating it; SetSale must scale it up again before
    // it can be seen.
    GetTransform()->SetLocalScale({0, 0, 0});
    if (im) im->sprite = {};
}

void JigsawRecallItem::OnClick() {
    if (!view || index < 0) return;
    if (view->Index() != index) {
        view->MoveIndex(index);
        return;
    }
    // A chapter beyond PlayIndex can be scrolled to but not opened.
    if (JigsawRecall::PlayIndex() < index) return;
    const int chapter = index;
    auto ui = MyUIManager::GetInstance();
    // Hide returns false when the list is already closing, so a double tap opens the screen once.
    // The queue stays put, since the jigsaw screen dequeues on its own close.
    if (auto list = ui->GetPanel<JigsawRecallPreviewPanel>(); list && list->Hide())
        if (auto screen = ui->GetPanel<JigsawRecallPanel>()) screen->PANEL_ACTIVE_Show(chapter);
}

// ---- the panel ----

void JigsawRecallPreviewPanel::Awake() {
    // The flag keeps a second call from adding the two handlers again.
    if (listening || !uiElement) return;
    listening = true;
    eng::Ref<JigsawRecallPreviewPanel> self(this);
    // The list scrolls only while fully shown.
    uiElement->onShowFinished.Add([self] {
        if (self && self->scrollView && self->scrollView->m_ScrollRect) self->scrollView->m_ScrollRect->SetEnabled(true);
    });
    uiElement->onHideFinished.Add([self] {
        if (self && self->scrollView && self->scrollView->m_ScrollRect) self->scrollView->m_ScrollRect->SetEnabled(false);
    });
}

void JigsawRecallPreviewPanel::PANEL_ACTIVE_Show() {
    if (titleText) titleText->text = L("Jigsaw preview");
    if (scrollView) {
        // The cards are rebuilt at each showing, so their states follow the pieces won since the
        // last one.
        scrollView->Clear();
        scrollView->Init();
        // Keeps the start card within the list: with 5 chapters, -1 (none running) becomes 0 and 7
        // becomes 4. An empty list gives 0.
        const int last = std::max(0, JigsawRecall::DataCount() - 1);
        scrollView->NormalizedPosition(std::max(0, std::min(last, JigsawRecall::UnCompleteIndex())), true);
    }
    isShowing = true;
    setPanelActive(uiElement, true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

// Tells the caller whether this call did the closing, so that only one of several taps goes on to
// the next step.
bool JigsawRecallPreviewPanel::Hide() {
    if (!isShowing) return false;
    isShowing = false;
    setPanelActive(uiElement, false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    return true;
}

void JigsawRecallPreviewPanel::CloseClick() {
    if (Hide()) EventQueue::Dequeue();
}

}  // namespace game
