/*
 * Opens the SMS or mail app with a localized text around the store link and, a second later, pays
 * a coin award for that way of sharing. SHARE_PANEL_ACTIVE(true) prepares the state: it loads the
 * flags from TaskDate, clearing them first when IsReset reports a new day, and works out the
 * amount. Award then checks the stored flag, launches the coins, credits the money and sets the
 * flag. In the text arrays index 0 belongs to mail and 1 to SMS.
 */
#include "game/services/SharePanel.h"

#include "engine/app/Application.h"
#include "engine/math/Random.h"
#include "engine/core/Settings.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/CommentPanel.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

std::string Localized(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

}  // namespace

std::string SharePanel::StoreLink() { return eng::Settings::Get<std::string>("store.webLink", kStoreWebLink); }

void SharePanel::InitAwake() {
    // The handlers hold a reference they can test instead of a bare this, so a click after the
    // panel is gone does nothing.
    eng::Ref<SharePanel> self(this);
    if (shareByMessage)
        shareByMessage->onClick.Add([self] {
            if (self) self->ShareByMessage();
        });
    if (shareByMail)
        shareByMail->onClick.Add([self] {
            if (self) self->ShareByMail();
        });
}

bool SharePanel::IsReset() { return Date::GetInstance()->NewDaySinceLeave("SharePanel"); }

void SharePanel::ShareAwardMoneyJudge() {
    LevelManager* levels = LevelManager::getinstance();
    const int open = levels->GetLatestLevel(2);
    const float price =
        levels->streakBonus ? levels->streakBonus->TicketPriceJudge(open) : StreakBonus::TicketPriceJudgeTemp(open);
    // Half the ticket price, cut down to a multiple of ten: a price of 250 gives 12.5, then 12,
    // then 120 coins. A price from 0 to below 20 gives no coins.
    const float tenth = price * 0.5f * 0.1f;
    shareAwardMoney = static_cast<int>(tenth) * 10;
}

void SharePanel::TextActive(int index, bool shared) {
    const auto i = static_cast<size_t>(index);
    // One of the two shows at a time: the amount before the share, the share-again object after
    // it.
    if (moneyCountText[i]) moneyCountText[i]->GetGameObject()->SetActive(!shared);
    if (texts_shareAgain[i]) texts_shareAgain[i]->SetActive(shared);
}

void SharePanel::SHARE_PANEL_ACTIVE(bool b) {
    isActiving = b;
    if (!b) return;
    TaskDate* task = TaskDate::GetInstance();
    // The stored flags are cleared before they are read below; otherwise an earlier day's shares
    // would still count as today's.
    if (IsReset()) {
        task->IsShareMail(false);
        task->IsShareSMS(false);
    }
    isShareEmail = task->IsShareMail();
    isShareSMS = task->IsShareSMS();
    TextActive(0, isShareEmail);
    TextActive(1, isShareSMS);
    ShareAwardMoneyJudge();
    for (const auto& t : moneyCountText)
        if (t) t->text = std::to_string(shareAwardMoney);
}

void SharePanel::ShowSharePanel() {
    ShareAwardMoneyJudge();
    // Writes a whole phrase into the texts that SHARE_PANEL_ACTIVE fills with the bare number, so
    // the later call decides what is shown.
    const std::string label = "Get " + std::to_string(shareAwardMoney) + " coins";
    for (const auto& t : moneyCountText)
        if (t) t->text = label;
    MyGameManager::GetInstance()->gameState = GameState::Share;
}

void SharePanel::ShareByMessage() {
    // Subject and body are escaped separately, so the '&' and '=' written here stay separators
    // while those inside the texts or the link do not.
    eng::Application::OpenURL("sms:?subject=" + CommentPanel::MyEscapeURL(Localized("分享标题")) + "&body=" +
                              CommentPanel::MyEscapeURL(Localized("分享内容1") + StoreLink() + Localized("分享内容2")));
    // The method is named by a string, so a rename must be repeated here.
    Invoke("GetShareSMSAward", 1.f);
}

void SharePanel::ShareByMail() {
    const std::string body = Localized("分享内容1") + "\n\n" + StoreLink() + "\n\n" + Localized("分享内容2");
    eng::Application::OpenURL("mailto:?subject=" + CommentPanel::MyEscapeURL(Localized("分享标题")) +
                              "&body=" + CommentPanel::MyEscapeURL(body));
    Invoke("GetShareEmailAward", 1.f);
}

void SharePanel::GetShareSMSAward() { Award(true); }
void SharePanel::GetShareEmailAward() { Award(false); }

void SharePanel::Award(bool sms) {
    TaskDate* task = TaskDate::GetInstance();
    bool& flag = sms ? isShareSMS : isShareEmail;
    // TaskDate's record decides, not the panel's copy: when two quick clicks queue two calls, the
    // second finds the flag set and pays nothing.
    if (sms ? task->IsShareSMS() : task->IsShareMail()) return;
    eng::Button* button = (sms ? shareByMessage : shareByMail).Get();
    // GenerateRotateMoney reads this field as the flight time, so the ten coins take 1.5 to 2.4
    // seconds in steps of 0.1 and land one after another.
    getMoneyTimer = 1.5f;
    for (int i = 0; i < 10; ++i) {
        GenerateRotateMoney(eng::Random::Range(-2.f, 2.f), eng::Random::Range(-2.f, 2.f), button);
        getMoneyTimer += 0.1f;
    }
    // Credited with the day's flag, so a quit before the coins land keeps both.
    GetShareMoney();
    flag = true;
    if (sms) task->IsShareSMS(true);
    else task->IsShareMail(true);
    TextActive(sms ? 1 : 0, true);
}

void SharePanel::GetShareMoney() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The routine is started on PlayerInfo and not on this panel, so it does not hang on the panel
    // staying alive.
    player->StartRoutine(player->GetMoney(shareAwardMoney, player->Money(), true, true, true, 1.5f, false));
}

void SharePanel::GenerateRotateMoney(float x, float y, eng::Button* button) {
    // Without a coin template or a button only the animation is skipped; Award credits the money
    // all the same.
    if (!preRotateMoney || !button) return;
    auto coin = eng::Instantiate(preRotateMoney, GetGameObject(), false);
    coin->SetActive(true);
    const eng::Vector3 from = button->GetTransform()->Position();
    coin->GetTransform()->SetPosition({from.x + x, from.y + y, from.z});
    PlayPanel* hud = PlayPanel::GetInstance();
    ObjAnimCtrl* anim = ObjAnimCtrl::GetInstance();
    if (!hud || !hud->moneyImage || !anim) {
        // The coin has already been created, so it is removed when there is no counter to fly to
        // or no animator to move it.
        eng::Destroy(coin);
        return;
    }
    const eng::Vector3 to = hud->moneyImage->GetTransform()->Position();
    anim->objMove(1, coin->GetTransform(), {to.x, to.y}, getMoneyTimer, 0, true);
}

}  // namespace game
