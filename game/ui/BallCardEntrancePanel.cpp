/*
 * Shows and hides the ball intro and runs the ball's endless bobbing. The tween is made once,
 * paused, and tagged with the panel's address; showing plays it and hiding pauses it through that
 * tag.
 */
#include "game/ui/BallCardEntrancePanel.h"

#include "engine/tween/Tweens.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

eng::Ref<BallCardEntrancePanel> Panel() { return MyUIManager::GetInstance()->GetPanel<BallCardEntrancePanel>(); }

}  // namespace

void BallCardEntrancePanel::MakeYoyo() {
    // Start and PANEL_ACTIVE_Show both come here, so the flag prevents a second tween on the same
    // ball.
    if (yoyoMade || !ballRt) return;
    yoyoMade = true;
    // The ball rises by 25 in 2.5 s and back, for ever; it stays still until shown.
    const float y = ballRt->GetTransform()->LocalPosition().y;
    auto t = eng::Tweens::LocalMoveY(ballRt->GetTransform(), y + 25, 2.5f)
                 .SetEase(eng::Ease::Linear)
                 .SetLoops(-1, eng::LoopType::Yoyo)
                 .SetId(eng::TweenId(static_cast<const eng::Object*>(this)));
    t.Pause();
}

void BallCardEntrancePanel::Start() { MakeYoyo(); }

void BallCardEntrancePanel::PANEL_ACTIVE_Show() {
    isShow = true;
    auto panel = Panel();
    if (!panel) return;
    // The panel may be shown before its Start has run, and Play needs an existing tween.
    panel->MakeYoyo();
    panel->setPanelActive(panel->uiElement, true, panel->panelID);
    eng::Tweens::Play(eng::TweenId(static_cast<const eng::Object*>(panel.Get())));
}

void BallCardEntrancePanel::PANEL_ACTIVE_Hide() {
    const bool was = isShow;
    isShow = false;
    // Existence is checked first, so GetPanel is not asked for a panel that does not exist.
    if (!was || !MyUIManager::GetInstance()->IsExist<BallCardEntrancePanel>()) return;
    auto panel = Panel();
    eng::Tweens::Pause(eng::TweenId(static_cast<const eng::Object*>(panel.Get())));
    panel->setPanelActive(panel->uiElement, false, panel->panelID);
}

}  // namespace game
