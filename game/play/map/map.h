#pragma once
// One background tile slot of the map world.
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class map : public eng::Behaviour {
public:
    int mapNum = 0;  // the tile it shows
    eng::Ref<eng::RectTransform> rectTransform;
    eng::Ref<eng::Image> image;

    void ChangeSprite(eng::SpritePtr sprite) {
        if (image) image->sprite = sprite;
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(rectTransform);
        v(image);
    }
};

}  // namespace game
