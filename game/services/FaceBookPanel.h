#pragma once
// The account dialog: login, cloud save and restore, and their results.
#include "engine/core/Behaviour.h"
#include "game/ui/MyUIBase.h"
#include "engine/core/Log.h"
#include "game/core/data/SaveData.h"

namespace game {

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
    // The save-your-progress invitation; only records its state until the dialog is built.
    void SaveData() {
        faceBookPanelState = FaceBookPanelState::SaveData;
        eng::Log::Info("FaceBookPanel::SaveData");
    }
    // The sign-out question; only records its state until the dialog is built.
    void Signout() {
        faceBookPanelState = FaceBookPanelState::SIGNOUT;
        eng::Log::Info("FaceBookPanel::Signout");
    }

    // The invitation opened by the after-level popups, with no origin; its
    // close releases the popup queue once.
    bool isActiving = false;
    void AutoOpenSaveData();
    void FACEBOOK_PANEL_ACTIVE(bool b);
    void ClosePopup() { FACEBOOK_PANEL_ACTIVE(false); }

    FaceBookPanelState faceBookPanelState = FaceBookPanelState::none;
    // The document the local column shows.
    game::SaveData localColumn;

    // Shows the request-failed state.
    void SynchronizationFailed();
    // Refreshes the local column from a document.
    void RefleshDataUI(const game::SaveData& data);
    // Takes the server's copy after the download video; only logs until the download is built.
    void SureDownLoadData() { eng::Log::Info("FaceBookPanel::SureDownLoadData"); }
    // After a launch that followed a cloud download: the success state, the
    // level progress saved and the download mark cleared. The dialog's own
    // look comes with the cloud panel.
    void DownloadSucceeded();

    static void Declare(eng::Methods<FaceBookPanel> m) { m.Call("DownloadSucceeded", &FaceBookPanel::DownloadSucceeded); }
};

}  // namespace game
