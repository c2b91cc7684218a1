#pragma once
// Keeps the screen canvas's size in canvas units (1080 high, as wide as the
// screen's aspect makes it) where the map window reads it.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

namespace game {

class CanvasMatch : public eng::Behaviour {
public:
    static inline eng::Vector2 canvasSize{1920, 1080};

    void Refresh() {
        if (auto c = GetComponent<eng::Canvas>()) canvasSize = c->Size();
    }
    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }
};

}  // namespace game
