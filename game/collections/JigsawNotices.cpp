// The four jigsaw notices: a new chapter, a chapter's end, a completed
// chapter and the tip for a player out of boxes.
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallCompletePanel.h"
#include "game/collections/JigsawRecallEndPanel.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/collections/JigsawRecallStatrPanel.h"
#include "game/collections/JigsawRecallTipPanel.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

std::string L(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

// The completion and tip notices turn the mask on when shown and off when hidden; their isShowing
// check keeps a repeated hide from turning it off twice.
void Mask(bool on) {
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(on);
}

void ShowScreen(int chapter) {
    if (auto screen = MyUIManager::GetInstance()->GetPanel<JigsawRecallPanel>()) screen->PANEL_ACTIVE_Show(chapter);
}

void ShowLastScreen() {
    if (auto screen = MyUIManager::GetInstance()->GetPanel<JigsawRecallPanel>()) screen->PANEL_ACTIVE_Show();
}

}  // namespace

// ---- new chapter ----

void JigsawRecallStatrPanel::Update() {
    if (!isActiving) return;
    timer += static_cast<float>(eng::Time::DeltaTime());
    if (timer >= 1) {
        // Subtracting keeps the remainder, so the refreshes do not drift: 0.98 plus a frame of
        // 0.05 gives 1.03, refreshes, and carries 0.03 on. Setting it to 0 would lose a little
        // each second.
        timer -= 1;
        Refresh();
    }
}

void JigsawRecallStatrPanel::PANEL_ACTIVE_Show() {
    if (titleText) titleText->text = L("New Jigsaw Chapter!");
    const int chapter = JigsawRecall::PlayIndex();
    if (jigsawRecallTitleText) jigsawRecallTitleText->text = JigsawRecall::GetTileStr(chapter);
    if (jigsawRecallIm) jigsawRecallIm->sprite = JigsawRecall::GetCoverSp(chapter);
    timer = 0;
    // Fills the countdown before the popup opens; otherwise the old text would stand until the
    // timer's first full second.
    Refresh();
    OpenPopup();
}

// Once the chapter can open, the whole time row is hidden and its text is left as it was.
void JigsawRecallStatrPanel::Refresh() {
    const bool ready = JigsawRecall::IsReadyOpen();
    if (timeGo) timeGo->SetActive(!ready);
    if (!ready && timeText) timeText->text = JigsawRecall::OpenCountdown();
}

void JigsawRecallStatrPanel::OkClick() {
    // When HidePopup returns false nothing more happens, so the queue is not advanced and the
    // chapter is not started for that tap.
    if (!HidePopup()) return;
    // Before the opening time, OK only dismisses the notice and lets the queue go on. Afterwards
    // it starts the chapter and goes to its screen, and the queue is not advanced here.
    if (!JigsawRecall::IsReadyOpen()) {
        EventQueue::Dequeue();
        return;
    }
    JigsawRecall::Start();
    ShowScreen(JigsawRecall::PlayIndex());
}

// ---- chapter end ----

void JigsawRecallEndPanel::PANEL_ACTIVE_Show() {
    if (titleText) titleText->text = L("Jigsaw Chapter Ends!");
    if (jigsawRecallIm) jigsawRecallIm->sprite = JigsawRecall::GetCoverSp(JigsawRecall::PlayIndex());
    JigsawRecall::End();
    // The leftover boxes become coins in the same step that zeroes them.
    coin = JigsawRecall::Box2Coins();
    // The coins are credited when the notice opens, not when OK is tapped. The field keeps the
    // amount so that hiding can play the display for it.
    if (coin > 0) PlayerInfo::GetInstance()->AddMoney(coin);
    if (coinText) coinText->text = std::to_string(coin);
    OpenPopup();
}

void JigsawRecallEndPanel::PANEL_ACTIVE_Hide() {
    if (!HidePopup()) return;
    if (coin > 0) {
        // Already credited: only the flight and the HUD's count up.
        PlayerInfo::GetInstance()->ChangeMoneyInUITweening(coin);
        if (PurchasePanel* shop = PurchasePanel::GetInstance())
            shop->PurchaseButtonClick(okBtn ? okBtn->GetGameObject()->GetComponent<eng::Image>() : eng::Ref<eng::Image>(),
                                      false);
        // Cleared so that a later hide does not play the same coins again.
        coin = 0;
    }
    // A new chapter's notice takes over this notice's turn in the queue, so the return skips
    // Dequeue and leaves it to that notice's OkClick. If the panel cannot be found, control falls
    // through to Dequeue and the queue does not stall.
    if (JigsawRecall::HasNewOpen()) {
        if (auto next = MyUIManager::GetInstance()->GetPanel<JigsawRecallStatrPanel>()) {
            next->PANEL_ACTIVE_Show();
            return;
        }
    }
    EventQueue::Dequeue();
}

// ---- completion ----

void JigsawRecallCompletePanel::PANEL_ACTIVE_Show(int index) {
    chapter = index;
    if (titleText) titleText->text = L("Jigsaw Completed!");
    if (jigsawRecallIm) jigsawRecallIm->sprite = JigsawRecall::GetCoverSp(index);
    if (contentText) contentText->text = eng::text::Format(L("JigsawCompletedTip"), JigsawRecall::GetTileStr(index));
    isShowing = true;
    setPanelActive(uiElement, true, panelID);
    Mask(true);
}

void JigsawRecallCompletePanel::PANEL_ACTIVE_Hide() {
    // Stops a second tap on OK from opening the next screen again.
    if (!isShowing) return;
    isShowing = false;
    setPanelActive(uiElement, false, panelID);
    Mask(false);
    // A negative index means there is no chapter to go on with, so the list is shown; 0 is a
    // chapter like any other.
    const int next = JigsawRecall::UnCompleteIndex();
    if (next < 0) {
        if (auto list = MyUIManager::GetInstance()->GetPanel<JigsawRecallPreviewPanel>()) list->PANEL_ACTIVE_Show();
    } else {
        ShowScreen(next);
    }
}

// ---- tip ----

void JigsawRecallTipPanel::PANEL_ACTIVE_Show() {
    if (titleText) titleText->text = L("Tips");
    isShowing = true;
    setPanelActive(uiElement, true, panelID);
    Mask(true);
}

// Tells the caller whether the tip was showing. Both buttons act only on true, so a double tap, or
// a tap on each, takes effect once.
bool JigsawRecallTipPanel::Hide() {
    if (!isShowing) return false;
    isShowing = false;
    setPanelActive(uiElement, false, panelID);
    Mask(false);
    return true;
}

void JigsawRecallTipPanel::CloseClick() {
    if (Hide()) ShowLastScreen();
}

void JigsawRecallTipPanel::GoClick() {
    if (!Hide()) return;
    // Drops everything still queued instead of moving to the next entry, because the player is
    // leaving for a level.
    EventQueue::Clear();
    if (LevelManager* levels = LevelManager::getinstance()) levels->GotoAndLoadNextLevel();
}

}  // namespace game
