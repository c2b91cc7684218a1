/*
 * Derives the scaler's match from the screen's aspect in Awake and republishes the canvas size
 * every frame. Start hands that size to InterfaceCtrl and the HUD once, so a later resize updates
 * only canvasSize here.
 */
#include "game/ui/CanvasMatch.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/ui/PlayPanel.h"

namespace game {

void CanvasMatch::Refresh() {
    if (!canvas) canvas = GetComponent<eng::Canvas>();
    if (canvas) canvasSize = canvas->Size();
}

void CanvasMatch::Awake() {
    const int w = eng::Screen::Width(), h = eng::Screen::Height();
    // A screen that reports no size leaves the 16:9 default and avoids dividing by zero.
    if (w > 0 && h > 0) device_aspect = static_cast<float>(w) / static_cast<float>(h);
    if (auto scaler = GetComponent<eng::CanvasScaler>()) scaler->matchWidthOrHeight = device_aspect;
    Refresh();
}

void CanvasMatch::Start() {
    Refresh();
    // A canvas 2400 units wide gives 1.25.
    pre_aspect = canvasSize.x / 1920.f;
    InterfaceCtrl::GetInstance()->canvasSize = canvasSize;
    // The HUD fits its background and card field to the canvas.
    if (auto hud = eng::GameObject::FindObjectOfType<PlayPanel>(true)) {
        hud->SetGameBgSize();
        hud->SetCardFieldSize(canvasSize.x, canvasSize.y);
    }
}

}  // namespace game
