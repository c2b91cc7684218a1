/*
 * Awake starts the analytics dependency check, and its answer becomes flags in ServicesRunState:
 * success sets the one IsOK reads, while any other outcome sets analyticsFailed and trims the held
 * events.
 */
#include "game/services/FirebaseInit.h"

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServicesRunState.h"

namespace game {

bool FirebaseInit::IsOK() { return ServicesRunState::Get().analyticsOK; }

void FirebaseInit::IsOK(bool ok) { ServicesRunState::Get().analyticsOK = ok; }

void FirebaseInit::Awake() {
    auto& analytics = eng::sdk::Analytics::Get();
    analytics.SetLogLevel("Debug");
    // The callback captures nothing and reaches the shared state itself, so it does not depend on
    // this component still existing.
    analytics.CheckAndFixDependenciesAsync().ContinueWith([](const eng::Task<eng::sdk::DependencyStatus>& task) {
        auto& state = ServicesRunState::Get();
        if (task.IsCompletedSuccessfully() && task.Result() == eng::sdk::DependencyStatus::Available) {
            eng::Log::Info("Analytics service ready");
            state.analyticsOK = true;
            return;
        }
        // The result is read only from a completed task; a failed one supplies its error text.
        std::string status = task.IsCompletedSuccessfully() ? eng::sdk::DependencyStatusName(task.Result())
                                                            : "check failed: " + task.Error();
        eng::Log::Error("Could not resolve all analytics dependencies: " + status);
        state.analyticsFailed = true;
        TrimHeldAnalyticsEvents(state);
    });
}

}  // namespace game
