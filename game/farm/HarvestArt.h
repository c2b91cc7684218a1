#pragma once
// The harvest icons of the crops (crop key + "收获" in the map screen atlas),
// painted into that atlas when it has none, and their placement at a size.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game::HarvestArt {

// The harvest icon of crop k; null outside the crop table.
eng::SpritePtr CropIcon(int k);
// The image shows crop k's icon at native size, resized so that its larger side is `side`.
void ShowCropIcon(eng::Image* image, int k, float side);

}  // namespace game::HarvestArt
