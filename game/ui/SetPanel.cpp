/*
 * Applies each setting as its switch changes and leads from the settings panel to the panels
 * behind its buttons. Awake connects the switches before it loads the saved values, so loading and
 * tapping share one path: switch, handler, then AudioManager and Date. SET_PANEL_ACTIVE shows and
 * hides the panel and keeps the account line and the static isOnSettingPanel in step. It reads
 * isOpenRulePanel and isOpenEndPanel to decide about the dim layer, so they must be set before the
 * call. The settings list and the language list share one title and one scroll view.
 */
#include "game/ui/SetPanel.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/math/SecureRandom.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/GiftCodePanel.h"
#include "game/farm/FertileField.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/CommentPanel.h"
#include "game/services/FBCtrl.h"
#include "game/services/FaceBookPanel.h"
#include "game/ui/EndPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/RulePanel.h"
#include "game/ui/StatisticsPanel.h"

namespace game {

namespace {

std::string Localized(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// A Length of zero or less skips the loop and gives an empty string.
std::string SetPanel::GenerateRandomNumber(int Length) {
    std::string id;
    for (int i = 0; i < Length; ++i)
        id += constant[static_cast<size_t>(eng::SecureRandom::NextInt(static_cast<int>(constant.size())))];
    return id;
}

// The level is tested before the farm, so with both flags set the label is the one for leaving the
// level. The result is a key, which callers still pass through Localized.
std::string SetPanel::QuitLabelKey() {
    const MyGameManager* flow = MyGameManager::GetInstance();
    if (flow->isOnPlayPanel) return "退出关卡";
    if (flow->isFertileFieldMode) return "回到农场";
    return "退出应用";
}

void SetPanel::Awake() {
    // The callbacks capture a Ref and test it before each use instead of relying on a bare this.
    eng::Ref<SetPanel> self(this);
    auto onToggle = [self](const eng::Ref<eng::Toggle>& toggle, void (SetPanel::*handler)(bool)) {
        if (toggle)
            toggle->onValueChanged.Add([self, handler](bool on) {
                if (self) (self.Get()->*handler)(on);
            });
    };
    onToggle(toggleSound, &SetPanel::IsSourceMute);
    onToggle(toggleMusic, &SetPanel::IsBGMute);
    onToggle(notificationToggle, &SetPanel::NotificationToggleValueChange);
    if (closeLanguageBtn)
        closeLanguageBtn->onClick.Add([self] {
            if (self) self->ShowLanguagePanel(false);
        });
    // The index is captured by value, so each button keeps its own place in
    // LocalizationManager::Languages. Missing buttons are skipped without shifting the others.
    for (int i = 0; i < LocalizationManager::LanguageCount; ++i) {
        const auto& button = languagesBtn[static_cast<size_t>(i)];
        if (!button) continue;
        button->onClick.Add([self, i] {
            if (self) self->ChangeLanguage(i);
        });
        // Only languages whose texts ship can be chosen.
        button->GetGameObject()->SetActive(LocalizationManager::HasDictionary(LocalizationManager::Languages[i]));
    }
    // A switch whose shown value changes runs its handler, which applies it.
    const Date* date = Date::GetInstance();
    // The handlers must already be connected here, or a saved mute would show on its switch
    // without reaching the audio source. Date keeps mutes while a switch shows "on", hence the two
    // negations.
    if (notificationToggle) notificationToggle->SetIsOn(date->IsNotification());
    if (toggleMusic) toggleMusic->SetIsOn(!date->IsBgMusicMute());
    if (toggleSound) toggleSound->SetIsOn(!date->IsSoundMute());
    IsLoggedIn(date->Login());
    Show(languageObjs, false);
    if (currentLanguageImage) currentLanguageImage->GetGameObject()->SetActive(false);
}

void SetPanel::SET_PANEL_ACTIVE(bool b) {
    setPanelActive(setPanel, b, panelID);
    if (!isOpenRulePanel && !isOpenEndPanel)
        if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    // Read again at each show and hide, so a login made since the last time reaches the account
    // line and its entries.
    IsLoggedIn(Date::GetInstance()->Login());
    isOnSettingPanel = b;
    isActiving = b;
}

void SetPanel::SetBtnClick() {
    if (CardAnimCtrl::GetInstance()->isJumping) return;
    auto panel = MyUIManager::GetInstance()->setPanel();
    if (!panel) return;
    panel->SET_PANEL_ACTIVE(true);
    // Written at each opening, because the same panel serves the level, the farm and the map and
    // its quit button means something else in each.
    if (panel->endGameButtonText) panel->endGameButtonText->text = Localized(QuitLabelKey());
}

void SetPanel::IsLoggedIn(int login) {
    // Leaves before anything is touched, so the entries and the text keep their last valid state.
    // As an example, login 1 with the id 42 hides entry 0, shows entries 1 and 2 and writes the
    // account as "fb_42".
    if (login < 0 || login > 2) return;
    Show(FaceBookSetItems[0], login == 0);
    Show(FaceBookSetItems[1], login != 0);
    Show(FaceBookSetItems[2], login != 0);
    const PlayerInfo* player = PlayerInfo::GetInstance();
    std::string account;
    if (login == 1) account = ":  fb_" + player->FBUserID();
    else if (login == 0) account = ":  guest_" + player->RandomID();
    else account = ":  " + player->MailAddress();
    if (playerInfoText)
        playerInfoText->text = Localized("User") + account + "       " + Localized("Version") + ":  v" +
                               eng::Application::Version();
}

// Swaps only the entries; the account text follows when IsLoggedIn next runs, at the latest with
// the next SET_PANEL_ACTIVE.
void SetPanel::FBLoginSuccess() {
    Show(FaceBookSetItems[0], false);
    Show(FaceBookSetItems[1], true);
    Show(FaceBookSetItems[2], true);
}

void SetPanel::SetTitle(const std::string& key) {
    if (!text_title) return;
    text_title->text = Localized(key);
    if (text_titleBG) text_titleBG->text = text_title->text;
}

void SetPanel::ShowLanguagePanel(bool b) {
    Show(setObjs, !b);
    Show(languageObjs, b);
    if (currentLanguageImage) currentLanguageImage->GetGameObject()->SetActive(b);
    if (closeLanguageBtn) closeLanguageBtn->GetGameObject()->SetActive(b);
    if (b) {
        const int index = TaskDate::GetInstance()->CurrentLanguageIndex();
        // An index outside the table leaves the highlight on the button it was last attached to.
        if (currentLanguageImage && index >= 0 && index < LocalizationManager::LanguageCount)
            if (const auto& target = languagesBtn[static_cast<size_t>(index)]) {
                // The highlight becomes a child of the chosen language's button, and the zero
                // position then centres it there, so it scrolls along with that button.
                currentLanguageImage->GetTransform()->SetParent(target->GetTransform(), false);
                currentLanguageImage->GetTransform()->SetLocalPosition({0, 0, 0});
            }
        SetTitle("语言");
        // The one scroll view has to be pointed at the list now shown, or it would go on moving
        // the hidden one.
        if (sr && languageObjs) sr->content = eng::Ref<eng::RectTransform>(
                                    dynamic_cast<eng::RectTransform*>(languageObjs->GetTransform()));
    } else {
        // The language may have changed while the list was open, and this label has no key
        // component to follow it, so it is looked up again.
        if (endGameButtonText) endGameButtonText->text = Localized(QuitLabelKey());
        SetTitle("设置");
        if (sr) sr->content = setItemsRT;
    }
}

void SetPanel::ChangeLanguage(int index) {
    LocalizationManager* localization = LocalizationManager::GetInstance();
    localization->ChangeLanguage(index);
    localization->ChangeLanguageClick();
    auto ui = MyUIManager::GetInstance();
    // Existence is asked first, so GetPanel is called only for a field panel that is already
    // there. A disabled one is left as it is.
    if (ui->IsExist<FertileFieldPanel>())
        if (auto panel = ui->GetPanel<FertileFieldPanel>(); panel && panel->IsActiveAndEnabled())
            if (auto field = panel->GetGameObject()->GetComponentInChildren<FertileField>()) field->RefreshText();
}

void SetPanel::IsShowRulePanel() {
    // Runs after every hide, so an ordinary close has to end here. The flag is cleared once the
    // rules are open, so that the next ordinary close does not bring them back.
    if (!isOpenRulePanel) return;
    if (auto rules = MyUIManager::GetInstance()->GetPanel<RulePanel>()) rules->RULEPANEL_PANEL_ACTIVE(true);
    isOpenRulePanel = false;
}

void SetPanel::GiftCodeBtnClick() {
    GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
    auto ui = MyUIManager::GetInstance();
    if (ui->IsExist<SetPanel>()) {
        // A launch link can lead here with the settings closed, so only an open panel is hidden.
        if (auto panel = ui->setPanel(); panel && panel->isActiving) panel->SET_PANEL_ACTIVE(false);
    } else {
        // With no settings panel there is nothing to hide, but the board's input gate still has to
        // be released.
        isOnSettingPanel = false;
    }
    if (auto panel = ui->giftCodePanel()) panel->EnterFromButton();
    // Set a second time, so the state is GiftCode on return whatever the closing and opening calls
    // did with it.
    GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
}

void SetPanel::CloseBtnClick() { SET_PANEL_ACTIVE(false); }

// The argument is the switch's state, not the mute: true unmutes the source and saves false. The
// value is saved even when there is no audio source.
void SetPanel::IsSourceMute(bool on) {
    if (auto source = AudioManager::GetInstance()->audioSource) source->SetMute(!on);
    Date::GetInstance()->IsSoundMute(!on);
}

void SetPanel::IsBGMute(bool on) {
    if (auto source = AudioManager::GetInstance()->audioSourceBg) source->SetMute(!on);
    Date::GetInstance()->IsBgMusicMute(!on);
}

void SetPanel::NotificationToggleValueChange(bool on) { Date::GetInstance()->IsNotification(on); }

void SetPanel::RuleBtnClick() {
    if (auto rules = MyUIManager::GetInstance()->GetPanel<RulePanel>()) rules->ShowRulePanel();
}

void SetPanel::ShowStatisticsPanel() {
    SET_PANEL_ACTIVE(false);
    if (auto statistics = MyUIManager::GetInstance()->GetPanel<StatisticsPanel>())
        statistics->Statistics_PANEL_ACTIVE(true);
}

void SetPanel::FeedBackBtnClick() { CommentPanel::openMail(); }

void SetPanel::PrivacyBtnClick() {
    eng::Application::OpenURL(eng::Settings::Get<std::string>("support.privacyPage", kPrivacyPage));
}

void SetPanel::ShowEndPanel() { EndPanel::GetInstance()->ShowEndPanel(); }

void SetPanel::FBLogin() {
    // The panel is hidden and both statics are written even for a player already logged in; only
    // SaveData depends on the login.
    SET_PANEL_ACTIVE(false);
    FaceBookPanel::whereFBClick = WhereFB::setting;
    FaceBookPanel::whereFBAim = WhereFB::signin;
    if (!FBCtrl::IsLogin())
        if (auto account = MyUIManager::GetInstance()->faceBookPanel()) account->SaveData();
}

void SetPanel::FBLogout() {
    if (auto account = MyUIManager::GetInstance()->faceBookPanel()) account->Signout();
}

void SetPanel::UploadDataBtnClick() {
    SET_PANEL_ACTIVE(false);
    Date::GetInstance()->download();
    FaceBookPanel::whereFBAim = WhereFB::synchronize;
}

}  // namespace game
