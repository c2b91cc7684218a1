#pragma once
// The one place the ad client is chosen: the setting `ads.mode` = dummy gives
// the client without ads (no library call at all); any other value the
// Android-library client.
#include <memory>

#include "game/shop/IConfigUtilityClient.h"

namespace game {

std::shared_ptr<IConfigUtilityClient> MakeConfigUtilityClient();

}  // namespace game
