#include "game/ui/MainPanel.h"

#include "game/farm/FertileFieldPanel.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallEndPanel.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/collections/JigsawRecallStatrPanel.h"

#include "game/play/flow/MyGameManager.h"
#include "game/ui/FlowPanels.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/configs.h"
#include "game/core/data/PlayerInfo.h"
#include "game/ui/EntrancePanel.h"
#include "game/core/content/DownLoadPanel.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

void MainPanel::EnterDocument() {
    MyGameManager::GetInstance()->gameState = GameState::Waiting;
    EntrancePanel::GetInstance()->ENTRANCE_PANEL_ACTIVE(true);
}

void MainPanel::MainPanelInteractable(bool b) {
    const EndLevelOperation op = LevelManager::getinstance()->endLevelOperation;
    if (b && op != EndLevelOperation::None && op != EndLevelOperation::ToMap) return;
    auto group = GetComponent<eng::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<eng::CanvasGroup>();
    group->interactable = b;
    // The gold pass's icon flashes only while the hub takes input.
    if (passIcon) passIcon->material = b && PlayerInfo::GetInstance()->isBuyPass ? EntrancePanel::okFlashMaterial : "";
}

bool MainPanel::IsInteractable() const {
    auto group = GetComponent<eng::CanvasGroup>();
    return !group || group->interactable;
}

void MainPanel::OnSelecting() {
    isSelecting = true;
    if (!panelSR) return;
    panelSR->SetEnabled(true);
    panelSR->horizontal = true;
}

void MainPanel::OffSelecting() {
    isSelecting = false;
    if (panelSR) panelSR->SetEnabled(false);
}

// The feature's own screens come with their issues; until then an entry whose
// bundles are open only says so.
void MainPanel::AlbumButtonClick() {
    if (LoadAssetBundle::GetInstance()->albumAB) {
        eng::Log::Info("MainPanel: the album opens");
        return;
    }
    AwaitFeature(2);
}

void MainPanel::JigsawRecallButtonClick() {
    if (LoadAssetBundle::GetInstance()->JigsawRecallMainAB) {
        eng::Log::Info("MainPanel: the jigsaw opens");
        auto ui = MyUIManager::GetInstance();
        auto list = [ui] {
            if (auto p = ui->GetPanel<JigsawRecallPreviewPanel>()) p->PANEL_ACTIVE_Show();
        };
        // A running chapter: its end once the time is up, else the chapter to fill;
        // none running: the next chapter's notice, else the chapter list.
        if (JigsawRecall::Active()) {
            if (JigsawRecall::IsEnd()) {
                if (auto p = ui->GetPanel<JigsawRecallEndPanel>()) p->PANEL_ACTIVE_Show();
            } else if (const int i = JigsawRecall::UnCompleteIndex(); i < 0) {
                list();
            } else if (auto jigsaw = ui->GetPanel<JigsawRecallPanel>()) {
                jigsaw->PANEL_ACTIVE_Show(i);
            }
        } else if (JigsawRecall::HasNewOpen()) {
            if (auto p = ui->GetPanel<JigsawRecallStatrPanel>()) p->PANEL_ACTIVE_Show();
        } else {
            list();
        }
        return;
    }
    AwaitFeature(4);
}

void MainPanel::FertileFieldBtnClick() {
    auto* loader = LoadAssetBundle::GetInstance();
    if (loader->fertilefielduiAB && loader->ff_levelsAB) {
        eng::Log::Info("MainPanel: the fertile field opens");
        if (auto panel = MyUIManager::GetInstance()->GetPanel<FertileFieldPanel>()) panel->FertileFieldPanelActive(true);
        return;
    }
    AwaitFeature(1);
}

// Shows the progress panel for the feature and starts a manifest sync unless
// its content is already on the way; offline the notice goes over it.
void MainPanel::AwaitFeature(int type) {
    auto ui = MyUIManager::GetInstance();
    auto progress = ui->downLoadPanel();
    if (!progress) return;
    progress->type = type;
    // The panel adds the no-network notice itself when offline.
    progress->ShowPanel();
    auto* loader = LoadAssetBundle::GetInstance();
    const bool downloading = type == 2   ? loader->IsAlbumDownloading()
                             : type == 4 ? loader->IsJigsawDownloading()
                                         : loader->isUpdateFF;
    if (!downloading) loader->StartRoutine(configs::CheckFileConfig());
}

}  // namespace game
