// Whole-file downloads and asynchronous openings, the album and jigsaw
// loaders with their level gates, and the background-art bundle.
#include <algorithm>
#include <cctype>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/net/Url.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"

namespace game {

namespace {

// A mark outside the list reads as -1, the same as a negative mark, and the gates below stay shut
// for any value under 0.
int LevelMark(int k) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return k >= 0 && k < marks.Count() ? marks[k] : -1;
}

}  // namespace

eng::Routine LoadAssetBundle::DownloadAssetBundle(std::string url, std::string savePath,
                                                  std::function<void()> successCallback, FailCallback failCallback) {
    // An address that is not a web one still becomes a request, one that fails, so the caller
    // hears of it through the same failure path as a network error.
    auto request = eng::HttpRequest::Get(eng::Url::IsWebUrl(url) ? url : std::string("unsupported:"));
    // Keyed by target path, not by address: the progress queries and the downloading checks look
    // the task up under this same path.
    m_DownloadTask[savePath] = request;
    request->Send();
    co_await request;
    // Erased before the callbacks run. The album's success callback is TryAsyncLoadAlbum, which
    // returns at once while this entry exists, so a later erase would leave the new file unopened.
    m_DownloadTask.erase(savePath);
    std::string error = request->Error();
    if (request->Result() == eng::HttpResult::Success && StoreBundleFile(savePath, request->Data(), error)) {
        if (successCallback) successCallback();
        co_return;
    }
    eng::Log::Warning("Download resources failed. Url: " + url + ". Message: " + error);
    if (failCallback) failCallback(error);
}

// The callback means only that the opening has finished: it must handle a null bundle, which
// stands for a file that does not open. A missing file ends the routine with no callback at all.
eng::Routine LoadAssetBundle::AsyncLoadAssetBundleFromFile(std::string savePath, BundleCallback successCallback) {
    if (!eng::fs::Exists(savePath)) co_return;
    auto op = eng::AssetBundle::LoadFromFileAsync(savePath);
    m_AsyncTaskProgress[savePath] = 0;
    while (!op->IsDone()) {
        m_AsyncTaskProgress[savePath] = op->Progress();
        co_await eng::NextFrame();
    }
    m_AsyncTaskProgress.erase(savePath);
    if (successCallback) successCallback(op->bundle);
}

// ---------- album ----------

void LoadAssetBundle::TryStartDownloadOrLoadAlbum() {
    if (IsAlbumIsCached()) {
        TryAsyncLoadAlbum();
        return;
    }
    float progress = 0;
    // The fetch opens at mark 20, but TryAsyncLoadAlbum waits for mark 39; between the two the
    // file is only brought to disk and the success callback does nothing.
    if (LevelMark(20) < 0 || TryGetDownloadProgress(m_AlbumSavePath, progress)) return;
    const std::string url = configs::filesConfig.album.path;
    if (!configs::IsAcceptedUrl(url, "album")) return;
    StartRoutine(DownloadAssetBundle(
        url, m_AlbumSavePath, [this] { TryAsyncLoadAlbum(); },
        [](const std::string& error) { eng::Log::Error("Download Album assets failed: " + error); }));
}

void LoadAssetBundle::TryAsyncLoadAlbum() {
    if (LevelMark(39) < 0 || IsAlbumDownloading() || albumAB) return;
    StartRoutine(AsyncLoadAssetBundleFromFile(m_AlbumSavePath, [this](eng::Ref<eng::AssetBundle> bundle) {
        if (!bundle) {
            eng::Log::Error("The album bundle does not open: deleted so that it is fetched again");
            eng::fs::Delete(m_AlbumSavePath);
            DiscardAlbum();
            return;
        }
        albumAB = bundle;
        if (AlbumCtrl::IsAlbumEntranceEnabled()) AlbumCtrl::InitializeAlbumFeature();
    }));
}

bool LoadAssetBundle::IsAlbumDownloading() const {
    // Covers the opening as well as the download; TryAsyncLoadAlbum relies on that to avoid
    // opening the file a second time.
    return m_DownloadTask.count(m_AlbumSavePath) > 0 || m_AsyncTaskProgress.count(m_AlbumSavePath) > 0;
}

// Follows the download first and the opening after it. It gives 0 when neither is under way, so 0
// does not tell waiting from finished.
float LoadAssetBundle::GetAlbumDownloadProgress() const {
    float progress = 0;
    if (TryGetDownloadProgress(m_AlbumSavePath, progress)) return progress;
    if (TryGetLoadAssetBundleProgress(m_AlbumSavePath, progress)) return progress;
    return 0;
}

// ---------- jigsaw ----------

void LoadAssetBundle::TryStartDownloadOrLoadJigsaw() {
    if (IsJigsawIsCached()) {
        TryAsyncLoadJigsaw();
        return;
    }
    float progress = 0;
    // The same two-step gate as the album's with lower marks: fetched from mark 15, opened from
    // mark 24.
    if (LevelMark(15) < 0 || TryGetDownloadProgress(JigsawRecallMainPath, progress)) return;
    const std::string url = configs::filesConfig.jigsaw.path;
    if (!configs::IsAcceptedUrl(url, "jigsaw")) return;
    StartRoutine(DownloadAssetBundle(
        url, JigsawRecallMainPath, [this] { TryAsyncLoadJigsaw(); },
        [](const std::string& error) { eng::Log::Error("Download Jigsaw assets failed: " + error); }));
}

void LoadAssetBundle::TryAsyncLoadJigsaw() {
    if (LevelMark(24) < 0 || IsJigsawDownloading() || JigsawRecallMainAB) return;
    StartRoutine(AsyncLoadAssetBundleFromFile(JigsawRecallMainPath, [this](eng::Ref<eng::AssetBundle> bundle) {
        if (!bundle) {
            eng::Log::Error("The jigsaw bundle does not open: deleted so that it is fetched again");
            eng::fs::Delete(JigsawRecallMainPath);
            DiscardJigsaw();
            return;
        }
        JigsawRecallMainAB = bundle;
        JigsawRecall::LoadRes();
    }));
}

bool LoadAssetBundle::IsJigsawDownloading() const {
    return m_DownloadTask.count(JigsawRecallMainPath) > 0 || m_AsyncTaskProgress.count(JigsawRecallMainPath) > 0;
}

float LoadAssetBundle::GetJigsawDownloadProgress() const {
    float progress = 0;
    if (TryGetDownloadProgress(JigsawRecallMainPath, progress)) return progress;
    if (TryGetLoadAssetBundleProgress(JigsawRecallMainPath, progress)) return progress;
    return 0;
}

// ---------- background art ----------

eng::Ref<eng::AssetBundle> LoadAssetBundle::BackgroundAB() {
    const std::string file = downLoadPath + "/background";
    // Opened on first use and kept. While the file is missing or does not open, the next call
    // tries again.
    if (!backgroundAB && eng::fs::Exists(file)) backgroundAB = eng::AssetBundle::LoadFromFile(file);
    return backgroundAB;
}

void LoadAssetBundle::CheckBackgroundABDownload() {
    // The game never fetches this bundle on Android, which every build reports.
    if (eng::Application::Platform() == eng::RuntimePlatform::Android) return;
    if (Date::GetInstance()->firstInVersion < 21600) return;
    std::string country = eng::Settings::Get<std::string>("locale.country", "");
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    // After this "US" and "us" pass alike.
    std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::tolower(c); });
    if (country != "us") return;
    const int open = LevelDate::GetInstance()->OpenLevelCount();
    if (open < 16 || open > 31) return;
    if (!PlayerInfo::GetInstance()->firstInLevel30) return;
    if (eng::fs::Exists(downLoadPath + "/background")) return;
    // Only a check that finds the count at 0 starts a routine; a later one gives the running loop
    // three more tries. After one failure 3 has become 2, and another check makes it 5, still with
    // one routine.
    const int before = downloadBackgroundABTryTimes;
    downloadBackgroundABTryTimes += 3;
    if (before == 0) StartRoutine(DownloadBackgroundAB());
}

eng::Routine LoadAssetBundle::DownloadBackgroundAB() {
    while (downloadBackgroundABTryTimes > 0) {
        auto request = eng::HttpRequest::Get(eng::Url::Server("/quillbrook_farm/background.ab"));
        request->Send();
        co_await request;
        std::string error = request->Error();
        if (request->Result() == eng::HttpResult::Success &&
            StoreBundleFile(downLoadPath + "/background", request->Data(), error))
            co_return;
        eng::Log::Error("DownloadBackgroundAB erro:" + error);
        // Only a failure uses up a try, and the next request follows without a pause. At 0 the
        // loop ends, and the next check can start a new one.
        --downloadBackgroundABTryTimes;
    }
}

}  // namespace game
