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

class FaceBookPanel : public MyUIBase {
public:
    FaceBookPanel() { panelID = 27; }

    FaceBookPanelState faceBookPanelState = FaceBookPanelState::none;
    // The document the local column shows.
    SaveData localColumn;

    // Shows the request-failed state.
    void SynchronizationFailed();
    // Refreshes the local column from a document.
    void RefleshDataUI(const SaveData& data);
    // Takes the server's copy after the download video; only logs until the download is built.
    void SureDownLoadData() { eng::Log::Info("FaceBookPanel::SureDownLoadData"); }
    // After a launch that followed a cloud download: the success state, the
    // level progress saved and the download mark cleared. The dialog's own
    // look comes with the cloud panel.
    void DownloadSucceeded();

    static void Declare(eng::Methods<FaceBookPanel> m) { m.Call("DownloadSucceeded", &FaceBookPanel::DownloadSucceeded); }
};

}  // namespace game
