#pragma once
// The social-network SDK's two ad events: an impression and a click, each
// with its ad type. Dropped (not held) while the SDK is not initialised.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class FBEvent : public eng::Behaviour {
public:
    // The SDK's standard names, read when the component starts; empty before.
    static const std::string& AdImpressionEventName();
    static const std::string& AdClickEventName();
    static const std::string& AdTypeParameterName();

    static void LogAdImpressionEvent(const std::string& adType);
    static void LogAdClickEvent(const std::string& adType);

    void Start() override;
};

}  // namespace game
