/*
 * Polls the loader while the player waits and moves on once the content is there. Showing the
 * panel restarts its clock, and each Update then feeds the bar and tests the condition that
 * belongs to the current type. When it holds, the panel closes first and the map change or button
 * press follows, so the next screen does not open under it. The type and map must be set from
 * outside, as nothing here chooses them.
 */
#include "game/core/content/DownLoadPanel.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/DelayManager.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {
constexpr float kTutorialDelay = 5;  // after a target-level switch, the stamp-pack tutorial's step 2
// The last tenth is held back until both bundles are open: a web progress of 0.5 shows as 0.45 and
// a finished one as 0.9, then Update sets 1.
constexpr float kFertileFieldShare = 0.9f;
}  // namespace

void DownLoadPanel::Awake() {
    if (!downLoadPanel) downLoadPanel = GetComponent<eng::PanelAnimation>();
}

void DownLoadPanel::ShowPanel() {
    // The panel opens even when offline, and the notice is then put over it.
    DOWNLOAD_PANEL_ACTIVE(true);
    if (eng::Application::InternetReachability() != eng::NetworkReachability::NotReachable) return;
    if (auto notice = MyUIManager::GetInstance()->noAdsPanel()) {
        notice->tipsType = TipsType::NoNetToDown;
        notice->NOADS_PANEL_ACTIVE(true);
    }
}

void DownLoadPanel::DOWNLOAD_PANEL_ACTIVE(bool b) {
    setPanelActive(downLoadPanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    // kMapWait is measured from this moment, so each showing starts its own wait.
    if (b) time = 0;
}

void DownLoadPanel::CloseBtnClick(bool) {
    DOWNLOAD_PANEL_ACTIVE(false);
    MyUIManager::GetInstance()->EndWaitingMapChange();
    LevelManager::getinstance()->SetEndLevelOperation(EndLevelOperation::None);
}

void DownLoadPanel::SetBar(float value) {
    if (slider) slider->SetValue(value);
}

void DownLoadPanel::SliderValueHandle() {
    // Map numbers start at 1. A number of 0 or one past the list leaves the bar where it was.
    if (sceneNum <= 0) return;
    const auto& progress = LoadAssetBundle::GetInstance()->sceneDownloadProgress;
    if (sceneNum > progress.Count()) return;
    sliderValue = progress[sceneNum - 1];
    SetBar(sliderValue);
}

void DownLoadPanel::SliderValueHandle(float value) {
    sliderValue = value * kFertileFieldShare;
    SetBar(sliderValue);
}

void DownLoadPanel::Update() {
    if (!isActiving) return;
    time += eng::Time::DeltaTime();
    auto ui = MyUIManager::GetInstance();
    auto* loader = LoadAssetBundle::GetInstance();
    switch (type) {
        case 0:
        case 3: {
            SliderValueHandle();
            // The map is copied before the panel closes, so ChangeMap gets the one that was waited
            // for whatever closing resets.
            const int map = ui->aimMapNum;
            // Both conditions must hold: content that is ready after 1 second still waits until 3,
            // and content that takes 10 switches at 10.
            if (time < kMapWait || !loader->IsAimSceneFilesCache(map)) return;
            const bool byTargetLevel = type == 3;
            CloseBtnClick(false);
            ui->ChangeMap(map);
            if (byTargetLevel)
                DelayManager::DelayCallBack(kTutorialDelay, [] { AlbumCtrl::StartGetStampPackTutorial(2); });
            return;
        }
        case 2:
            SetBar(loader->GetAlbumDownloadProgress());
            // Progress alone is not enough, because the album can only be used once its bundle is
            // open.
            if (!loader->albumAB) return;
            SetBar(1);
            CloseBtnClick(false);
            AlbumCtrl::InitializeAlbumFeature();
            if (ui->mainPanel) ui->mainPanel->AlbumButtonClick();
            return;
        case 4:
            SetBar(loader->GetJigsawDownloadProgress());
            if (!loader->JigsawRecallMainAB) return;
            SetBar(1);
            CloseBtnClick(false);
            JigsawRecall::LoadRes();
            if (ui->mainPanel) ui->mainPanel->JigsawRecallButtonClick();
            return;
        default: {
            const float value = loader->GetWebRequestProgress();
            SliderValueHandle(value);
            // The request must be complete, the minimum time over and both bundles open, since the
            // feature needs its resources and its levels.
            if (value != 1 || time < kMapWait || !loader->fertilefielduiAB || !loader->ff_levelsAB) return;
            SetBar(1);
            CloseBtnClick(false);
            if (ui->mainPanel) ui->mainPanel->FertileFieldBtnClick();
            return;
        }
    }
}

}  // namespace game
