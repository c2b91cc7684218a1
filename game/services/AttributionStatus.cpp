/*
 * Finds out where a player came from in a chain of four routines, each started on the host and
 * awaited by the one before: remote defaults, attribution answer, remote fetch, then activation
 * and the flags. The answer fills platform and campaignName, and a remote flag can later overwrite
 * platform. An exception inside a step is caught there, logged and kept in faulted, so the
 * awaiting step simply resumes and ends too. The user queries read whatever has been gathered by
 * then.
 */
#include "game/services/AttributionStatus.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/text/Case.h"
#include "engine/time/TimeSpan.h"

namespace game {

namespace {
// Awaiting a task that failed throws, which ends the awaiting task.
template <class T>
void ThrowIfFaulted(const eng::Task<T>& task, const char* what) {
    if (task.IsFaulted()) throw eng::InvalidOperation(std::string(what) + ": " + task.Error());
}

void LogStepFailure(const std::exception& e) { eng::Log::Error(std::string("Attribution step failed: ") + e.what()); }
}  // namespace

AttributionStatus::AttributionStatus(eng::Behaviour* h) : host(h) {}

// A step started from outside throws to its caller when the host is empty; one started by another
// step throws into that step's catch, which sets faulted.
eng::RoutineHandle AttributionStatus::Run(eng::Routine routine) {
    if (!host) throw eng::InvalidOperation("AttributionStatus has no host for its tasks");
    return host->StartRoutine(std::move(routine));
}

// shared_from_this needs the object to be owned by a shared_ptr already. The routines are static
// and take that pointer by value, so the object outlives every suspended step.
eng::RoutineHandle AttributionStatus::intitializeAsync() { return Run(Initialize(shared_from_this())); }

eng::RoutineHandle AttributionStatus::UpdateAttributioDataAsync(std::function<void()> callback) {
    updateCallback = std::move(callback);
    return Run(UpdateAttribution(shared_from_this()));
}

eng::RoutineHandle AttributionStatus::UpdateFirebaseDataAsync() { return Run(UpdateFirebase(shared_from_this())); }

eng::RoutineHandle AttributionStatus::FetchComplete(eng::Task<eng::NoValue> fetchTask) {
    return Run(Fetched(shared_from_this(), std::move(fetchTask)));
}

eng::Routine AttributionStatus::Initialize(std::shared_ptr<AttributionStatus> self) {
    try {
        // The defaults go in before the fetch, so both flags read false until activated remote
        // values say otherwise.
        auto defaults = eng::sdk::RemoteConfig::Get().SetDefaultsAsync({{"fromIAPAD", false}, {"fromIAAAD", false}});
        co_await defaults;
        ThrowIfFaulted(defaults, "Setting the remote defaults");
        auto update = self->UpdateAttributioDataAsync(nullptr);
        co_await update;
    } catch (const std::exception& e) {
        self->faulted = true;
        LogStepFailure(e);
    }
}

eng::Routine AttributionStatus::UpdateAttribution(std::shared_ptr<AttributionStatus> self) {
    try {
        // The SDK holds a weak pointer, so an answer that comes after the object has gone is
        // dropped and does not keep it alive.
        std::weak_ptr<AttributionStatus> weak = self;
        eng::sdk::Attribution::Get().GetAttribution([weak](const std::optional<eng::sdk::AttributionInfo>& answer) {
            auto s = weak.lock();
            if (!s) return;
            // A missing or "Organic" answer leaves platform at "Organic" and campaignName empty,
            // but still ends the wait below. Network "Tapjoy" with campaign "US IAP" sets both
            // fields.
            if (answer && answer->network != s->organicName) {
                s->platform = answer->network;
                s->campaignName = answer->campaign;
            }
            s->attributionFlag = true;
        });
        while (!self->attributionFlag) co_await eng::RealSeconds(0.1);
        if (self->faulted) co_return;
        auto update = self->UpdateFirebaseDataAsync();
        co_await update;
    } catch (const std::exception& e) {
        self->faulted = true;
        LogStepFailure(e);
    }
}

eng::Routine AttributionStatus::UpdateFirebase(std::shared_ptr<AttributionStatus> self) {
    try {
        eng::Log::Info("Fetching data...");
        auto fetch = eng::sdk::RemoteConfig::Get().FetchAsync(eng::TimeSpan());
        co_await fetch;
        // The fetch result is not tested here; Fetched judges it by LastFetchStatus.
        auto complete = self->FetchComplete(fetch);
        co_await complete;
    } catch (const std::exception& e) {
        self->faulted = true;
        LogStepFailure(e);
    }
}

eng::Routine AttributionStatus::Fetched(std::shared_ptr<AttributionStatus> self, eng::Task<eng::NoValue> fetchTask) {
    try {
        if (!fetchTask.IsDone()) {
            eng::Log::Error("Retrieval hasn't finished.");
            co_return;
        }
        auto& config = eng::sdk::RemoteConfig::Get();
        if (config.LastFetchStatus() != eng::sdk::FetchStatus::Success) {
            eng::Log::Error(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                            eng::sdk::FetchStatusName(config.LastFetchStatus()));
            co_return;
        }
        // Fetched values become readable through GetBool only once activated, so the flags are
        // read after this step.
        auto activate = config.ActivateAsync();
        co_await activate;
        ThrowIfFaulted(activate, "Activating the remote values");
        auto& active = eng::sdk::RemoteConfig::Get();
        if (active.GetBool("fromIAPAD"))
            self->platform = self->googleadsName;
        else if (active.GetBool("fromIAAAD"))
            self->platform = self->googleadsName;
        eng::Log::Info("Remote data loaded and ready for use. Last fetch time " + active.FetchTime().ToString() + ".");
        if (self->updateCallback) {
            // Moved out and cleared before the call, so it runs once and may itself register a new
            // callback without losing it.
            auto callback = std::move(self->updateCallback);
            self->updateCallback = nullptr;
            callback();
        }
    } catch (const std::exception& e) {
        self->faulted = true;
        LogStepFailure(e);
    }
}

// The leading space and the capitals matter: "US IAP" matches, "IAP_US" and "us iap" do not.
bool AttributionStatus::isIAPUser() const {
    return eng::sdk::RemoteConfig::Get().GetBool("fromIAPAD") || campaignName.find(" IAP") != std::string::npos;
}

// Any campaign name is enough, so a player from "US IAP" counts as both kinds.
bool AttributionStatus::isIAAUser() const {
    return eng::sdk::RemoteConfig::Get().GetBool("fromIAAAD") || !campaignName.empty();
}

// The list is in lower case, so the platform is lowered first; the whole name must match: "Tapjoy"
// does, "Tapjoy Ads" does not.
bool AttributionStatus::isOfferWallUser() const {
    std::string lower = eng::text::ToLowerInvariant(platform);
    return std::find(offerwallPlatform.begin(), offerwallPlatform.end(), lower) != offerwallPlatform.end();
}

void AttributionStatus::printStatus() const {
    auto b = [](bool v) { return v ? "True" : "False"; };
    eng::Log::Info("platform : " + platform + ", iaa: " + b(isIAAUser()) + ", iap: " + b(isIAPUser()) +
                   ", offerwall: " + b(isOfferWallUser()));
}

}  // namespace game
