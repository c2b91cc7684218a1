/*
 * Turns five game objects into their interface rectangles and hands them, with the camera, to the
 * base class, which measures and registers them.
 */
#include "game/shop/UniNativeAd.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {
const eng::RectTransform* RectOf(const eng::GameObject* go) {
    // A transform that is not a RectTransform gives null, as a null object does, and the base
    // measures null as an empty rectangle.
    return go ? dynamic_cast<const eng::RectTransform*>(go->GetTransform()) : nullptr;
}
}  // namespace

int UniNativeAd::RegisterViewForInteraction(const eng::GameObject* root, const eng::GameObject* media,
                                            const eng::GameObject* callToAction, const eng::GameObject* icon,
                                            const eng::GameObject* headline, eng::Camera* camera) {
    return UniNativeAdBase::RegisterViewForInteraction(RectOf(root), RectOf(media), RectOf(callToAction), RectOf(icon),
                                                       RectOf(headline), camera);
}

}  // namespace game
