#include "engine/sdk/StandIns.h"

#include "engine/android/Bridge.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Store.h"
#include "engine/sdk/UpdateChecker.h"

namespace eng::sdk {
namespace {
class MainThreadEventService : public AppService {
public:
    MainThreadEventService() {
        App::Current().AddHook(FrameStep::Services, 10, [this] {
            RaiseDueOnMainThread(events, Time::TimeAsDouble(), "main thread");
            RaiseDueOnMainThread(realTime, Time::UnscaledTime(), "main thread");
        });
    }
    DueEvents events, realTime;
};
}  // namespace

DueEvents& MainThreadEvents() { return App::Current().Service<MainThreadEventService>().events; }

DueEvents& MainThreadRealTimeEvents() { return App::Current().Service<MainThreadEventService>().realTime; }

void Install() {
    android::Bridge::Start();
    // The reference is dropped: the first request builds the service, whose constructor adds the
    // hook.
    MainThreadEvents();
    AdMediation::Get();
    UpdateChecker::Get();
    Store::Get();
}

}  // namespace eng::sdk
