#pragma once
// One plant of a map's crop layer: a growing and a ripe picture, and the ripe
// picture's idle animation (a swing, a hop or a wiggle, by the crop's type).
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

class Crop : public eng::Behaviour {
public:
    eng::Ref<eng::Image> grow;      // growing picture
    eng::Ref<eng::Image> complete;  // ripe picture
    std::string name;               // the crop's key
    int animType = 0;
    int crop_type = 0;              // crop index
    // Local scales of grow and complete as they stood when the plant was made.
    std::array<eng::Vector3, 2> preScale{eng::Vector3{1, 1, 1}, eng::Vector3{1, 1, 1}};
    float timeCount = 2;  // driver of the hop and the wiggle
    eng::Tween t;         // the idle tween of the ripe picture

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the ripe picture and plays its idle tween, or hides it and pauses the tween.
    void SetCompleteCropActive(bool b);
    // Shows the growing picture at its recorded scale, or hides it.
    void SetGrowCropActive(bool b);
    // Both pictures from the crop's key: the built-in atlas for the first maps'
    // crops, else the shown map's crop atlas; native size.
    void CropSpriteChoose();

private:
    void BuildIdleTween();
};

}  // namespace game
