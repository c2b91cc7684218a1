/*
 * Reads the setting on every call and returns a new client each time; an unset mode falls back to
 * "none" and so selects ConfigUtilityClient.
 */
#include "game/shop/AdClientChoice.h"

#include "engine/core/Settings.h"
#include "game/shop/ConfigUtilityClient.h"
#include "game/shop/DummyConfigUtilityClient.h"

namespace game {

std::shared_ptr<IConfigUtilityClient> MakeConfigUtilityClient() {
    if (eng::Settings::Get<std::string>("ads.mode", "none") == "dummy") return std::make_shared<DummyConfigUtilityClient>();
    return std::make_shared<ConfigUtilityClient>();
}

}  // namespace game
