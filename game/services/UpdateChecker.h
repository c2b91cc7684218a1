#pragma once
// The game's bridge to the update-checker library on the Android side
// (org.quillbrook.updatechecker.BridgeUpdateChecker): it loads the update
// configuration at start, queues the launch prompt for the launch and forced
// update types, counts deals for the interval prompts, and spots an update made
// after a prompt's OK, which earns the prompt's reward form.
#include <functional>
#include <string>

#include "engine/android/JavaValue.h"
#include "engine/core/Behaviour.h"
#include "engine/invoke/Methods.h"
#include "game/services/UpdateRequest.h"

namespace game {

class UpdateChecker : public eng::Behaviour {
public:
    static constexpr const char* kClassName = "org.quillbrook.updatechecker.BridgeUpdateChecker";

    // The registered checker, made on its persistent object "UpdateChecker" when none exists.
    static UpdateChecker* Instance();
    static inline eng::Ref<UpdateChecker> instance;

    eng::android::JavaObject updateChecker;  // the library object; null when it could not be had
    std::function<void(const std::string&)> configLoadAction, configFailureAction;
    // This run found an update made after a prompt's OK; the prompt shows its reward form.
    static inline bool isUpdated = false;
    bool isCheck = false;          // the update check ran in this run
    UpdateRequest updateRequest;   // the last configuration
    int interval = 0;              // deals since the last interval prompt

    // The library calls; each answers 0, false or "" when the bridge throws.
    void Init();
    void SetLanguage(const std::string& code);
    void SetUpdateRewardDefault(bool b);
    int GetUpdateType();
    std::string GetUpdateTitle();
    std::string GetUpdatePositiveBtnText();
    std::string GetUpdateNegativeBtnText();
    std::string GetUpdateContent();
    std::string GetRewardTitle();
    std::string GetRewardBtnText();
    std::string GetRewardContent(int coins);
    void SetUpdatePushShow(bool isLaunch);
    void SetUpdatePushOk(bool isLaunch);
    void SetUpdatePushCancel(bool isLaunch);
    void SetUpdatePushExit(bool isLaunch);
    // Wrapped for completeness; the game's flow does not call them.
    void LoadConfig();
    std::string GetUpdatePackageName();
    int GetInterval();
    bool HasReward();
    void ConsumeReward();

    // The library's answers, delivered as messages to the object "UpdateChecker".
    void OnConfigLoad(const std::string& config);
    void OnConfigFailure(const std::string& error);
    // Whether the player updated after pressing a prompt's OK; queues the reward form when so.
    static bool CheckIsUpdated(const UpdateRequest& request);
    // The end of a level's deal: the interval prompt of types 2 and 3.
    void AddInterval();
    // The library's language code of a language index; "" above 38.
    static std::string GetLanguage(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Declare(eng::Methods<UpdateChecker> m) {
        m.Message("OnConfigLoad", &UpdateChecker::OnConfigLoad)
            .Message("OnConfigFailure", &UpdateChecker::OnConfigFailure);
    }
};

}  // namespace game
