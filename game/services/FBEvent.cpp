/*
 * Both methods send a single app event through the shared social SDK instance, with the caller's
 * ad type as its one parameter.
 */
#include "game/services/FBEvent.h"

#include "engine/sdk/Social.h"

namespace game {

void FBEvent::LogAdImpressionEvent(const std::string& adType) {
    eng::sdk::Social::Get().LogAppEvent(eng::sdk::AppEventName::AdImpression, {{eng::sdk::AppEventParameterName::AdType, adType}});
}

void FBEvent::LogAdClickEvent(const std::string& adType) {
    eng::sdk::Social::Get().LogAppEvent(eng::sdk::AppEventName::AdClick, {{eng::sdk::AppEventParameterName::AdType, adType}});
}

}  // namespace game
