/*
 * Drives one panel with two forms: an offer to update and, while UpdateChecker::isUpdated is set,
 * a reward for having updated. A show restores the layout, writes the offer's texts and then, if
 * the flag is set, writes the reward form over them. The buttons branch on the same flag, and
 * GetReward clears it after paying. The occasion kept from ShowPanel tells the library whether an
 * answer belongs to a launch prompt or an interval one.
 */
#include "game/services/UpdatePushPanel.h"

#include "engine/app/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/CommentPanel.h"
#include "game/services/UpdateChecker.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Null both for a missing component and for one whose transform is not a RectTransform, so callers
// need a single test.
eng::RectTransform* RectOf(eng::Component* c) {
    return c ? dynamic_cast<eng::RectTransform*>(c->GetTransform()) : nullptr;
}

void Write(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void Alpha(eng::Graphic* g, float a) {
    if (!g) return;
    auto c = g->color;
    c.a = a;
    g->color = c;
}

}  // namespace

void UpdatePushPanel::Show(const std::string& occasion) {
    auto ui = MyUIManager::GetInstance();
    if (!ui) return;
    if (auto panel = ui->GetPanel<UpdatePushPanel>()) panel->ShowPanel(occasion);
}

// Twice the ticket price, taken from the running level's streak bonus if there is one, else worked
// out from the open level count. The cast drops the fraction: a price of 150.3 gives 300. The form
// and the payment each compute it anew.
int UpdatePushPanel::RewardCoins() {
    LevelManager* levels = LevelManager::getinstance();
    const float price = levels && levels->streakBonus
                            ? levels->streakBonus->NowTicketPrice()
                            : StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount());
    return static_cast<int>(price * 2);
}

void UpdatePushPanel::Awake() {
    eng::Ref<UpdatePushPanel> self(this);
    if (OkBtn) {
        OkBtn->onClick.Add([self] {
            if (self) self->OkBtnClick();
        });
        // The laid-out positions are taken before any form moves the widgets; UpdateForm restores
        // them from here.
        if (auto* r = RectOf(OkBtn.Get())) okAt = r->AnchoredPosition();
    }
    if (cancelBtn)
        cancelBtn->onClick.Add([self] {
            if (self) self->CloseBtnClick();
        });
    for (size_t i = 0; i < gifts.size(); ++i)
        if (auto* r = RectOf(gifts[i].Get())) giftsAt[i] = r->AnchoredPosition();
}

// The reward flight is targeted at this panel, so it stops together with it.
void UpdatePushPanel::OnDestroy() { eng::Tweens::KillTarget(this); }

void UpdatePushPanel::ShowPanel(const std::string& at) {
    occasion = at;
    // Any occasion other than "launch" is reported as an interval prompt.
    UpdateChecker::Instance()->SetUpdatePushShow(occasion == "launch");
    PanelActive(true);
}

// Undoes what a reward form leaves behind: the hidden cancel button, the centred OK button, and
// gifts that were moved and faded. The tweens are killed first, since a running flight would move
// the gifts again after the reset.
void UpdatePushPanel::UpdateForm() {
    eng::Tweens::KillTarget(this);
    paying = false;
    if (rewardObj) rewardObj->SetActive(false);
    if (cancelBtn) cancelBtn->GetGameObject()->SetActive(true);
    if (auto* r = RectOf(OkBtn.Get())) r->SetAnchoredPosition(okAt);
    for (size_t i = 0; i < gifts.size(); ++i) {
        if (auto* r = RectOf(gifts[i].Get())) r->SetAnchoredPosition(giftsAt[i]);
        Alpha(gifts[i].Get(), 1);
        Alpha(giftsTexts[i].Get(), 1);
    }
}

void UpdatePushPanel::PanelActive(bool b) {
    isActiving = b;
    setPanelActive(Panel, b, panelID, false);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    // A hide ends here, after letting the queue move on; the texts are filled only on a show.
    if (!b) {
        EventQueue::Dequeue();
        return;
    }
    UpdateForm();
    UpdateChecker* checker = UpdateChecker::Instance();
    const std::string title = checker->GetUpdateTitle();
    Write(text_title, title);
    Write(text_titleShadow, title);
    Write(OKBtnText, checker->GetUpdatePositiveBtnText());
    Write(cancelBtnText, checker->GetUpdateNegativeBtnText());
    Write(content, checker->GetUpdateContent());
    if (UpdateChecker::isUpdated) UpdateSucceed();
}

// Runs after the update texts are written and replaces them, so its place at the end of
// PanelActive matters. With the cancel button hidden, OK moves to x 0 and keeps its height.
void UpdatePushPanel::UpdateSucceed() {
    const int coins = RewardCoins();
    if (rewardObj) rewardObj->SetActive(true);
    Write(giftsTexts[1], Model::numberHandle(std::to_string(coins)));
    if (cancelBtn) cancelBtn->GetGameObject()->SetActive(false);
    if (auto* r = RectOf(OkBtn.Get())) r->SetAnchoredPosition({0, r->AnchoredPosition().y});
    UpdateChecker* checker = UpdateChecker::Instance();
    const std::string title = checker->GetRewardTitle();
    Write(text_title, title);
    Write(text_titleShadow, title);
    Write(OKBtnText, checker->GetRewardBtnText());
    Write(content, checker->GetRewardContent(coins));
}

void UpdatePushPanel::OkBtnClick() {
    if (paying) return;
    if (UpdateChecker::isUpdated) {
        GetReward();
        return;
    }
    UpdateChecker* checker = UpdateChecker::Instance();
    const UpdateRequest& request = checker->updateRequest;
    // Saved before the store opens, so that a later run can compare the installed version with
    // this one in CheckIsUpdated.
    Date::GetInstance()->UpdateBtnVersion(request.play_version);
    checker->SetUpdatePushOk(occasion == "launch");
    isUpdateBtnClick = true;
    // A forced update, type 3, keeps the panel up, so the prompt is still there when the player
    // returns from the store.
    if (request.update_type != 3) PanelActive(false);
    CommentPanel::openAPPinMarket(request.package_name);
}

void UpdatePushPanel::CloseBtnClick() {
    if (paying) return;
    PanelActive(false);
    // Closing the reward form reports nothing to the library and leaves isUpdated set, so the
    // reward is offered again at the next prompt.
    if (UpdateChecker::isUpdated) return;
    UpdateChecker* checker = UpdateChecker::Instance();
    // Refusing a forced update quits the game; the exit is reported first, while the library can
    // still be called.
    if (checker->updateRequest.update_type == 3) {
        checker->SetUpdatePushExit(occasion == "launch");
        eng::Application::Quit();
    } else {
        checker->SetUpdatePushCancel(occasion == "launch");
    }
}

void UpdatePushPanel::GetReward() {
    // Blocks both button handlers until the next show, when UpdateForm clears it; a second press
    // during the flight would otherwise pay again.
    paying = true;
    SetInteractable(Panel, false);
    // Paid and saved now, so a quit during the flight loses nothing; the
    // reward is one per update, so later prompts show the update form.
    const int coins = RewardCoins();
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->StartRoutine(player->GetMoney(coins, player->Money(), true, true, true, 2.0f, false));
    player->FreePlayCount(player->FreePlayCount() + 2);
    UpdateChecker::isUpdated = false;

    // The gift texts fade from 0 to 0.5 s, the gifts fly from 0.5 to 2.0 s and fade over the last
    // 0.1 s, just as they land. Without a coin icon on the main panel the gifts fade where they
    // are.
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(this);
    for (const auto& t : giftsTexts)
        if (t) seq.Insert(0, eng::Tweens::Fade(t.Get(), 0, 0.5f));
    eng::GameObject* coinIcon = nullptr;
    if (auto ui = MyUIManager::GetInstance())
        if (ui->mainPanel && ui->mainPanel->moneyImage) coinIcon = ui->mainPanel->moneyImage.Get();
    for (const auto& g : gifts) {
        if (!g) continue;
        if (coinIcon) seq.Insert(0.5f, eng::Tweens::Move(g->GetTransform(), coinIcon->GetTransform()->Position(), 1.5f));
        seq.Insert(1.9f, eng::Tweens::Fade(g.Get(), 0, 0.1f));
    }
    eng::Ref<UpdatePushPanel> self(this);
    // The hide waits for the whole flight, so the event queue moves on only after the gifts are
    // gone.
    seq.OnComplete([self] {
        if (self) self->PanelActive(false);
    });
}

}  // namespace game
