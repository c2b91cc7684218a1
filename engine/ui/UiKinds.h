#pragma once
// What UI roles a component plays, looked up once per dynamic type, so the
// draw-order walk tells graphics, canvases, groups and masks apart without a
// chain of dynamic casts per component. Main thread only.
#include <cstdint>

namespace eng {

class Component;

namespace ui {

enum Kind : uint32_t {
    kGraphic = 1u << 0,
    kCanvas = 1u << 1,
    kCanvasGroup = 1u << 2,
    kMask = 1u << 3,
    kRectMask2D = 1u << 4,
    kSoftMask = 1u << 5,
    kGraphicRaycaster = 1u << 6,
};

uint32_t KindOf(const Component* c);

}  // namespace ui
}  // namespace eng
