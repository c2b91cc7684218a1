#pragma once
// The interface component that hosts one native ad: the game lays out the
// ad's parts, the ad library draws its own views over their rectangles.
#include <memory>

#include "engine/android/JavaValue.h"
#include "engine/core/Behaviour.h"
#include "game/shop/UniNativeAd.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class AdChoices;

class UniNativeAdObject : public eng::Behaviour {
public:
    std::shared_ptr<UniNativeAd> nativeAd;
    eng::Ref<eng::Text> advertiserName, socialContext, body, sponsored, headline;
    eng::Ref<eng::GameObject> mediaView, iconImage;
    // Its call-to-action text is the button's child text.
    eng::Ref<eng::Button> callToActionButton;
    eng::Ref<AdChoices> adChoices;

    // Shows the object first when it is not active and enabled, then loads.
    void LoadResourceAndShowAd(eng::android::JavaObject ad);
    // Replaces the held ad (disposing it) with a new model of this ad, lays
    // the views over this object's elements and copies the texts.
    void LoadAd(eng::android::JavaObject ad);
    void ShowAd();
    void HideAd();
    // Hides, then lets go of the ad without disposing it.
    void Reset();
    // True while the hosting object is inactive.
    bool isHidden() const;
    std::shared_ptr<UniNativeAd> getNativeAd() const { return nativeAd; }

    void OnEnable() override;
};

}  // namespace game
