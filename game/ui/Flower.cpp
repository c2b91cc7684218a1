/*
 * Starts one endless tween per assigned flower; rotation and time are read at Start, so later
 * changes have no effect.
 */
#include "game/ui/Flower.h"

#include "engine/tween/Tweens.h"

namespace game {

void Flower::Start() {
    for (const auto& flower : {flower1, flower2}) {
        if (!flower) continue;
        eng::Tweens::LocalRotate(flower->GetTransform(), {0, 0, static_cast<float>(rotation)}, time)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Yoyo);
    }
}

}  // namespace game
