#pragma once
// Fits the screen canvas to the screen's aspect: the scaler's width-or-height
// match takes the aspect unclamped, and the canvas size (in canvas units) is
// kept where the board frame, the map window and the HUD read it.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

namespace game {

class CanvasMatch : public eng::Behaviour {
public:
    eng::Ref<eng::Canvas> canvas;
    static inline eng::Vector2 canvasSize{1920, 1080};
    static inline float device_aspect = 16.f / 9.f;
    static inline float pre_aspect = 1;  // canvas width / the reference width 1920

    void Refresh();
    void Awake() override;
    void Start() override;
    void Update() override { Refresh(); }
    void VisitRefs(eng::RefVisitor& v) override { v(canvas); }
};

}  // namespace game
