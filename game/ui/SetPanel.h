#pragma once
// The settings panel: sound, music and reminder switches, the language list,
// the account line with its login, logout and cloud-sync entries, and the
// buttons to the rules, statistics, feedback, privacy page, gift codes and
// quitting. The rules, statistics and quit panels return to it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/MyUIBase.h"

namespace game {

class SetPanel : public MyUIBase {
public:
    SetPanel() { panelID = 7; }

    // The privacy page's address when the setting "support.privacyPage" is unset.
    static constexpr const char* kPrivacyPage = "https://quillbrook.example/privacy";

    static inline const std::string constant = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // Length characters of the alphabet, each index drawn from the system's
    // secure random source without bias (the guest id is a cloud-save key).
    static std::string GenerateRandomNumber(int Length);

    // The board's input gate: set while the settings, rules or quit panel is
    // shown and while a level is set up until its first draw.
    static inline bool isOnSettingPanel = false;
    // The quit confirmation is open over the settings.
    static inline bool isOpenEndPanel = false;
    // The rules open when this panel has finished hiding.
    bool isOpenRulePanel = false;
    bool isActiving = false;

    eng::Ref<eng::PanelAnimation> setPanel;
    eng::Ref<eng::Button> closeBtn, btn_rule, btn_feedBack, btn_privacy, btn_giftCode, btn_fbLogout, btn_quitGame;
    eng::Ref<eng::Button> closeLanguageBtn;
    std::array<eng::Ref<eng::Button>, LocalizationManager::LanguageCount> languagesBtn;
    eng::Ref<eng::Toggle> notificationToggle, toggleSound, toggleMusic;
    // [0] the guest's login entry, [1] and [2] a logged-in player's logout and cloud sync.
    std::array<eng::Ref<eng::GameObject>, 3> FaceBookSetItems;
    eng::Ref<eng::Text> endGameButtonText, text_title, text_titleBG, playerInfoText;
    eng::Ref<eng::Image> currentLanguageImage;
    eng::Ref<eng::GameObject> setObjs, languageObjs;
    eng::Ref<eng::RectTransform> setItemsRT;
    eng::Ref<eng::ScrollRect> sr;

    // Shows or hides the panel; the dim layer stays while the rules or the
    // quit confirmation take over.
    void SET_PANEL_ACTIVE(bool b);
    // The gear buttons of the map hub and the HUD; refused while a card jumps.
    static void SetBtnClick();
    // The account line and the account entries for a login kind (0 guest,
    // 1 social network, 2 e-mail); another kind changes nothing.
    void IsLoggedIn(int login);
    void FBLoginSuccess();
    // The language list (true) or the settings list (false).
    void ShowLanguagePanel(bool b);
    void ChangeLanguage(int index);
    // The end of the hide animation: the rules open when they were asked for.
    void IsShowRulePanel();

    // The gift-code button: the gift-code panel's entry view opens 0.1 s
    // later; the settings panel closes when it is shown. Also the step the
    // popup queue runs for a gift code from a launch link.
    static void GiftCodeBtnClick();

    void CloseBtnClick();
    void IsSourceMute(bool on);
    void IsBGMute(bool on);
    void NotificationToggleValueChange(bool on);
    void RuleBtnClick();
    void ShowStatisticsPanel();
    void FeedBackBtnClick();
    void PrivacyBtnClick();
    void ShowEndPanel();
    void FBLogin();
    void FBLogout();
    void UploadDataBtnClick();
    void OpenLanguageList() { ShowLanguagePanel(true); }
    void OnGiftCodeBtn() { GiftCodeBtnClick(); }
    void CloseLanguageList() { ShowLanguagePanel(false); }

    // When the panel object is made (its template has set the fields by then).
    void Awake() override;

    // The localized label of the quit button: leave the level, back to the farm or quit.
    static std::string QuitLabelKey();

    static void Declare(eng::Methods<SetPanel> m) {
        m.Call("CloseBtnClick", &SetPanel::CloseBtnClick);
        m.Call("RuleBtnClick", &SetPanel::RuleBtnClick);
        m.Call("ShowStatisticsPanel", &SetPanel::ShowStatisticsPanel);
        m.Call("FeedBackBtnClick", &SetPanel::FeedBackBtnClick);
        m.Call("PrivacyBtnClick", &SetPanel::PrivacyBtnClick);
        m.Call("ShowEndPanel", &SetPanel::ShowEndPanel);
        m.Call("FBLogin", &SetPanel::FBLogin);
        m.Call("FBLogout", &SetPanel::FBLogout);
        m.Call("UploadDataBtnClick", &SetPanel::UploadDataBtnClick);
        m.Call("ShowLanguagePanel", &SetPanel::OpenLanguageList);
        m.Call("GiftCodeBtnClick", &SetPanel::OnGiftCodeBtn);
        m.Call("IsShowRulePanel", &SetPanel::IsShowRulePanel);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(setPanel);
        v(closeBtn);
        v(btn_rule);
        v(btn_feedBack);
        v(btn_privacy);
        v(btn_giftCode);
        v(btn_fbLogout);
        v(btn_quitGame);
        v(closeLanguageBtn);
        for (auto& b : languagesBtn) v(b);
        v(notificationToggle);
        v(toggleSound);
        v(toggleMusic);
        for (auto& e : FaceBookSetItems) v(e);
        v(endGameButtonText);
        v(text_title);
        v(text_titleBG);
        v(playerInfoText);
        v(currentLanguageImage);
        v(setObjs);
        v(languageObjs);
        v(setItemsRT);
        v(sr);
    }

private:
    void SetTitle(const std::string& key);
};

}  // namespace game
