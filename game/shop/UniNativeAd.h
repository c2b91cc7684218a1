#pragma once
// The native ad as the interface component uses it: registration by the
// interface elements that lay out the ad.
#include "game/shop/UniNativeAdBase.h"

namespace game {

class UniNativeAd : public UniNativeAdBase {
public:
    using UniNativeAdBase::RegisterViewForInteraction;
    // The elements' rectangles (null elements give empty ones); no camera
    // means the main camera.
    int RegisterViewForInteraction(const eng::GameObject* root, const eng::GameObject* media,
                                   const eng::GameObject* callToAction, const eng::GameObject* icon,
                                   const eng::GameObject* headline, eng::Camera* camera = nullptr);
};

}  // namespace game
