// The map files: a scene bundle per map from 2 on and a level-files bundle
// per map from 3 on, fetched through the engine's versioned cache or into the
// download folder, each tried up to five times in a row.
#include <exception>

#include "engine/content/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/net/Url.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"

namespace game {

namespace {

// Compared with the per-map counter, which every nested attempt of a fetch holds: for a lone fetch
// it reads 1 in the first attempt and 5 in the fifth, where the retries stop.
constexpr int MaxAttempts = 5;

// A GET for a manifest address or for a file of the game's own download
// folder; anything else fails at once as an unsupported address.
std::shared_ptr<eng::HttpRequest> MapFileRequest(const std::string& url, const std::string& downLoadPath) {
    // The slash after the folder matters: with a folder ending in /downLoad, a file under
    // /downLoadOld does not match.
    const bool ownFile = url.rfind("file://" + downLoadPath + "/", 0) == 0;
    if (!ownFile && !eng::Url::IsWebUrl(url)) eng::Log::Warning("Map file address refused: not http or https");
    auto request = eng::HttpRequest::Get(ownFile || eng::Url::IsWebUrl(url) ? url : std::string("unsupported:"));
    request->Send();
    return request;
}

}  // namespace

// Closes one attempt's share of the loading state. Only a fetch with isDownLoad raised
// isLoadingCount, so only such a fetch lowers it; the others still clear isLoading when no counted
// fetch is left.
void LoadAssetBundle::FinishLoading(bool isDownLoad) {
    if (isDownLoad) --isLoadingCount;
    if (isLoadingCount <= 0) isLoading = false;
}

void LoadAssetBundle::TakeSceneBundle(eng::Ref<eng::AssetBundle> bundle, int mapNum) {
    if (lastGameMapAB && lastGameMapAB != bundle) lastGameMapAB->Unload(false);
    lastGameMapAB = bundle;
    // The asset names carry the map number: map 4 needs crop4Atlas and LevelMap4, so mapNum must
    // be the map this bundle belongs to.
    cropAtlas = bundle->LoadAsset<eng::SpriteAtlas>("crop" + std::to_string(mapNum) + "Atlas");
    levelPosConfig = bundle->LoadAsset<eng::TextAsset>("LevelMap" + std::to_string(mapNum));
}

void LoadAssetBundle::TakeLevelFilesBundle(eng::Ref<eng::AssetBundle> bundle) {
    if (levelFilesAB && levelFilesAB != bundle) levelFilesAB->Unload(true);
    levelFilesAB = bundle;
}

// ---------- through the engine cache ----------

eng::Routine LoadAssetBundle::DownLoadSceneFiles(int sceneNum, DownLoadFile downLoadFile, std::string /*url*/,
                                                 int /*version*/, bool isStart, bool isDownLoad) {
    auto h = StartRoutine(CacheFetch(sceneNum, downLoadFile, true, isStart, isDownLoad));
    co_await h;
}

eng::Routine LoadAssetBundle::DownLoadLevelFiles(int sceneNum, DownLoadFile downLoadFile, std::string /*url*/,
                                                 int /*version*/, bool isStart, bool isDownLoad) {
    auto h = StartRoutine(CacheFetch(sceneNum, downLoadFile, false, isStart, isDownLoad));
    co_await h;
}

// Retries by starting itself again and waiting for that routine. Each outer attempt keeps its
// count on the map until the inner one returns, so the counter grows with the depth of the retries
// and falls back step by step afterwards.
eng::Routine LoadAssetBundle::CacheFetch(int sceneNum, DownLoadFile file, bool ifScene, bool isStart, bool isDownLoad) {
    auto op = eng::BundleCache::FetchOrOpen(eng::Url::IsWebUrl(file.url) ? file.url : std::string(), file.version);
    isLoading = true;
    ++Counter(sceneNum);
    if (isDownLoad) ++isLoadingCount;
    while (!op->IsDone()) {
        (ifScene ? sceneFilesValue : levelfilesValue) = op->Progress();
        co_await eng::NextFrame();
    }
    // Lowered before the outcome is known, because a retry raises it again: isLoadingCount holds
    // one per fetch however many attempts are nested, unlike the map counter.
    FinishLoading(isDownLoad);
    if (op->Error().empty() && op->bundle) {
        --Counter(sceneNum);
        if (!ifScene) co_await eng::NextFrame();
        // Tested after the fetch, so what counts is the map that is current now, not the one at
        // the time of the request. With isStart the bundle is taken regardless.
        if (isStart || IsCurrentMap(sceneNum)) {
            if (ifScene) TakeSceneBundle(op->bundle, sceneNum);
            else TakeLevelFilesBundle(op->bundle);
        } else {
            op->bundle->Unload(false);  // the fetch only filled the cache
        }
        co_return;
    }
    eng::Log::Error("Map " + std::to_string(sceneNum) + (ifScene ? " scene" : " level") + " file failed: " + op->Error());
    if (Counter(sceneNum) < MaxAttempts) {
        auto h = StartRoutine(CacheFetch(sceneNum, file, ifScene, isStart, isDownLoad));
        co_await h;
    } else {
        isLoadingCount = 0;
        isLoading = false;
    }
    --Counter(sceneNum);
}

// ---------- through the download folder ----------

eng::RoutineHandle LoadAssetBundle::WebDownloadFiles(int sceneNum, const DownLoadFile& downLoadFile, bool ifScene,
                                                     bool isStart, bool isDownLoad) {
    const std::string url =
        IsFilesDownloaded(sceneNum, ifScene) ? "file://" + LocalMapFile(sceneNum, ifScene) : downLoadFile.url;
    return StartRoutine(IWebDownloadFiles(sceneNum, url, ifScene, isStart, isDownLoad));
}

eng::Routine LoadAssetBundle::IWebDownloadFiles(int sceneNum, std::string url, bool ifScene, bool isStart,
                                                bool isDownLoad) {
    auto h = StartRoutine(WebFetch(sceneNum, url, ifScene, isStart, isDownLoad, false));
    co_await h;
}

eng::Routine LoadAssetBundle::WebFetch(int sceneNum, std::string url, bool ifScene, bool isStart, bool isDownLoad,
                                       bool retry) {
    // A map already being fetched turns a second request away, except at start or when map 2 has
    // its file in the folder and a stored scene version of 21699 or lower. A retry must skip this
    // test, since the attempt that started it still holds the counter.
    if (!retry && CounterOf(sceneNum) >= 1 && !isStart) {
        const DownLoadFile* scene2 = StoredFile(2, 0);
        const bool oldMap2 = sceneNum == 2 && IsFilesDownloaded(2, ifScene) && scene2 && scene2->version <= 21699;
        if (!oldMap2) co_return;
    }
    const bool fromFolder = url.rfind("file://", 0) == 0;
    auto request = MapFileRequest(url, downLoadPath);
    isLoading = true;
    ++Counter(sceneNum);
    if (isDownLoad) ++isLoadingCount;
    while (!request->IsDone()) {
        (ifScene ? sceneFilesValue : levelfilesValue) = request->DownloadProgress();
        SceneDownloadProgressHandle(sceneNum);
        co_await eng::NextFrame();
    }
    (ifScene ? sceneFilesValue : levelfilesValue) = request->DownloadProgress();
    std::string error = request->Error();
    const std::string file = LocalMapFile(sceneNum, ifScene);
    // This runs for a folder copy too, so its bytes are checked as a bundle before the file is
    // opened. On rejection the reason lands in error, which both cases below report.
    if (request->Result() == eng::HttpResult::Success && !StoreBundleFile(file, request->Data(), error)) {
        if (fromFolder) {
            // The file on the device does not open: drop it and its version so the next check fetches it.
            eng::Log::Error("Map file " + eng::fs::GetFileName(file) + " is damaged and was deleted: " + error);
            eng::fs::Delete(file);
            // File 0 of a map is its scene, file 1 its level files. No retry follows, as the
            // address named the file just deleted.
            if (DownLoadFile* stored = StoredFile(sceneNum, ifScene ? 0 : 1)) {
                stored->version = 0;
                configs::UpdateFileConfig(configs::filesConfig);
            }
            FinishLoading(isDownLoad);
            --Counter(sceneNum);
            co_return;
        }
        error = "Map file " + eng::fs::GetFileName(file) + " rejected: " + error;
    } else if (request->Result() == eng::HttpResult::Success) {
        co_await eng::NextFrame();
        --Counter(sceneNum);
        FinishLoading(isDownLoad);
        SceneDownloadProgressHandle(sceneNum);
        if (isStart || IsCurrentMap(sceneNum)) {
            if (ifScene) {
                if (lastGameMapAB) lastGameMapAB->Unload(false);
                if (auto b = eng::AssetBundle::LoadFromFile(file)) TakeSceneBundle(b, sceneNum);
            } else {
                // The old bundle can come from this same path, so it is closed before the file is
                // opened. A file that does not open leaves levelFilesAB empty.
                if (levelFilesAB) levelFilesAB->Unload(true);
                levelFilesAB = eng::AssetBundle::LoadFromFile(file);
            }
        }
        co_return;
    }
    eng::Log::Error(error);
    FinishLoading(isDownLoad);
    if (Counter(sceneNum) < MaxAttempts) {
        auto h = StartRoutine(WebFetch(sceneNum, url, ifScene, isStart, isDownLoad, true));
        co_await h;
    } else {
        isLoadingCount = 0;
        isLoading = false;
    }
    --Counter(sceneNum);
}

// Waits for the scene file before starting the level files. Both share the map's counter, so a
// level fetch begun while the scene is still counted would be turned away by WebFetch.
eng::Routine LoadAssetBundle::DownLoadAimSceneFile(int mapNum) {
    const DownLoadFile* scene = StoredFile(mapNum, 0);
    if (scene && !IsFilesCache(scene->url, scene->version) && !IsFilesDownloaded(mapNum, true)) {
        auto h = StartRoutine(IWebDownloadFiles(mapNum, scene->url, true, false, true));
        co_await h;
    }
    // Looked up after the wait, so it reads the manifest as it is by then. The level files are not
    // waited for: when this routine ends they may still be on their way.
    const DownLoadFile* levels = StoredFile(mapNum, 1);
    if (mapNum > 2 && levels && !IsFilesCache(levels->url, levels->version) && !IsFilesDownloaded(mapNum, false))
        StartRoutine(IWebDownloadFiles(mapNum, levels->url, false, false, true));
}

// Looks in the engine cache first, then leaves the choice between folder copy and web to
// WebDownloadFiles. As isStart is false, the bundle is taken only if the map is current once it is
// ready.
eng::RoutineHandle LoadAssetBundle::SetLevelFiles(int mapNum) {
    const DownLoadFile* f = StoredFile(mapNum, 1);
    if (!f) {
        eng::Log::Warning("Map " + std::to_string(mapNum) + " has no level files in the manifest");
        return {};
    }
    if (IsFilesCache(f->url, f->version)) return StartRoutine(DownLoadLevelFiles(mapNum, *f, f->url, f->version, false, false));
    return WebDownloadFiles(mapNum, *f, false, false, false);
}

// ---------- the queued update of one map file ----------

eng::Routine LoadAssetBundle::WebDownLoadOrUpdateFile(FilesConfig aimConfig, int sceneNum, DownLoadFile downLoadFile,
                                                      int fileNum) {
    auto h = StartRoutine(QueuedFetch(std::move(aimConfig), sceneNum, downLoadFile, fileNum, false));
    co_await h;
}

// Called once the new file is in place, so a failed fetch leaves the old version stored. Maps
// count from 1, so map 3 is scenes[2]; a map or file that the stored manifest lacks is passed over
// silently.
void LoadAssetBundle::RecordMapFile(const FilesConfig& aimConfig, int sceneNum, const DownLoadFile& file, int fileNum) {
    auto& scenes = configs::filesConfig.scene;
    if (sceneNum < 1 || sceneNum > scenes.Count() || fileNum >= scenes[sceneNum - 1].files.Count()) return;
    Scene& stored = scenes[sceneNum - 1];
    stored.files[fileNum] = file;
    // These two values belong to the scene file's update; one of the level files leaves them as
    // stored.
    if (fileNum == 0 && sceneNum <= aimConfig.scene.Count()) {
        stored.map_count = aimConfig.scene[sceneNum - 1].map_count;
        stored.mapTail_Length = aimConfig.scene[sceneNum - 1].mapTail_Length;
    }
    configs::UpdateFileConfig(configs::filesConfig);
}

eng::Routine LoadAssetBundle::QueuedFetch(FilesConfig aimConfig, int sceneNum, DownLoadFile file, int fileNum,
                                          bool retry) {
    // Leaving here skips RecordMapFile, so the stored version stays as it was. A retry passes
    // because the attempt that started it still holds the counter.
    if (!retry && CounterOf(sceneNum) > 0) co_return;
    const bool ifScene = fileNum == 0;
    auto request = MapFileRequest(file.url, downLoadPath);
    isLoading = true;
    ++isLoadingCount;
    ++Counter(sceneNum);
    while (!request->IsDone()) {
        (ifScene ? sceneFilesValue : levelfilesValue) = request->DownloadProgress();
        SceneDownloadProgressHandle(sceneNum);
        co_await eng::NextFrame();
    }
    std::string error = request->Error();
    const std::string local = LocalMapFile(sceneNum, ifScene);
    if (request->Result() == eng::HttpResult::Success && StoreBundleFile(local, request->Data(), error)) {
        FinishLoading(true);
        SceneDownloadProgressHandle(sceneNum);
        --Counter(sceneNum);
        RecordMapFile(aimConfig, sceneNum, file, fileNum);
        co_return;
    }
    eng::Log::Error("Map file " + eng::fs::GetFileName(local) + " download failed: " + error);
    FinishLoading(true);
    if (Counter(sceneNum) < MaxAttempts) {
        auto h = StartRoutine(QueuedFetch(aimConfig, sceneNum, file, fileNum, true));
        co_await h;
    } else {
        // Set by the last attempt alone; the outer ones resume after it and merely release their
        // counts.
        isBreak = true;
    }
    --Counter(sceneNum);
}

// The engine-cache counterpart of QueuedFetch. It does not turn away a map that is already
// counted, so its retry needs no flag to get past such a test.
eng::Routine LoadAssetBundle::DownLoadOrUpdateFile(FilesConfig aimConfig, int sceneNum, DownLoadFile downLoadFile,
                                                   int fileNum) {
    const bool ifScene = fileNum == 0;
    auto op = eng::BundleCache::FetchOrOpen(eng::Url::IsWebUrl(downLoadFile.url) ? downLoadFile.url : std::string(),
                                            downLoadFile.version);
    isLoading = true;
    ++isLoadingCount;
    ++Counter(sceneNum);
    while (!op->IsDone()) {
        (ifScene ? sceneFilesValue : levelfilesValue) = op->Progress();
        SceneDownloadProgressHandle(sceneNum);
        co_await eng::NextFrame();
    }
    FinishLoading(true);
    if (op->Error().empty()) {
        // The update only has to fill the cache, so the bundle is closed and not kept in
        // lastGameMapAB or levelFilesAB.
        if (op->bundle) op->bundle->Unload(false);
        SceneDownloadProgressHandle(sceneNum);
        --Counter(sceneNum);
        RecordMapFile(aimConfig, sceneNum, downLoadFile, fileNum);
        co_return;
    }
    eng::Log::Error("Map " + std::to_string(sceneNum) + " file update failed: " + op->Error());
    if (Counter(sceneNum) < MaxAttempts) {
        auto h = StartRoutine(DownLoadOrUpdateFile(aimConfig, sceneNum, downLoadFile, fileNum));
        co_await h;
    } else {
        isBreak = true;
    }
    --Counter(sceneNum);
}

void LoadAssetBundle::DeletOldWebFiles(int mapNum, bool isSceneFile) {
    const std::string file = LocalMapFile(mapNum, isSceneFile);
    // A missing file is no error. Only the file goes: the stored version is not reset, unlike for
    // a damaged copy in WebFetch.
    if (!eng::fs::Exists(file)) return;
    eng::fs::Delete(file);
    eng::Log::Info(std::string(isSceneFile ? "scene" : "levelfiles") + std::to_string(mapNum) + " deleted");
}

void LoadAssetBundle::CancelLoading(int /*sceneNum*/, bool isDownLoad) {
    // Takes back the one raise of isLoadingCount made by a fetch with isDownLoad. It is meant for
    // a fetch that will not reach FinishLoading itself, or the count would drop twice; the map's
    // own counter is not touched.
    if (!isDownLoad) return;
    --isLoadingCount;
    if (isLoadingCount <= 0) isLoading = false;
}

}  // namespace game
