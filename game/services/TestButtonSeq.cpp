/*
 * Loops an image flip, changing the sprite at the quarter turn, when the image is edge-on and the
 * change cannot be seen.
 */
#if QB_DEBUG_TOOLS
#include "game/services/TestButtonSeq.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace game {

void TestButtonSeq::StartAnim() {
    if (!image) return;
    eng::Transform* t = image->GetGameObject()->GetTransform();
    eng::Ref<eng::Image> target = image;
    // Makes a callback holding a Ref, so one that fires after the image is gone does nothing.
    auto show = [target](const eng::SpritePtr& sprite) {
        return [target, sprite] {
            if (eng::Image* i = target.Get()) i->sprite = sprite;
        };
    };
    auto turn = [t](float degrees) {
        return eng::Tweens::LocalRotate(t, {0, degrees, 0}, 0.4f).SetEase(eng::Ease::InOutQuad);
    };
    show(sprite1)();
    // One loop lasts 11.8 s: twice 5 + 0.4 + 0.1 + 0.4.
    eng::Tweens::NewSequence()
        .AppendInterval(5)
        .Append(turn(90))
        .AppendCallback(show(sprite2))
        .AppendInterval(0.1f)
        .Append(turn(0))
        .AppendInterval(5)
        .Append(turn(90))
        .AppendCallback(show(sprite1))
        .AppendInterval(0.1f)
        .Append(turn(0))
        .SetLoops(-1)
        .SetTarget(image);
}

}  // namespace game
#endif
