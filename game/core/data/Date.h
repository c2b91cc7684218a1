#pragma once
// The player-data hub: repairs and loads the save file into itself and the
// three records when it is created, keeps the settings, the login kind, the
// version keys, the leave time and the come-back counters, and saves
// everything in one bulk save on pause and quit after refreshing the backup.
#include <string>

#include "engine/containers/Dictionary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/save/SaveFile.h"
#include "engine/time/DateTime.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/SaveData.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng
namespace eng::sdk {
struct GraphResult;
}  // namespace eng::sdk

namespace game {

class PlayerInfo;
class LevelDate;
class TaskDate;

class Date : public eng::Behaviour {
public:
    // The registered hub; a bare one (nothing loaded) is created when none is.
    static Date* GetInstance();

    // A hub made by a scene loads the save file when it wakes; a bare one does not.
    explicit Date(bool loadOnAwake = true) : loadOnAwake(loadOnAwake) {}

    // Set when the saved level list was cut: the next load rebuilds the baskets.
    bool needFixd = false;
    // The save file of every key access; the bare name until the hub is created.
    static inline std::string dataPath = eng::SaveFile::DefaultFile;

    eng::Ref<game::PlayerInfo> playerInfo;
    eng::Ref<game::LevelDate> levelDate;
    eng::Ref<game::TaskDate> TaskDate;

    bool isBgMusicMute = false, isSoundMute = false, isNotification = true, isFirstPurChase = false;
    eng::DateTime fristInGameTime;
    eng::DateTime leaveGameTime;
    std::string version_Previous;  // "0" on a first run
    int firstInVersion = 0;
    int VersionCode = 0;
    int updateBtnVersion = 0;
    bool isFirstTimeLoginFB = false;
    int isFirstTimeLogin = 0;  // 0 none, 1 social network, 2 e-mail
    int leaveGameSecondCount = 0;
    int comebackAllCount = 0, comebackCount = 0;
    eng::DateTime comebackTime;
    int mapNum = 1;
    bool isDownloadData = false;  // a cloud download was just applied
    bool isLogin = false;         // legacy login flag
    int login = 0;                // 0 none, 1 social network, 2 e-mail
    static inline SaveData localData;

    bool IsBgMusicMute() const { return isBgMusicMute; }
    void IsBgMusicMute(bool v) { Store(isBgMusicMute, v, "isBgMusicMute"); }
    bool IsSoundMute() const { return isSoundMute; }
    void IsSoundMute(bool v) { Store(isSoundMute, v, "isSoundMute"); }
    bool IsNotification() const { return isNotification; }
    void IsNotification(bool v) { Store(isNotification, v, "isNotification"); }
    bool IsFirstPurChase() const { return isFirstPurChase; }
    void IsFirstPurChase(bool v) { Store(isFirstPurChase, v, "isFirstPurChase"); }
    const std::string& Version_Previous() const { return version_Previous; }
    void Version_Previous(const std::string& v) { Store(version_Previous, v, "version_Previous"); }
    int UpdateBtnVersion() const { return updateBtnVersion; }
    void UpdateBtnVersion(int v) { Store(updateBtnVersion, v, "updateBtnVersion"); }
    bool IsFirstTimeLoginFB() const { return isFirstTimeLoginFB; }
    void IsFirstTimeLoginFB(bool v) { Store(isFirstTimeLoginFB, v, "isFirstTimeLoginFB"); }
    int IsFirstTimeLogin() const { return isFirstTimeLogin; }
    void IsFirstTimeLogin(int v) { Store(isFirstTimeLogin, v, "isFirstTimeLogin"); }
    int LeaveGameSecondCount() const { return leaveGameSecondCount; }
    void LeaveGameSecondCount(int v) { Store(leaveGameSecondCount, v, "leaveGameSecondCount"); }
    int ComebackAllCount() const { return comebackAllCount; }
    void ComebackAllCount(int v) { Store(comebackAllCount, v, "comebackAllCount"); }
    int ComebackCount() const { return comebackCount; }
    void ComebackCount(int v) { Store(comebackCount, v, "comebackCount"); }
    eng::DateTime ComebackTime() const { return comebackTime; }
    void ComebackTime(eng::DateTime v) { Store(comebackTime, v, "comebackTime"); }
    // Only stores.
    int MapNum() const { return mapNum; }
    void MapNum(int v) { mapNum = v; }
    int Login() const { return login; }
    void Login(int v) { Store(login, v, "login"); }
    // Ads may be offered once level 15 is open.
    bool isCanWatchAd() const;

    // Whether a new day has begun since the player left: more seconds have
    // passed since the leave time than were left of that day.
    bool IsNewDaySinceLeave() const;
    // The same test, true at most once per saved leave time for each consumer,
    // so a once-a-day effect does not fire again at every check of a session
    // that began after midnight.
    bool NewDaySinceLeave(const std::string& consumer);

    void InitData();
    void LoadDate();
    void LoadSettingDate();
    // The bulk save, on pause and quit.
    void SaveDate();
    // leaveGameTime := now; leaveGameSecondCount := seconds from now to
    // 23:59:59 of today; both saved.
    void LeaveGameTimeSave();
    void SetVersionCodeForTest();

    // "2.31.0" -> 23100, "2.5.7" -> 20507, "0" -> 0; 0 for any other form.
    static float VersionToFloat(const std::string& ver);
    // The map holding the level (-1: the open-level count).
    int GetMapNum(int levelId) const;
    int GetTimeFromFristToNow() const;

    // Copies sourceName into folderPath as newName (the source's name when
    // empty), replacing the target; nothing when the source is missing.
    static void CopyToFile(const std::string& sourceName, const std::string& folderPath,
                           const std::string& newName = "");
    // Renames within the file's folder; false and a log line when it is missing.
    static bool ChangeFileName(const std::string& filePath, const std::string& newName);
    // Like CopyToFile but moves; leaves both alone when the target exists.
    void MoveFile(const std::string& sourceName, const std::string& folderPath, const std::string& newName = "");
    void CreateBackup();
    void CopySaveData();

    // Cloud save: the document of the current state (also kept in localData).
    static SaveData GetLocalData();
    // Writes the document when "ServerSaveData.json" is missing.
    void CheckServeSaveData();
    // The cloud requests, each under the loading cover: the download (for the
    // current cloud id) compares with the server's copy or, when the server has
    // none, hands over to the manual upload; the upload posts the local copy.
    int downloadStarts = 0;
    void download();
    void uploadManual();
    void uploadAuto();
    eng::Routine downloadFile(std::string url);
    eng::Routine uploadFile(std::string url);

    // The social profile picture, cached as PNG in Base64 under "ProfilePicture"
    // in the preferences. The download asks the SDK only while it has a user.
    static void DownloadPicture();
    static void GetPictureCallback(const eng::sdk::GraphResult& result);
    static void SaveProfilePicture(const eng::Texture2D& texture);
    // The cached picture as a centred sprite, or null. A cached value that is
    // not a picture of at least 98 x 98 is deleted.
    static eng::Sprite* LoadProfilePicture();
    // Reads a document, retrying without a leading byte-order mark; false
    // when it does not parse.
    static bool SaveDataTranslation(const std::string& dataStr, SaveData& out);
    // Applies a downloaded document after checking all of it; a bad document
    // changes nothing, puts the account dialog in its failed state and hides
    // the loading cover. Returns whether it was applied.
    bool DownloadData(const SaveData& data);
    // The automatic upload: builds and writes the document and posts it.
    eng::Routine AutoSaveData();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    template <class T>
    void Store(T& field, const T& value, const char* key) {
        field = value;
        DataFile::Save(key, field);
    }
    void WireRecords();
    void RestoreBrokenDataOf2310x();
    void GuardedLoad();
    void InitAndLoad();
    void ResetFields();

    bool loadOnAwake = true;
    // Per consumer, the leave time its new-day effect last ran for.
    eng::Dictionary<std::string, eng::DateTime> newDayHandled;
    static eng::Ref<Date> instance;
};

}  // namespace game
