#pragma once
// One start-up run's attribution answer and the remote-configuration steps
// that read the two ad-origin flags. Its tasks are routines on the main
// thread, hosted by the component that runs the start-up; they await the SDK
// tasks. A step that fails or throws ends its task (and the tasks awaiting
// it); the values gathered so far stay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/routine/Routine.h"

namespace eng {
class Behaviour;
}

namespace game {

class AttributionStatus : public std::enable_shared_from_this<AttributionStatus> {
public:
    explicit AttributionStatus(eng::Behaviour* host);

    const std::string organicName = "Organic";
    const std::string googleadsName = "Google Ads";
    std::string platform = organicName;
    std::string campaignName;
    std::function<void()> updateCallback;
    static inline const std::vector<std::string> offerwallPlatform{"tapjoy", "mistplay", "playio", "taurusx",
                                                                   "tyrads"};
    bool attributionFlag = false;

    // Each returns the running task; it reads as not running once it ended.
    eng::RoutineHandle intitializeAsync();
    eng::RoutineHandle UpdateAttributioDataAsync(std::function<void()> callback);
    eng::RoutineHandle UpdateFirebaseDataAsync();
    eng::RoutineHandle FetchComplete(eng::Task<eng::NoValue> fetchTask);

    bool isIAPUser() const;
    bool isIAAUser() const;
    bool isOfferWallUser() const;
    const std::string& getPlatform() const { return platform; }
    void printStatus() const;

    // A step failed or threw: the task chain ended early.
    bool Faulted() const { return faulted; }

private:
    static eng::Routine Initialize(std::shared_ptr<AttributionStatus> self);
    static eng::Routine UpdateAttribution(std::shared_ptr<AttributionStatus> self);
    static eng::Routine UpdateFirebase(std::shared_ptr<AttributionStatus> self);
    static eng::Routine Fetched(std::shared_ptr<AttributionStatus> self, eng::Task<eng::NoValue> fetchTask);
    eng::RoutineHandle Run(eng::Routine routine);

    eng::Ref<eng::Behaviour> host;
    bool faulted = false;
};

}  // namespace game
