/*
 * Runs the gift-code popup as a set of screens chosen by giftCodeState: entry, waiting and the
 * outcomes. To change screen, the panel is hidden and opened again after a short delay, and
 * GiftCodePanelActive(true) draws whatever state holds by then. Opening in Wait is also what sends
 * the request, and the Request methods bring its outcome back as a new state. A visit begun from
 * the button holds the popup queue until ReleaseQueue lets the next step run.
 */
#include "game/events/GiftCodePanel.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/GiftCodeButtons.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/ANAManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

namespace game {

namespace {

constexpr float FrameWidth = 1100;
constexpr int FlyingCoins = 20;

eng::RectTransform* Rect(const eng::Ref<eng::GameObject>& go) {
    return go ? dynamic_cast<eng::RectTransform*>(go->GetTransform()) : nullptr;
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

std::string Loc(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

}  // namespace

std::string GiftCodePanel::Code() const {
    // A code from a deep link takes the place of the typed digits wherever the code is checked or
    // sent.
    if (!deepLinkGiftCode.empty()) return deepLinkGiftCode;
    std::string code;
    for (const auto& slot : codes)
        if (slot) code += slot->text;
    return code;
}

void GiftCodePanel::GiftCodePanelActive(bool show) {
    isActiving = show;
    // The panel's own object shows and hides at once; the base records it
    // under its ID and plays the open and close sounds.
    setPanelActive(eng::Ref<eng::PanelAnimation>(), show, panelID);
    GetGameObject()->SetActive(show);
    Show(dim, show);
    // Also undoes GetCoins, which turns interactable off until the next opening.
    if (auto group = GetComponent<eng::CanvasGroup>()) {
        group->interactable = show;
        group->blocksRaycasts = show;
    }
    if (!show) return;
    // Green is the default and must come before ApplyView, which turns the button grey for an
    // empty entry screen.
    SetOkSprite(GiftCodeButtons::Green);
    // Goes with ClearCode in ApplyView: on the entry screen the slots are emptied and typing
    // starts at the first one.
    currentCodeIndex = 0;
    // The success screen has no close button, which leaves CLAIM as the way out.
    Show(closeBtn, giftCodeState != GiftCodeState::Succeed);
    ApplyView();
    if (giftCodePanel) giftCodePanel->Show();
    // Every opening in Wait sends a request, so showing the panel again in this state would send
    // another.
    if (giftCodeState == GiftCodeState::Wait)
        MyGameManager::GetInstance()->UseGift_Code(PlayerInfo::GetInstance()->USER_NAME(), Code());
}

void GiftCodePanel::ApplyView() {
    const GiftCodeState state = giftCodeState;
    Show(giftCodeObj, state == GiftCodeState::GiftCode);
    if (countdown) countdown->GetGameObject()->SetActive(state == GiftCodeState::Wait);
    if (text_coinCount) text_coinCount->GetGameObject()->SetActive(state == GiftCodeState::Succeed);
    Show(coinImage, state == GiftCodeState::Succeed);
    // Switched on for every state first, because NoLoginMail hides it below and the next screen
    // needs it back.
    Show(okBtn, true);
    auto label = [&](const std::string& text) {
        if (text_OKbtn) text_OKbtn->text = text;
    };
    switch (state) {
        case GiftCodeState::GiftCode:
            SetMessage(Loc("gift_Code输入"), 300);
            SetFrame(FrameWidth, 820, 80);
            label("OK");
            ClearCode();
            // Stays grey until CheckCode finds enough digits.
            SetOkSprite(GiftCodeButtons::Grey);
            break;
        case GiftCodeState::Wait:
            SetMessage(Loc("gift_Code等待"), 138);
            SetFrame(FrameWidth, 650, 30.6f);
            label(Loc("CANCEL"));
            // Sets the countdown text back to its start, so a second wait does not open on the
            // last one's value.
            text_15s = "15s";
            if (countdown) countdown->text = text_15s;
            break;
        case GiftCodeState::Succeed:
            SetMessage(Loc("gift_Code成功"), -50);
            SetFrame(FrameWidth, 725, 30.6f);
            label(Loc("CLAIM"));
            break;
        case GiftCodeState::WrongCode:
            SetMessage(Loc("gift_Code错误"), 21);
            SetFrame(FrameWidth, 535, 30.6f);
            label(Loc("RETRY"));
            break;
        case GiftCodeState::OverTime:
            SetMessage(Loc("gift_Code超时"), 21);
            SetFrame(FrameWidth, 535, 30.6f);
            label(Loc("RETRY"));
            break;
        case GiftCodeState::Repeat: {
            SetMessage(Loc("gift_Code重复"), 20);
            auto* frame = Rect(panel);
            // Keeps the size the frame has now. Without a frame, 1100 by 650 still places the two
            // buttons.
            SetFrame(frame ? frame->SizeDelta().x : FrameWidth, frame ? frame->SizeDelta().y : 650, 30.6f);
            label("OK");
            break;
        }
        case GiftCodeState::NoLoginMail:
            SetMessage(Loc("gift_Code不匹配"), 10);
            SetFrame(FrameWidth, 535, 30.6f);
            Show(okBtn, false);
            break;
        case GiftCodeState::None:
            if (text_discribe) text_discribe->text = Loc("WrongCode");
            if (auto* frame = Rect(panel)) frame->SetAnchoredPosition({frame->AnchoredPosition().x, 30.6f});
            break;
    }
}

void GiftCodePanel::SetFrame(float width, float height, float y) {
    if (auto* frame = Rect(panel)) {
        frame->SetSizeDelta({width, height});
        frame->SetAnchoredPosition({0, y});
    }
    // The OK button keeps to the frame's bottom edge, the close button to its top-right corner.
    if (auto* ok = Rect(okBtn)) ok->SetAnchoredPosition({0, -height / 2 + 85});
    if (auto* close = Rect(closeBtn)) close->SetAnchoredPosition({width / 2 - 60, height / 2 - 60});
}

void GiftCodePanel::SetMessage(const std::string& text, float y) {
    if (!text_discribe) return;
    text_discribe->text = text;
    if (auto* rt = dynamic_cast<eng::RectTransform*>(text_discribe->GetTransform()))
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
}

void GiftCodePanel::SetOkSprite(const std::string& spriteName) {
    if (!okBtn) return;
    if (auto image = okBtn->GetComponent<eng::Image>()) image->sprite = GiftCodeButtons::Sprite(spriteName);
}

void GiftCodePanel::ShowPanel() { StartRoutine(ShowPanelLater()); }

void GiftCodePanel::ShowPanel(const GiftRequest& answer) {
    // Stored before the panel opens, since CoinCountUpLater later reads coinCount from here.
    result = answer.result;
    coinCount = answer.coins;
    if (text_coinCount) text_coinCount->text = Model::numberHandle(std::to_string(coinCount));
    ShowPanel();
}

// The state is read after the delay, not when ShowPanel is called, so a caller may still set
// giftCodeState in between.
eng::Routine GiftCodePanel::ShowPanelLater() {
    co_await eng::Seconds(0.1f);
    GiftCodePanelActive(true);
}

void GiftCodePanel::EnterCode(int digit) {
    if (!isActiving || giftCodeState != GiftCodeState::GiftCode) return;
    if (digit < 0 || digit > 9 || currentCodeIndex >= CodeLength) return;
    // A missing slot ignores the digit without moving the index, so no position is skipped
    // unfilled.
    if (currentCodeIndex >= static_cast<int>(codes.size()) || !codes[static_cast<size_t>(currentCodeIndex)]) return;
    codes[static_cast<size_t>(currentCodeIndex)]->text = std::to_string(digit);
    ++currentCodeIndex;
    CheckCode();
}

void GiftCodePanel::CheckCode() {
    // The exact opposite of the length test in OkBtnClick, so the button turns green just when a
    // press would be accepted. Change the two together.
    if (Code().size() > CodeLength - 1) SetOkSprite(GiftCodeButtons::Green);
}

void GiftCodePanel::ClearCode() {
    for (auto& slot : codes)
        if (slot) slot->text.clear();
}

void GiftCodePanel::OkBtnClick() {
    if (!isActiving) return;
    switch (giftCodeState) {
        case GiftCodeState::WrongCode:
        case GiftCodeState::Repeat:
            // The queue is not released here, because the visit goes on with a new entry.
            GiftCodePanelActive(false);
            giftCodeState = GiftCodeState::GiftCode;
            StartRoutine(ReopenEntryLater());
            return;
        case GiftCodeState::Succeed:
            GetCoins();
            return;
        case GiftCodeState::OverTime:
            // A retry after a timeout sends the same code again without going through the entry
            // screen. The digits are still in their slots, since ClearCode runs only when that
            // screen is drawn.
            giftCodeState = GiftCodeState::GiftCode;
            [[fallthrough]];
        case GiftCodeState::GiftCode:
            // A short code does nothing, and the panel stays open.
            if (Code().size() <= CodeLength - 1) return;
            GiftCodePanelActive(false);
            giftCodeState = GiftCodeState::Wait;
            ShowPanel();
            return;
        case GiftCodeState::Wait:
        case GiftCodeState::NoLoginMail:
        case GiftCodeState::None:
            // In Wait the request goes on; its outcome opens the panel again.
            GiftCodePanelActive(false);
            ReleaseQueue();
            return;
    }
}

eng::Routine GiftCodePanel::ReopenEntryLater() {
    co_await eng::Seconds(0.5f);
    // Set just around the call, so an EnterFromButton made within it does not claim the queue
    // anew. It falls at once, and later presses count as new visits.
    reopening = true;
    SetPanel::GiftCodeBtnClick();
    reopening = false;
}

void GiftCodePanel::CloseBtnClick() {
    if (!isActiving) return;
    GiftCodePanelActive(false);
    ReleaseQueue();
}

void GiftCodePanel::EnterFromButton() {
    if (!reopening) holdsQueue = true;
    ShowPanel();
}

void GiftCodePanel::ReleaseQueue() {
    // Visits that did not come from the button hold nothing, and a second call does nothing, so no
    // other popup's step is used up.
    if (!holdsQueue) return;
    // Cleared before the next step runs, so a step that leads back here cannot release twice.
    holdsQueue = false;
    EventQueue::Dequeue();
}

void GiftCodePanel::GetCoins() {
    // Blocks a second claim during the flight; the panel stays visible until the close two seconds
    // later.
    if (auto group = GetComponent<eng::CanvasGroup>()) group->interactable = false;
    if (coinImage) {
        // The coins hang beside the panel where it has a parent, so hiding the panel does not hide
        // coins still on their way.
        eng::Transform* layer = GetTransform()->Parent() ? GetTransform()->Parent() : GetTransform();
        // Used when the hub has no money image: the coins then rise just above their start.
        eng::Vector3 target = coinImage->GetTransform()->Position() + eng::Vector3{0, 5, 0};
        auto ui = MyUIManager::GetInstance();
        if (ui && ui->mainPanel && ui->mainPanel->moneyImage) target = ui->mainPanel->moneyImage->GetTransform()->Position();
        const eng::Vector3 from = coinImage->GetTransform()->Position();
        for (int i = 0; i < FlyingCoins; ++i) {
            auto coin = eng::Instantiate(coinImage, layer);
            coin->SetName("flyingCoin");
            coin->SetActive(true);
            coin->GetTransform()->SetPosition(
                {from.x + eng::Random::Range(-2.f, 2.f), from.y + eng::Random::Range(-2.f, 2.f), from.z});
            // The value grows by 0.05 per coin, from 1.5 for the first to 2.45 for the last, which
            // spreads the coins out.
            ObjAnimCtrl::GetInstance()->objMove(1, coin->GetTransform(), {target.x, target.y},
                                                1.5f + 0.05f * static_cast<float>(i), 0, true);
        }
    }
    StartRoutine(CoinCountUpLater());
    // Half a second after the count-up begins. If the panel was closed before then, CloseBtnClick
    // finds isActiving false and does nothing.
    Invoke("CloseBtnClick", 2.f);
}

eng::Routine GiftCodePanel::CoinCountUpLater() {
    co_await eng::Seconds(1.5f);
    // The coins were credited and saved with the server's answer; this only shows them arriving.
    ANAManager::GetInstance()->PlayNativeHitsTaskAudio(4);
    PlayerInfo::GetInstance()->ChangeMoneyInUITweening(coinCount);
}

void GiftCodePanel::RequestSucceed(const GiftRequest& answer) {
    // Set before the panel is opened again, because the screen is chosen from it. RequestFail,
    // RequestRepeat and RequestOverTime follow the same order.
    giftCodeState = GiftCodeState::Succeed;
    GiftCodePanelActive(false);
    ShowPanel(answer);
}

void GiftCodePanel::RequestFail() {
    giftCodeState = GiftCodeState::WrongCode;
    GiftCodePanelActive(false);
    ShowPanel();
}

void GiftCodePanel::RequestRepeat() {
    giftCodeState = GiftCodeState::Repeat;
    GiftCodePanelActive(false);
    ShowPanel();
}

void GiftCodePanel::RequestNoMatching() {
    GiftCodePanelActive(false);
    // Opens through its own routine, not ShowPanel: the state stays as it was for half a second
    // and changes right before the panel is drawn.
    StartRoutine(NoMatchingLater());
}

eng::Routine GiftCodePanel::NoMatchingLater() {
    co_await eng::Seconds(0.5f);
    giftCodeState = GiftCodeState::NoLoginMail;
    GiftCodePanelActive(true);
}

void GiftCodePanel::RequestOverTime() {
    giftCodeState = GiftCodeState::OverTime;
    GiftCodePanelActive(false);
    ShowPanel();
}

void GiftCodePanel::RequestCancel() {
    // Outside Wait there is no request to stop, and an outcome already on screen keeps its state.
    if (giftCodeState != GiftCodeState::Wait) return;
    MyGameManager::GetInstance()->CancelGiftCodeRequest();
    GiftCodePanelActive(false);
    giftCodeState = GiftCodeState::None;
}

void GiftCodePanel::Update() {
    // text_15s holds the current countdown text; the label is written only when the two differ,
    // which spares it a change every frame.
    if (countdown && countdown->text != text_15s && giftCodeState == GiftCodeState::Wait) countdown->text = text_15s;
}

void GiftCodePanel::VisitRefs(eng::RefVisitor& v) {
    v(giftCodePanel);
    v(closeBtn);
    v(okBtn);
    v(text_OKbtn);
    v(text_discribe);
    v(text_coinCount);
    for (auto& slot : codes) v(slot);
    v(countdown);
    v(coinImage);
    v(panel);
    v(giftCodeObj);
    v(dim);
}

}  // namespace game
