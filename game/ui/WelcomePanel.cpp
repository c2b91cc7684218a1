#include "game/ui/WelcomePanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
eng::Ref<WelcomePanel> instance;

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

void Mask(bool on) {
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(on);
}
}  // namespace

WelcomePanel* WelcomePanel::GetInstance() {
    if (instance) return instance.Get();
    if (auto made = MyUIManager::GetInstance()->GetPanel<WelcomePanel>()) return made.Get();
    if (!instance) instance = eng::GameObject::Create("WelcomePanel")->AddComponent<WelcomePanel>();
    return instance.Get();
}

void WelcomePanel::Awake() {
    instance = this;
    if (!welcomePanel) welcomePanel = GetComponent<eng::PanelAnimation>();
    // Made is shown: a new player meets the welcome once.
    TaskDate::GetInstance()->IsWelcome(true);
}

void WelcomePanel::Start() {
    if (bound || !btn_ok) return;
    bound = true;
    eng::Ref<WelcomePanel> self(this);
    btn_ok->onClick.Add([self] {
        if (self) self->BtnClick();
    });
}

void WelcomePanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void WelcomePanel::ShowWelcomePanel() {
    // A level entered straight from the command line is not covered by the map's welcome.
    if (MyGameManager::GetInstance()->gameState != GameState::Selecting) return;
    WELCOME_PANEL_ACTIVE(true);
    if (MainPanel* hub = Hub()) hub->OnSelecting();
}

void WelcomePanel::WELCOME_PANEL_ACTIVE(bool show) {
    setPanelActive(welcomePanel, show, panelID);
    Mask(show);
    if (show) {
        isActiving = true;
        return;
    }
    TaskDate::GetInstance()->IsWelcome(true);
    isActiving = false;
    if (MainPanel* hub = Hub()) hub->MainPanelInteractable(true);
}

void WelcomePanel::BtnClick() {
    if (!isActiving) return;
    // The entry dialog prices its level when it opens; started from here it
    // has not, so the ticket of the current level is priced first.
    LevelManager* levels = LevelManager::getinstance();
    if (levels->streakBonus) levels->streakBonus->TicketPriceJudge(levels->currentLevel);
    EntrancePanel::GetInstance()->OKBtnClick();
    WELCOME_PANEL_ACTIVE(false);
}

void WelcomePanel::BtnAnim() {
    if (!btn_ok || pulse.IsActive()) return;
    pulse = eng::Tweens::Scale(btn_ok->GetGameObject()->GetTransform(), 1.1f, 1.f)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Yoyo);
}

void WelcomePanel::DestoryPanel() { eng::Destroy(GetGameObject()); }

}  // namespace game
