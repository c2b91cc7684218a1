// The flight of a bought booster pack to its HUD button.
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"

namespace game {

// Flies a copy to the target, so the picture itself stays in place. The copy fades between 0.4 and
// 1.0 seconds, is invisible just before it arrives at 1.1, and is then destroyed.
void ObjAnimCtrl::PropSaleAnim(const eng::Ref<eng::GameObject>& picture, eng::Vector3 target) {
    if (!picture) return;
    eng::Transform* from = picture->GetTransform();
    eng::Ref<eng::GameObject> copy = eng::Instantiate(picture, from->Parent());
    // Switched on explicitly, so the flight shows even if the picture is inactive.
    copy->SetActive(true);
    copy->GetTransform()->SetPosition(from->Position());
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.Insert(0, eng::Tweens::Move(copy->GetTransform(), target, 1.1f));
    if (auto image = copy->GetComponent<eng::Image>()) seq.Insert(0.4f, eng::Tweens::Fade(image, 0, 0.6f));
    seq.OnComplete([copy] {
        if (copy) eng::Destroy(copy);
    });
}

}  // namespace game
