/*
 * Records what the game asks of the social SDK and answers each request later through the
 * main-thread queue that runs on unscaled time. The user id is the whole login state: a successful
 * login sets it, LogOut clears it, and graph requests depend on it. A login also hides the game
 * and shows it again around its answer, through the callback stored by Init. Login outcomes are
 * fixed when asked, whereas init, graph and share outcomes are read when their answer is raised.
 */
#include "engine/sdk/Social.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/sdk/StandIns.h"

namespace eng::sdk {

Social& Social::Get() { return App::Current().Service<Social>(); }

void Social::Init(std::function<void()> onInit, std::function<void(bool)> visibility) {
    onVisibility = std::move(visibility);
    MainThreadRealTimeEvents().At(Time::UnscaledTime() + initDelay, [this, onInit = std::move(onInit)] {
        // onInit runs after a failure too, so the game has to check IsInitialized inside it.
        initialized = initSucceeds;
        Log::Info(initialized ? "Social SDK initialised" : "Social SDK failed to initialise (scripted)");
        if (onInit) onInit();
    });
}

void Social::ActivateApp() { ++activations; }

void Social::SetVisible(bool shown) {
    // The visibility callback is optional, and before Init there is none.
    if (onVisibility) onVisibility(shown);
}

void Social::LogInWithReadPermissions(const std::vector<std::string>& perms,
                                      std::function<void(const LoginResult&)> callback) {
    permissions = perms;
    // The login screen covers the game from the next frame until the answer.
    MainThreadRealTimeEvents().At(Time::UnscaledTime(), [this] { SetVisible(false); });
    // Unscripted, the answer comes from the settings: "social.user_id" logs that
    // account in, and without it the login fails.
    ScriptedLogin outcome = loginOutcome;
    // Outcome and text are copied now, so a ScriptLogin made while the login screen is up affects
    // only later logins.
    std::string answer = loginText;
    if (!loginScripted) {
        answer = Settings::Get<std::string>("social.user_id", "");
        outcome = answer.empty() ? ScriptedLogin::Error : ScriptedLogin::Success;
        if (answer.empty()) answer = "No account is set up for this device";
    }
    // Queued after the hide event, so even with delay 0, when both are due together, the game is
    // hidden first and shown second.
    MainThreadRealTimeEvents().At(Time::UnscaledTime() + loginDelay, [this, callback = std::move(callback), outcome,
                                               text = answer] {
        LoginResult r;
        switch (outcome) {
            case ScriptedLogin::Success:
                // Set before the callback runs, so IsLoggedIn is already true inside it. A
                // cancelled or failed login leaves an earlier user logged in.
                userId = text;
                r.userId = text;
                r.rawResult = "{\"granted_permissions\":\"public_profile\"}";
                break;
            case ScriptedLogin::Cancelled:
                r.cancelled = true;
                r.rawResult = "{\"cancelled\":true}";
                break;
            case ScriptedLogin::Error:
                // The error must not be empty, because an empty one means the login did not fail.
                r.error = text.empty() ? "Login failed" : text;
                break;
        }
        // The game is shown again before the callback, so the handler does not run while the game
        // counts as hidden.
        SetVisible(true);
        if (callback) callback(r);
    });
}

void Social::LogOut() { userId.clear(); }

void Social::GraphGet(const std::string& path, std::function<void(const GraphResult&)> callback) {
    // The path is only recorded; it has no influence on the answer.
    graphPaths.push_back(path);
    MainThreadRealTimeEvents().At(Time::UnscaledTime(), [this, callback = std::move(callback)] {
        GraphResult r;
        // A scripted error wins over a missing login. Both are checked when the answer is raised,
        // so logging out after the request still makes it fail.
        if (!graphError.empty()) {
            r.error = graphError;
        } else if (!IsLoggedIn()) {
            r.error = "No access token";
        } else {
            r.texture = std::make_shared<Texture2D>(graphSize, graphSize);
            auto& px = r.texture->Pixels();
            // Each step of four fills one group with the same values, giving a picture of one flat
            // colour.
            for (size_t i = 0; i < px.size(); i += 4) {
                px[i] = 66;
                px[i + 1] = 103;
                px[i + 2] = 178;
                px[i + 3] = 255;
            }
        }
        if (callback) callback(r);
    });
}

void Social::ShareLink(const std::string& uri, const std::string&, const std::string&, const std::string&,
                       std::function<void(const ShareResult&)> callback) {
    // Recorded before the outcome is known, so cancelled and failed shares are listed too.
    shared.push_back(uri);
    MainThreadRealTimeEvents().At(Time::UnscaledTime(), [this, callback = std::move(callback)] {
        ShareResult r;
        if (shareOutcome == ScriptedLogin::Cancelled) r.cancelled = true;
        else if (shareOutcome == ScriptedLogin::Error) r.error = shareError.empty() ? "Share failed" : shareError;
        else r.postId = "scripted-post";
        if (callback) callback(r);
    });
}

void Social::LogAppEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    appEvents.push_back({name, params});
}

void Social::ScriptInit(bool succeeds, double delaySeconds) {
    initSucceeds = succeeds;
    initDelay = delaySeconds;
}

void Social::ScriptLogin(ScriptedLogin outcome, const std::string& text, double delaySeconds) {
    // Never reset here, so after the first script the account setting is no longer consulted.
    loginScripted = true;
    loginOutcome = outcome;
    // A success needs some id, because an empty user id counts as logged out.
    loginText = text.empty() && outcome == ScriptedLogin::Success ? "10000000000001" : text;
    loginDelay = delaySeconds;
}

void Social::ScriptGraph(const std::string& error, int size) {
    graphError = error;
    // A size of zero or less falls back to 98 pixels a side.
    graphSize = size > 0 ? size : 98;
}

void Social::ScriptShare(ScriptedLogin outcome, const std::string& error) {
    shareOutcome = outcome;
    shareError = error;
}

}  // namespace eng::sdk
