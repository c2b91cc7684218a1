#pragma once
// The attribution service's stand-in: which network and campaign brought the
// player (answered on the main thread after a scripted delay, or never), and
// events tracked by token, recorded in order.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"

namespace eng::sdk {

struct AttributionInfo {
    std::string network;
    std::string campaign;
};

class Attribution : public AppService {
public:
    static Attribution& Get();
    Attribution();

    using AttributionCallback = std::function<void(const std::optional<AttributionInfo>&)>;
    void GetAttribution(AttributionCallback callback);
    void TrackEvent(const std::string& token);

    // The script: the answer (none: the service knows nothing) and its delay
    // in game seconds; a negative delay never answers. By default "Organic"
    // with no campaign, 0.5 s after the question.
    void ScriptAttribution(std::optional<AttributionInfo> answer, double delaySeconds);
    const std::vector<std::string>& TrackedEvents() const { return tracked; }

private:
    std::optional<AttributionInfo> answer = AttributionInfo{"Organic", ""};
    double delay = 0.5;
    std::vector<std::string> tracked;
};

}  // namespace eng::sdk
