/*
 * Connects the social SDK with the player's account. Awake and each resume bring the SDK up and
 * refresh the profile picture; Init is the separate path that goes on to a login. A login answer
 * passes RefusesSwitch before its id is stored and the download starts. Logout moves the current
 * id into the Pre fields, which RefusesSwitch reads at the next login. Login kinds are stored as 1
 * for Facebook, 2 for mail and 0 for none.
 */
#include "game/services/FBCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/Prefs.h"
#include "engine/sdk/Social.h"
#include "game/core/DelayManager.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/events/EventManager.h"
#include "game/core/events/FbHeadChangeEvent.h"
#include "game/services/FaceBookPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

namespace game {

FBCtrl* FBCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("FBCtrl")->AddComponent<FBCtrl>();
    return instance.Get();
}

namespace {

// While the SDK's screens hide the game its time stands still.
void OnVisibility(bool gameShown) { eng::Time::SetTimeScale(gameShown ? 1.f : 0.f); }

}  // namespace

// Serves both as a direct call and as the SDK's init callback, so it checks again that the
// initialisation worked.
void FBCtrl::ActivateAndFetch() {
    auto& social = eng::sdk::Social::Get();
    if (!social.IsInitialized()) return;  // the SDK logged its failure
    social.ActivateApp();
    DelayManager::DelayCallBack(0.f, [] { Date::DownloadPicture(); });
}

void FBCtrl::Awake() {
    // Unlike an overwrite, this keeps a controller that is already registered.
    if (!instance) instance = eng::Ref<FBCtrl>(this);
    auto& social = eng::sdk::Social::Get();
    if (social.IsInitialized()) ActivateAndFetch();
    else social.Init(ActivateAndFetch, OnVisibility);
}

void FBCtrl::Start() {
    if (IsLogin())
        if (eng::Sprite* picture = Date::LoadProfilePicture()) {
            Event::FbHeadChangeEvent head;
            head.sprite = eng::Ref<eng::Sprite>(picture);
            Event::EventManager::Broadcast(head);
        }
    eng::Log::Info("LoggedIn");
}

void FBCtrl::OnApplicationPause(bool paused) {
    // Only the return to the game matters. If the SDK is still not initialised by then, the
    // initialisation is asked for again.
    if (paused) return;
    auto& social = eng::sdk::Social::Get();
    if (social.IsInitialized()) {
        Date::DownloadPicture();
        social.ActivateApp();
    } else {
        social.Init(
            [] {
                auto& sdk = eng::sdk::Social::Get();
                if (!sdk.IsInitialized()) return;
                Date::DownloadPicture();
                sdk.ActivateApp();
            },
            OnVisibility);
    }
}

void FBCtrl::OnDestroy() {
    // A second controller going away leaves the registered one in place.
    if (instance.Get() == this) instance = nullptr;
}

// Returns true when the login must be turned down because the player last logged out of another
// account. The block lifts 100 levels on: with a logout level of 50, any account is accepted from
// 150 open levels.
bool FBCtrl::RefusesSwitch(::game::LoginType kind, const std::string& id) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int logoutLevel = player->LevelLogout();
    if (LevelDate::GetInstance()->OpenLevelCount() >= logoutLevel + 100) return false;
    const std::string preFb = player->PreFbUserID(), preMail = player->PreMailAddress();
    const bool social = kind == ::game::LoginType::FB;
    const std::string& same = social ? preFb : preMail;
    const std::string& other = social ? preMail : preFb;
    // After logging out of Facebook account A, only A passes: B differs from the remembered id,
    // and a mail login finds the Facebook id in other. With nothing remembered, every id passes.
    if (other.empty() && (same.empty() || same == id)) return false;
    // The panel only informs the player; the login is refused even when there is no UI to show it.
    if (auto ui = MyUIManager::GetInstance())
        if (auto panel = ui->faceBookPanel()) panel->AntiCheating(same, logoutLevel);
    return true;
}

void FBCtrl::Init() {
    auto& social = eng::sdk::Social::Get();
    if (social.IsInitialized()) {
        social.ActivateApp();
        Login();
        return;
    }
    // InitCallback goes on to the login once the SDK is ready, so both branches end in Login.
    social.Init(InitCallback, OnVisibility);
}

void FBCtrl::InitCallback() {
    auto& social = eng::sdk::Social::Get();
    if (!social.IsInitialized()) {
        eng::Log::Warning("Failed to Initialize the Facebook SDK");
        return;
    }
    social.ActivateApp();
    Login();
}

void FBCtrl::Login() { eng::sdk::Social::Get().LogInWithReadPermissions({"public_profile", "user_gender"}, AuthCallback); }

void FBCtrl::AuthCallback(const eng::sdk::LoginResult& result) {
    if (eng::sdk::Social::Get().IsLoggedIn() && !result.userId.empty()) {
        // Checked before anything is stored, so a refused account leaves the player's current id
        // as it was.
        if (RefusesSwitch(::game::LoginType::FB, result.userId)) return;
        // Stored first, so the id is already in place when the download starts.
        PlayerInfo::GetInstance()->FBUserID(result.userId);
        eng::Log::Info("fbID:");
        Date::GetInstance()->download();
        return;
    }
    // The fixed texts only: the SDK's raw answer may carry the id.
    if (!result.error.empty()) eng::Log::Warning("Error Response:\n");
    else if (result.cancelled) eng::Log::Warning("Cancelled Response:\n");
    else if (result.rawResult.empty()) eng::Log::Warning("Empty Response\n");
    else eng::Log::Warning("Success Response:\n");
    // Reached after an error, a cancellation, or an answer without a user id, even one logged as a
    // success.
    if (auto ui = MyUIManager::GetInstance())
        if (auto panel = ui->faceBookPanel()) panel->LoginFailed();
}

// Records the login kind from the stored ids and updates the UI. A Facebook id takes precedence
// over a mail address; with neither, the kind stays as it was.
void FBCtrl::IsLoggedIn() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    Date* date = Date::GetInstance();
    if (!player->FBUserID().empty()) date->Login(1);
    else if (!player->MailAddress().empty()) date->Login(2);
    auto ui = MyUIManager::GetInstance();
    if (!ui) return;
    // Asked first, so setPanel() is called only when the settings panel exists.
    if (ui->IsExist<SetPanel>())
        if (auto settings = ui->setPanel()) {
            settings->IsLoggedIn(date->Login());
            if (settings->isActiving) settings->SET_PANEL_ACTIVE(false);
        }
    if (ui->mainPanel) ui->mainPanel->LoginBtnActive(false);
}

void FBCtrl::Logout() {
    auto& social = eng::sdk::Social::Get();
    if (social.IsLoggedIn()) social.LogOut();
    Event::FbHeadChangeEvent head;
    eng::Prefs::DeleteKey("ProfilePicture");
    eng::Prefs::Save();
    // The event carries no sprite, which tells listeners that the picture is gone.
    Event::EventManager::Broadcast(head);

    PlayerInfo* player = PlayerInfo::GetInstance();
    Date* date = Date::GetInstance();
    // If this name is not empty, the next IsFirstTimeLogin goes straight to the download.
    player->Before_UserID(player->USER_NAME());
    // Both remembered accounts are cleared before one is set, so at most the account being left
    // remains for RefusesSwitch to compare.
    player->PreMailAddress("");
    player->PreFbUserID("");
    if (date->Login() == 1) {
        player->PreFbUserID(player->FBUserID());
        player->FBUserID("");
    } else if (date->Login() == 2) {
        player->PreMailAddress(player->MailAddress());
        player->MailAddress("");
    }
    if (auto ui = MyUIManager::GetInstance(); ui && ui->mainPanel) ui->mainPanel->LoginBtnActive(true);
    date->IsFirstTimeLogin(0);
    // Reset last, because the branches above need the old kind to know which id to move.
    date->Login(0);
}

void FBCtrl::IsFirstTimeLogin() {
    Date* date = Date::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // A player with a recorded first login or an earlier user name gets the download; anyone else
    // is marked with the login kind and congratulated.
    if (date->IsFirstTimeLogin() != 0 || !player->Before_UserID().empty()) {
        date->download();
        return;
    }
    if (!player->FBUserID().empty()) date->IsFirstTimeLogin(1);
    else if (!player->MailAddress().empty()) date->IsFirstTimeLogin(2);
    if (auto ui = MyUIManager::GetInstance())
        if (auto panel = ui->faceBookPanel()) panel->Congratulations();
}

void FBCtrl::FBShareLink(const std::string& uri, const std::string& title, const std::string& description,
                         const std::string& photoUri, std::function<void()> onSuccess, std::function<void()> onFailure) {
    eng::sdk::Social::Get().ShareLink(uri, title, description, photoUri,
                                      [onSuccess, onFailure](const eng::sdk::ShareResult& result) {
                                          // A cancelled share counts as a failure. Either callback
                                          // may be empty and is then skipped.
                                          if (result.cancelled || !result.error.empty()) {
                                              eng::Log::Warning("ShareLink Faild");
                                              if (onFailure) onFailure();
                                          } else {
                                              eng::Log::Info("ShareLink success!");
                                              if (onSuccess) onSuccess();
                                          }
                                      });
}

// Only logs the outcome; no player data changes here. An error is reported ahead of a missing id.
void FBCtrl::LoginStatusCallback(const eng::sdk::LoginResult& result) {
    // The user id is the cloud save's whole key, so it stays out of the log.
    if (!result.error.empty()) eng::Log::Warning("Error: " + result.error);
    else if (result.userId.empty()) eng::Log::Warning("Failure: Access Token could not be retrieved");
    else eng::Log::Info("Success: ");
}

}  // namespace game
