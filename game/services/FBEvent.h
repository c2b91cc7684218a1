#pragma once
// The social network's standard ad events, sent through its SDK.
#include <string>

namespace game {

class FBEvent {
public:
    static void LogAdImpressionEvent(const std::string& adType);
    static void LogAdClickEvent(const std::string& adType);
};

}  // namespace game
