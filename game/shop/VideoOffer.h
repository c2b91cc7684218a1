#pragma once
// The watch button of the small video offers: the click logged under its
// label, the no-video notice when nothing is loaded, else the video of `kind`.
#include "game/shop/RewardVideoType.h"

namespace game::VideoOffer {

// Whether a rewarded video is loaded.
bool HasVideo();
// Logs the click (unless label is null); false (with the notice) without a
// video, else shows the video.
bool Watch(RewardVideoType kind, const char* label);

}  // namespace game::VideoOffer
