/*
 * Runs the guide's opening as a chain of delayed calls made by name: opening clears the canvas
 * group and schedules the fade-in, which in turn schedules the finger and marker that live on the
 * shared TipsPanel.
 */
#include "game/farm/CropMasterGuidePanel.h"

#include "engine/ui/UiTweens.h"
#include "game/ui/TipsPanel.h"

namespace game {

void CropMasterGuidePanel::Start() {
    if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
    for (auto& t : texts)
        if (t) t->UpdateText();
}

void CropMasterGuidePanel::CropMasterGuidePanelActive(bool b) {
    isActiving = b;
    // Looked up here as well as in Start, so the guide can be opened before Start has run.
    if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
    if (b) {
        if (canvasGroup) canvasGroup->alpha = 0;
        Invoke("ShowPanelInvoke", 1);
        return;
    }
    if (canvasGroup) eng::Tweens::Fade(canvasGroup.Get(), 0, 1);
}

void CropMasterGuidePanel::ShowPanelInvoke() {
    if (canvasGroup) eng::Tweens::Fade(canvasGroup.Get(), 1, 1);
    Invoke("ShowFingerInvoke", 1);
}

void CropMasterGuidePanel::ShowFingerInvoke() {
    TipsPanel* tips = TipsPanel::GetInstance();
    if (tips->tipsFinger) {
        tips->tipsFinger->GetGameObject()->SetActive(true);
        tips->tipsFinger->color.a = 0;
        eng::Tweens::Fade(tips->tipsFinger.Get(), 1, 1);
    }
    if (tips->checkPointImageRT) tips->checkPointImageRT->GetGameObject()->SetActive(true);
}

}  // namespace game
