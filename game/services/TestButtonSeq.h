#pragma once
// A test component: an endless flip of an image between two sprites.
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class TestButtonSeq : public eng::Behaviour {
public:
    eng::Ref<eng::Image> image;
    eng::SpritePtr sprite1, sprite2;

    // Sprite 1; 5 s; a quarter turn about the vertical axis in 0.4 s; sprite 2;
    // 0.1 s; back in 0.4 s; 5 s; the turn again to sprite 1; repeated for ever.
    // The tweens die with the image.
    void StartAnim();

    void VisitRefs(eng::RefVisitor& v) override { v(image); }
};

}  // namespace game
