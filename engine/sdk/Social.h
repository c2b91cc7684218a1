#pragma once
// The social-network SDK's stand-in. No social service is reachable here:
// initialisation, login, the graph request for the profile picture and link
// sharing answer as scripted, on the main thread, in step 3 of the first
// frame at or after their scripted delay (default 0: the next frame). While
// its login screen is up the SDK tells the game it is hidden, through the
// visibility callback given to Init; the game sets its time scale from it.
// Its delays count in unscaled time, as its screens stop game time.
// The user id is never logged.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/render/Sprite.h"

namespace eng::sdk {

struct LoginResult {
    std::string error;  // empty unless the login failed
    bool cancelled = false;
    std::string rawResult;
    std::string userId;  // the access token's user, empty unless logged in
};

struct GraphResult {
    std::string error;  // empty on success
    std::shared_ptr<Texture2D> texture;
};

struct ShareResult {
    std::string error;
    bool cancelled = false;
    std::string postId;
};

// The standard app-event names of ad impressions and clicks and their ad-type parameter.
namespace AppEventName {
inline const std::string AdImpression = "AdImpression";
inline const std::string AdClick = "AdClick";
}  // namespace AppEventName
namespace AppEventParameterName {
inline const std::string AdType = "ad_type";
}  // namespace AppEventParameterName

struct AppEventRecord {
    std::string name;
    std::map<std::string, std::string> params;
};

enum class ScriptedLogin { Success, Cancelled, Error };

class Social : public AppService {
public:
    static Social& Get();

    void Init(std::function<void()> onInit, std::function<void(bool gameShown)> onVisibility = nullptr);
    bool IsInitialized() const { return initialized; }
    void ActivateApp();
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback);
    bool IsLoggedIn() const { return !userId.empty(); }
    // The logged-in user's id, "" when none.
    const std::string& UserId() const { return userId; }
    void LogOut();
    void GraphGet(const std::string& path, std::function<void(const GraphResult&)> callback);
    void ShareLink(const std::string& uri, const std::string& title, const std::string& description,
                   const std::string& photoUri, std::function<void(const ShareResult&)> callback);
    void LogAppEvent(const std::string& name, const std::map<std::string, std::string>& params = {});

    // The script.
    void ScriptInit(bool succeeds, double delaySeconds = 0);
    // The next logins: success with a user id, cancelled, or an error text.
    // Until a script is given, the setting "social.user_id" names the account
    // that logs in; without it a login fails.
    void ScriptLogin(ScriptedLogin outcome, const std::string& userIdOrError = "", double delaySeconds = 0);
    // Graph requests answer a size x size picture, or fail with the error.
    void ScriptGraph(const std::string& error = "", int size = 98);
    void ScriptShare(ScriptedLogin outcome, const std::string& error = "");

    // The recorders.
    const std::vector<AppEventRecord>& AppEvents() const { return appEvents; }
    int ActivateCount() const { return activations; }
    const std::vector<std::string>& GraphPaths() const { return graphPaths; }
    const std::vector<std::string>& SharedLinks() const { return shared; }
    // The permissions of the last login.
    const std::vector<std::string>& LastPermissions() const { return permissions; }

private:
    void SetVisible(bool shown);

    bool initialized = false;
    bool initSucceeds = true;
    double initDelay = 0;
    std::function<void(bool)> onVisibility;
    std::string userId;
    bool loginScripted = false;  // false: the answer comes from the settings
    ScriptedLogin loginOutcome = ScriptedLogin::Success;
    std::string loginText = "10000000000001";
    double loginDelay = 0;
    std::string graphError;
    int graphSize = 98;
    ScriptedLogin shareOutcome = ScriptedLogin::Success;
    std::string shareError;
    int activations = 0;
    std::vector<AppEventRecord> appEvents;
    std::vector<std::string> graphPaths, shared, permissions;
};

}  // namespace eng::sdk
