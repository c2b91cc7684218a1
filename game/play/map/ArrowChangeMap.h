#pragma once
// An arrow of the map-change controls: it swings 50 left and back every
// 0.5 s, for ever.
#include "engine/core/Behaviour.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

class ArrowChangeMap : public eng::Behaviour {
public:
    eng::Ref<eng::Image> arrow;

    void Start() override {
        eng::Transform* t = arrow ? arrow->GetTransform() : GetTransform();
        eng::Tweens::LocalMoveX(t, t->LocalPosition().x - 50, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    }
    void VisitRefs(eng::RefVisitor& v) override { v(arrow); }
};

}  // namespace game
