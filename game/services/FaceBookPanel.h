#pragma once
// The account dialog: login, cloud save and restore, and their results. One
// state at a time; each state's operation shows the dialog in its base
// layout and then sets what that state needs.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/data/SaveData.h"
#include "game/ui/MyUIBase.h"

namespace game {

class LocalizationText;

enum class FaceBookPanelState {
    none,
    SaveData,
    SubmitData,
    DownloadData,
    SubmitSucceeded,
    SubmitFailed,
    DownloadSucceeded,
    SynchronizationFailed,
    LoginFailed,
    SIGNOUT,
    Congratulations,
    DataCompare,
    AntiCheating
};

// Where the account dialog was opened from and what follows a login.
enum class WhereFB { none, map, setting, signin, synchronize, auto_ };

class FaceBookPanel : public MyUIBase {
public:
    FaceBookPanel() { panelID = 27; }

    static inline WhereFB whereFBClick = WhereFB::none;
    static inline WhereFB whereFBAim = WhereFB::none;
    // After the next upload confirmation the first-login reward follows.
    static inline bool isShowCongrautation = false;

    // The template's parts.
    eng::Ref<eng::GameObject> okBtn, mailBtn, closeBtn;
    eng::Ref<LocalizationText> content, title;
    std::array<eng::Ref<eng::Text>, 10> localDataText, onlineDataText;
    eng::Ref<eng::Text> text_btn;
    eng::Ref<eng::GameObject> yesNoBtnObj, dataBtnObj, dataObj, data, money10000, ad;
    eng::Ref<eng::RectTransform> bg, text_contentRT;

    bool isActiving = false;
    FaceBookPanelState faceBookPanelState = FaceBookPanelState::none;
    // The two documents of the last comparison.
    game::SaveData localData, onlineData;
    // The document the local column shows.
    game::SaveData localColumn;
    // The account-switch refusal's parameters: the previous account of the
    // login kind tried ("" when the last logout was of the other kind), the
    // logout level, and the level from which a switch is allowed.
    std::string antiCheatingAccount;
    int antiCheatingLevel = 0, antiCheatingUntil = 0;
    int congratulationsPaid = 0;  // first-login rewards paid by this dialog
    bool rewardDue = false;       // the shown first-login reward is not yet taken

    void FACEBOOK_PANEL_ACTIVE(bool b);
    void FACEBOOK_PANEL_ACTIVE_COMPLETE() {}
    void ClosePopup() { FACEBOOK_PANEL_ACTIVE(false); }
    // The close button and the back key: the dialog and the cover close. A
    // player not logged in who abandons the comparison or its questions
    // forgets the id entered for this attempt.
    void CloseBtnClick();
    // The back key: closes in every state but the first-login reward.
    void BackKey();

    // The states.
    void SaveData();
    void SubmitData();
    void DownloadData();
    void SubmitSucceeded();
    void DownloadSucceeded();
    void SynchronizationFailed();
    void LoginFailed();
    void Signout();
    void Congratulations();
    void DataCompare(const std::string& text);
    void AntiCheating(const std::string& account, int levelLogout);
    // The invitation opened by the after-level popups.
    void AutoOpenSaveData();

    // The main button: what the current state means.
    void BtnClick();
    void YesBtnClick();
    void NoBtnClick();
    // Keep the local copy / take the server's copy.
    void SubmitBtnClick();
    void DownloadDataBtnClick();
    void SureSubmitBtnClick();
    // The download video's grant: the dialog closes and the server's copy is applied a second later.
    void SureDownLoadData();
    void SureDownloadBtnClick();

    // Refreshes the local column from a document.
    void RefleshDataUI(const game::SaveData& data);
    // The ten texts of one comparison column.
    static std::array<std::string, 10> ColumnTexts(const game::SaveData& data);
    static int GetFFPassCount(const game::SaveData& data);

    static void Declare(eng::Methods<FaceBookPanel> m) {
        m.Call("DownloadSucceeded", &FaceBookPanel::DownloadSucceeded);
        m.Call("Congratulations", &FaceBookPanel::Congratulations);
        m.Call("SubmitData", &FaceBookPanel::SubmitData);
        m.Call("DownloadData", &FaceBookPanel::DownloadData);
        m.Call("SureDownloadBtnClick", &FaceBookPanel::SureDownloadBtnClick);
    }

    void VisitRefs(eng::RefVisitor& v) override;

private:
    // Shows the dialog in the state, laid out as its row of the state table says.
    void Enter(FaceBookPanelState state);
    void BaseLayout();
    // The title and content keys and the main button's label and sprite ("" hides the button).
    void Texts(const std::string& titleKey, const std::string& contentKey, const std::string& label = "",
               const std::string& sprite = "");
};

}  // namespace game
