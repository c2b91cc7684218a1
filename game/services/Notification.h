#pragma once
// The local reminders. So far: cancelling one by id (the harvest reminder when a harvest is collected).
#include "engine/core/Behaviour.h"
#include "engine/sdk/Notifications.h"

namespace game {

class Notification : public eng::Behaviour {
public:
    static constexpr int harvestID = 999;  // the harvest reminder
    static int HarvestID() { return harvestID; }
    // Cancels the reminder of that id, if one is scheduled.
    static void Cancel(int id) { eng::sdk::Notifications::Get().Cancel(id); }
};

}  // namespace game
