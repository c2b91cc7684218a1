/*
 * Asks the player about a map's download and starts it on either answer, in view or in the
 * background. ShowPanel stores the map and opens the question; both answers close it first and
 * then hand a routine to the loader. The map also travels through the panel manager's aimMapNum,
 * which the progress panel reads while it waits.
 */
#include "game/core/content/IsDownLoadPanel.h"

#include "engine/app/Application.h"
#include "engine/content/BundleCache.h"
#include "game/core/content/DownLoadPanel.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {

bool Online() { return eng::Application::InternetReachability() != eng::NetworkReachability::NotReachable; }

void ShowNoNetNotice() {
    if (auto notice = MyUIManager::GetInstance()->noAdsPanel()) {
        notice->tipsType = TipsType::NoNetToDown;
        notice->NOADS_PANEL_ACTIVE(true);
    }
}

}  // namespace

void IsDownLoadPanel::Awake() {
    if (!isDownLoadPanel) isDownLoadPanel = GetComponent<eng::PanelAnimation>();
    // The handler holds a reference it can test, so a tap that arrives after the panel is gone
    // does nothing.
    eng::Ref<IsDownLoadPanel> self(this);
    // The yes button reads the map when it is tapped; the template binds the others.
    if (yesBtn)
        yesBtn->onClick.Add([self] {
            if (self) self->YesBtnClick(self->aimNumber);
        });
}

void IsDownLoadPanel::ShowPanel(int aimMap) {
    aimNumber = aimMap;
    IS_DOWNLOAD_PANEL_ACTIVE(true);
}

void IsDownLoadPanel::IS_DOWNLOAD_PANEL_ACTIVE(bool b) {
    setPanelActive(isDownLoadPanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (!b) return;
    if (downloadFieldNumText) {
        downloadFieldNumText->parameter[0] = std::to_string(aimNumber);
        downloadFieldNumText->Key("下载场景窗口文本");
    }
    // The field itself: the setter would make the hub usable under the question.
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::None;
}

void IsDownLoadPanel::CloseBtnClick() {
    aimNumber = Date::GetInstance()->mapNum;
    IS_DOWNLOAD_PANEL_ACTIVE(false);
    MyUIManager::GetInstance()->EndWaitingMapChange();
}

void IsDownLoadPanel::YesBtnClick(int aimMapNum) {
    // Offline the question stays open under the notice, so the player can answer again once
    // connected.
    if (!Online()) {
        ShowNoNetNotice();
        return;
    }
    // Closing sets aimNumber back to the current map. The requested map survives because it was
    // passed by value.
    CloseBtnClick();
    auto ui = MyUIManager::GetInstance();
    // This must be set before the progress panel runs, since its Update takes the map to switch to
    // from here.
    ui->aimMapNum = aimMapNum;
    if (auto progress = ui->downLoadPanel()) progress->ShowPanel();
    auto* loader = LoadAssetBundle::GetInstance();
    // The loader hosts the routine, so the download does not depend on this panel.
    loader->StartRoutine(loader->DownLoadAimSceneFile(aimMapNum));
}

// The map in question is the panel manager's aimMapNum: the answer keeps the
// question's map only through it.
void IsDownLoadPanel::NoBtnClick() {
    CloseBtnClick();
    // Offline the cache is left alone, because clearing it with no download to follow would only
    // lose content.
    if (!Online()) return;
    const int map = MyUIManager::GetInstance()->aimMapNum;
    // Both caches are cleared before the routine starts, so the new download cannot be wiped by
    // it.
    eng::BundleCache::ClearCachedVersions("scene" + std::to_string(map) + ".ab");
    eng::BundleCache::ClearCachedVersions("levelfile" + std::to_string(map) + ".ab");
    auto* loader = LoadAssetBundle::GetInstance();
    loader->StartRoutine(loader->DownLoadAimSceneFile(map));
}

}  // namespace game
