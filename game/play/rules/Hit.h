#pragma once
// One marker of the streak task: its background, its fill and the suit icon of
// the card that filled it.
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Hit : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> image;      // the fill
    eng::Ref<eng::SpriteRenderer> suitImage;  // the suit icon
    int suit = 0;
    eng::Ref<eng::SpriteRenderer> bg;  // the marker's own background

    // Blanks the marker: fill and suit icon transparent white.
    void Init() {
        if (image) image->color = eng::Color{1, 1, 1, 0};
        if (suitImage) suitImage->color = eng::Color{1, 1, 1, 0};
    }

    void VisitRefs(eng::RefVisitor& v) override {
        v(image);
        v(suitImage);
        v(bg);
    }
};

}  // namespace game
