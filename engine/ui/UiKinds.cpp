/*
 * Tests a component against the UI classes once per dynamic type and caches the resulting bits, so
 * later components of that type cost one map lookup.
 */
#include "engine/ui/UiKinds.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SoftMask.h"

namespace eng::ui {

uint32_t KindOf(const Component* c) {
    static std::unordered_map<const std::type_info*, uint32_t> kinds;
    // Needs a non-null c: typeid on a dereferenced null pointer throws std::bad_typeid.
    const std::type_info* type = &typeid(*c);
    auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    uint32_t k = 0;
    // Bits are combined because one type may match several classes; derived classes match as well.
    if (dynamic_cast<const Graphic*>(c)) k |= kGraphic;
    if (dynamic_cast<const Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kCanvasGroup;
    if (dynamic_cast<const Mask*>(c)) k |= kMask;
    if (dynamic_cast<const RectMask2D*>(c)) k |= kRectMask2D;
    if (dynamic_cast<const SoftMask*>(c)) k |= kSoftMask;
    if (dynamic_cast<const GraphicRaycaster*>(c)) k |= kGraphicRaycaster;
    kinds.emplace(type, k);
    return k;
}

}  // namespace eng::ui
