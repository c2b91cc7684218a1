/*
 * Prints a tween id: text as it stands, an object as # and its instance id.
 */
#include "engine/tween/TweenId.h"

namespace eng {

std::string TweenId::ToString() const {
    switch (kind) {
        case Kind::Text: return text;
        case Kind::Instance: return "#" + std::to_string(instance);
        case Kind::None: break;
    }
    return "";
}

}  // namespace eng
