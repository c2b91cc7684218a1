#include "game/services/FBEvent.h"

#include "engine/sdk/Social.h"
#include "game/services/ServicesRunState.h"

namespace game {

const std::string& FBEvent::AdImpressionEventName() { return ServicesRunState::Get().fbAdImpression; }
const std::string& FBEvent::AdClickEventName() { return ServicesRunState::Get().fbAdClick; }
const std::string& FBEvent::AdTypeParameterName() { return ServicesRunState::Get().fbAdType; }

void FBEvent::Start() {
    auto& state = ServicesRunState::Get();
    state.fbAdImpression = eng::sdk::AppEventName::AdImpression;
    state.fbAdClick = eng::sdk::AppEventName::AdClick;
    state.fbAdType = eng::sdk::AppEventParameterName::AdType;
}

namespace {
void LogAdEvent(const std::string& name, const std::string& adType) {
    auto& social = eng::sdk::Social::Get();
    if (!social.IsInitialized() || name.empty()) return;
    social.LogAppEvent(name, {{FBEvent::AdTypeParameterName(), adType}});
}
}  // namespace

void FBEvent::LogAdImpressionEvent(const std::string& adType) { LogAdEvent(AdImpressionEventName(), adType); }

void FBEvent::LogAdClickEvent(const std::string& adType) { LogAdEvent(AdClickEventName(), adType); }

}  // namespace game
