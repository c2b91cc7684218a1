/*
 * Plays one staggered burst over the sparkles in a single sequence, whose completion undoes the
 * sideways jumps.
 */
#include "game/farm/ShiZiLight1.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace game {

void ShiZiLight1::Shine() {
    eng::Sequence seq = eng::Tweens::NewSequence();
    for (size_t k = 0; k < childs.size(); ++k) {
        if (!childs[k]) continue;
        eng::Transform* t = childs[k]->GetTransform();
        const float at = 0.1f * static_cast<float>(k);
        // Two half-second yoyo loops take one second. Sparkle 3 starts at 0.3 s, jumps at 1.3 s
        // and begins its second pulse then, at the new place. An empty slot still uses up its
        // delay.
        seq.Insert(at, eng::Tweens::Scale(t, 1, 0.5f).SetLoops(2, eng::LoopType::Yoyo).OnComplete([t] {
            const eng::Vector3 p = t->LocalPosition();
            t->SetLocalPosition({p.x + 360, p.y, p.z});
        }));
        seq.Insert(at, eng::Tweens::LocalRotate(t, {0, 0, 720}, 2, eng::RotateMode::LocalAxisAdd).SetEase(eng::Ease::Linear));
        seq.Insert(1 + at, eng::Tweens::Scale(t, 1, 0.5f).SetLoops(2, eng::LoopType::Yoyo));
    }
    eng::Ref<ShiZiLight1> self(this);
    // The move back is relative like the jump, so no starting position has to be stored.
    seq.OnComplete([self] {
        if (!self) return;
        for (auto& c : self->childs) {
            if (!c) continue;
            eng::Transform* t = c->GetTransform();
            const eng::Vector3 p = t->LocalPosition();
            t->SetLocalPosition({p.x - 360, p.y, p.z});
        }
    });
}

}  // namespace game
