#pragma once
// The update-checker library's stand-in
// (org.quillbrook.updatechecker.BridgeUpdateChecker on the Android bridge).
// One second of game time after `init` (or `loadConfig`) it answers from its
// own thread by sending "OnConfigLoad" with the configuration as JSON, or
// "OnConfigFailure" with an error text, to the object named "UpdateChecker";
// the message travels through the inbox, so it is handled in step 2 of the
// next frame. By default the update type is 0 (no prompt).
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdk/LibraryThread.h"

namespace eng::android {
class Bridge;
}

namespace eng::sdk {

struct UpdateScript {
    bool fails = false;
    std::string failure = "Network error";
    double answerDelay = 1.0;
    int updateType = 0;
    int playVersion = 0;
    std::string packageName = "org.quillbrook.cards";
    int interval = 0;
    std::string title = "New version", content = "A new version is ready.";
    std::string positiveText = "Update", negativeText = "Later";
    std::string rewardTitle = "Thanks for updating", rewardButton = "Collect";
    std::string rewardContent = "You got {0} coins!";  // {0}: getRewardContent's coin count
    bool hasReward = false;
};

class UpdateChecker {
public:
    static UpdateChecker& Get();

    void SetScript(UpdateScript script);
    UpdateScript Script() const;
    // The configuration message OnConfigLoad carries.
    std::string ConfigJson() const;
    // setLanguage, setUpdatePush*(…) and the rest, in call order ("setLanguage fr").
    std::vector<std::string> Calls() const;

    void RaiseDue(double now) { thread.RaiseDue(now); }
    void Shutdown() { thread.Stop(); }
    static void RegisterClasses(android::Bridge& bridge, const std::shared_ptr<UpdateChecker>& self);

private:
    void ScheduleAnswer();
    void Note(const std::string& call);

    mutable std::mutex mutex;
    UpdateScript script;
    std::vector<std::string> calls;
    LibraryThread thread;
};

}  // namespace eng::sdk
