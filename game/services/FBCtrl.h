#pragma once
// The account login: the login kind the player started last, the guard
// against moving one device's progress between accounts, and the logout.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/data/Date.h"

namespace eng::sdk {
struct LoginResult;
}  // namespace eng::sdk

namespace game {

enum class LoginType { None = 0, FB = 1, Mail = 2 };

class FBCtrl : public eng::Behaviour {
public:
    // The registered one, or a bare one made on first use.
    static FBCtrl* GetInstance();

    // Creation: the SDK is initialised when it is not; once it is, the app
    // activation goes out and the picture is fetched on the next frame.
    void Awake() override;
    // Scene start: a logged-in player's cached picture goes to the player head.
    void Start() override;
    // Coming back from a pause fetches the picture again.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Logged in by social network or e-mail.
    static bool IsLogin() { return Date::GetInstance()->login > 0; }

    // The kind of the login started last; copied into the save's login when an upload or download succeeds.
    static inline ::game::LoginType LoginType = ::game::LoginType::None;

    // The account-switch guard, for both login kinds: within 100 open levels of
    // a logout, only the account logged out last may log in again. A refusal
    // shows the notice with the previous id of this kind and the logout level.
    static bool RefusesSwitch(::game::LoginType kind, const std::string& id);

    // Starts a social login: the SDK is initialised first when it is not. While
    // the SDK's screens hide the game its time stands still.
    static void Init();
    static void InitCallback();
    static void Login();
    // A logged-in user passes the guard and starts the cloud download; anything
    // else shows the login-failed state. No id or raw SDK answer is logged.
    static void AuthCallback(const eng::sdk::LoginResult& result);

    // After a successful upload: the login kind follows the ids, the settings
    // panel's player line is rewritten and it closes, the map's login button goes.
    static void IsLoggedIn();

    // Logs out of either kind: the picture goes, the ids move to their
    // "previous" keys and the cloud id falls back to the guest id.
    static void Logout();

    // A player with an earlier login (or a cloud id left by a logout) goes
    // straight to the download; a first login records its kind and shows the
    // first-login reward.
    void IsFirstTimeLogin();

    // Shares a link through the SDK; a cancelled or failed share runs
    // onFailure, a posted one onSuccess (either may be empty).
    void FBShareLink(const std::string& uri, const std::string& title, const std::string& description,
                     const std::string& photoUri, std::function<void()> onSuccess = nullptr,
                     std::function<void()> onFailure = nullptr);
    // Logs the outcome of a login-status query, without the user id.
    static void LoginStatusCallback(const eng::sdk::LoginResult& result);
    void test() {}

private:
    // App activation, then the picture on the next frame.
    static void ActivateAndFetch();
    static inline eng::Ref<FBCtrl> instance;
};

}  // namespace game
