/*
 * Start launches one routine that waits frame by frame, first for the attribution chain and then
 * for the analytics service, and only then classifies the player. The classes are kept in
 * PlayerInfo, so each start compares the new result with the stored one and reports a first value
 * or a change.
 */
#include "game/services/AttributionUtility.h"

#include "engine/core/Log.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/services/ADTest.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionStatus.h"
#include "game/services/FirebaseInit.h"

namespace game {

void AttributionUtility::Start() { StartRoutine(StartUp()); }

eng::Routine AttributionUtility::StartUp() {
    status = std::make_shared<AttributionStatus>(this);
    auto task = status->intitializeAsync();
    frameCount = 0;
    // The task also stops running after a failed step; the player is then classified from the
    // values gathered so far.
    while (task.IsRunning()) {
        co_await eng::NextFrame();
        if (++frameCount % kWaitLogFrames == 0)
            eng::Log::Info("Attribution: waiting for the attribution data (" + std::to_string(frameCount) + " frames)");
    }
    // frameCount carries over: after 700 frames in the first loop, this one logs after 300 more.
    while (!FirebaseInit::IsOK()) {
        co_await eng::NextFrame();
        if (++frameCount % kWaitLogFrames == 0)
            eng::Log::Info("Attribution: waiting for the analytics service (" + std::to_string(frameCount) + " frames)");
    }
    Classify();
}

void AttributionUtility::Classify() {
    status->printStatus();
    auto* analytics = AnalyticsManager::GetInstance();
    if (kRunsOnAndroid) analytics->Attribution_platform(status->platform);

    PlayerInfo* player = PlayerInfo::GetInstance();
    // Classes are stored as 1 or -1, which leaves 0 to mean not classified yet. A stored 1 with a
    // new -1 takes the change branch; an equal value reports nothing.
    const int v = status->isIAPUser() ? 1 : -1;
    const std::string& country = ADTest::Country();
    // The test cohort: "CA" and "GD" (not "GB") from version code 22600 on.
    const bool cohort =
        kRunsOnAndroid && Date::GetInstance()->firstInVersion >= 22600 && (country == "CA" || country == "GD");
    if (player->IsIAPUser() == 0) {
        player->IsIAPUser(v);
        if (cohort) {
            if (player->IsIAPUser() > 0) player->Google_CA_GB_22600(true);
            analytics->FirstPurchaseAttribution();
        }
    } else if (v != player->IsIAPUser()) {
        player->IsIAPUser(v);
        if (cohort) analytics->PurchaseAttributionChanged();
    }

    const int w = status->isOfferWallUser() ? 1 : -1;
    if (player->IsOfferwallUser() == 0) {
        player->IsOfferwallUser(w);
        if (kRunsOnAndroid) analytics->OfferwallAttribution();
    } else if (w != player->IsOfferwallUser()) {
        player->IsOfferwallUser(w);
        if (kRunsOnAndroid) analytics->OfferwallAttributionChanged();
    }
    finished = true;
}

}  // namespace game
