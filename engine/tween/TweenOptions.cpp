/*
 * Gives a loop type its printable name; a value outside the enum yields Unknown.
 */
#include "engine/tween/TweenOptions.h"

namespace eng {

const char* LoopTypeName(LoopType type) {
    switch (type) {
        case LoopType::Restart: return "Restart";
        case LoopType::Yoyo: return "Yoyo";
        case LoopType::Incremental: return "Incremental";
    }
    return "Unknown";
}

}  // namespace eng
