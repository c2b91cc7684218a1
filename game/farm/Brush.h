#pragma once
// The paint award's spray can (`brush`) and its paint mist (`color`); both
// take the red or black pictures of the current fertile-field brush colour.
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Brush : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> brush;
    eng::Ref<eng::SpriteRenderer> color;

    // The red or black pictures of the current brush colour.
    void SetSprites();
    // A new brush from the "Brush" template under parent, at a world position.
    static eng::Ref<Brush> Create(eng::Transform* parent, eng::Vector3 worldPosition);
    // Destroys the can and the mist (the mist may sit on a card).
    void DestroyAll();

    void VisitRefs(eng::RefVisitor& v) override {
        v(brush);
        v(color);
    }
};

}  // namespace game
