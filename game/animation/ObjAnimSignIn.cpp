// The flight of a collected sign-in reward.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/events/Award.h"
#include "game/ui/MyUIManager.h"

namespace game {

// Sends the award to the hub's money image while its pictures fade. The fade waits 0.6 seconds and
// takes 0.4, so it ends together with the one-second flight.
void ObjAnimCtrl::GetSignInAnim(Award* award) {
    if (!award) return;
    for (eng::Image* image : {award->moneyImage.Get(), award->awardImage.Get(), award->numImage.Get()}) {
        // An award may lack some of these images; the rest still fade.
        if (!image) continue;
        eng::Ref<eng::Image> g(image);
        eng::Tweens::To(
            g, [g] { return g ? g->color.a : 0.f; },
            [g](float a) {
                if (g) g->color.a = a;
            },
            0.f, 0.4f, "color.a")
            .SetDelay(0.6f);
    }
    // Without a hub or money image the award's own position is the target, so it fades where it
    // stands.
    eng::Vector3 target = award->GetTransform()->Position();
    auto ui = MyUIManager::GetInstance();
    if (ui->mainPanel && ui->mainPanel->moneyImage) target = ui->mainPanel->moneyImage->GetTransform()->Position();
    objMove(1, award->GetTransform(), {target.x, target.y}, 1.f, 0.f, true);
}

}  // namespace game
