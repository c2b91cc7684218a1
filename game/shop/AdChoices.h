#pragma once
// The ad-choices corner of a native ad: its icon, downloaded from the ad's
// address, and the link it opens when tapped. Starts fully transparent and
// takes no input until the host shows it.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

namespace game {

class AdChoices : public eng::Behaviour {
public:
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Text> text;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    std::string imageUrl;
    std::string linkURL;

    void Awake() override;
    // Downloads imageUrl and shows it centred in `image`; run with StartRoutine.
    eng::Routine LoadAdChoicesImage();
    // Opens linkURL when it is a web address; anything else is logged and ignored.
    void AdChoicesTapped();

private:
    // The downloaded icon; the image holds a reference to it.
    std::unique_ptr<eng::Sprite> sprite;
};

}  // namespace game
