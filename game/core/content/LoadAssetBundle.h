#pragma once
// The content loader: opens, fetches and holds every bundle the game uses at
// run time (the shipped local bundles, the per-map scene and level-files
// bundles, the fertile-field, album, jigsaw and background bundles), and
// after each manifest sync brings the due ones up to the manifest's versions.
//
// LoadAssetBundle.cpp        creation, the start-time opening, the queries
// LoadAssetBundleMaps.cpp    the map-file routines (cache and download folder)
// LoadAssetBundleQueue.cpp   the download check, its queue and the fertile-field files
// LoadAssetBundleFeatures.cpp  whole-file downloads, the album, jigsaw and background bundles
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/containers/List.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/routine/Routine.h"
#include "game/core/FilesConfig.h"

namespace game {

class LoadAssetBundle : public eng::Behaviour {
public:
    // The registered loader; a bare one is created when none is.
    static LoadAssetBundle* GetInstance();

    // Bundles; empty while not open.
    eng::Ref<eng::AssetBundle> localLevelAB, localAssets, lastGameMapAB, levelFilesAB;
    eng::Ref<eng::AssetBundle> fertilefielduiAB, ff_levelsAB, albumAB, JigsawRecallMainAB;
    // From the current map's scene bundle.
    eng::Ref<eng::SpriteAtlas> cropAtlas;
    eng::Ref<eng::TextAsset> levelPosConfig;

    std::string streamingAssetsPath;
    std::string downLoadPath;  // the persistent data folder + "/downLoad"

    bool isLoading = false;   // a map file is being fetched
    int isLoadingCount = 0;   // user-requested map-file routines under way
    int lastLevel = 1, lastMap = 1;
    int downloadBackgroundABTryTimes = 0;
    eng::List<int> isDownloadSceneResourse;   // per map: its routines under way
    eng::List<float> sceneDownloadProgress;   // per map, 0 to 1
    float sceneFilesValue = 0, levelfilesValue = 0;

    // The download queue and the fertile-field files.
    using QueueItem = std::function<eng::Routine()>;
    std::shared_ptr<std::deque<QueueItem>> UpdateQueue;  // null: none
    int count = 0;
    bool isBreak = false;
    bool isSyncFileConfig = false;
    bool isUpdateFF = false;
    eng::List<int> isDownloadFertileFieldResourse{0, 0};
    static inline eng::List<std::shared_ptr<eng::HttpRequest>> webRequestList;
    eng::List<int> waitForDataChangeList;

    std::string m_AlbumSavePath;
    std::string JigsawRecallMainPath = "jigsaw_main";
    std::map<std::string, std::shared_ptr<eng::HttpRequest>> m_DownloadTask;
    std::map<std::string, float> m_AsyncTaskProgress;

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Sizes the per-map download state: sceneCount zero entries each.
    void InitIsDownloadSceneResourse(int scene_count);

    // The stored manifest.
    static FilesConfig& filesConfig();

    // Queries.
    bool IsAimSceneFilesCache(int mapNum) const;
    static bool IsFilesCache(const std::string& url, int version);
    bool IsFilesDownloaded(int mapNum, bool ifScene) const;
    bool IsLoading(int mapNum) const;
    bool IsFF_FileCache(int index) const;
    bool IsAlbumIsCached() const;
    bool IsJigsawIsCached() const;
    int GetLastLevel();
    eng::Ref<eng::Sprite> GetFF_Resource(const std::string& name) const;
    static void GetABAssetName(const eng::Ref<eng::AssetBundle>& bundle, const std::string& name);
    eng::Ref<eng::AssetBundle> BackgroundAB();
    void SceneDownloadProgressHandle(int sceneNum);
    float DownLoadValue(int sceneNum) const;
    bool TryGetDownloadProgress(const std::string& path, float& progress) const;
    bool TryGetLoadAssetBundleProgress(const std::string& path, float& progress) const;

    // Start-time opening.
    void GetLocalAB();
    void GetLastGameAB();

    // Map files: through the engine cache, or through the download folder.
    eng::Routine DownLoadSceneFiles(int sceneNum, DownLoadFile downLoadFile, std::string url, int version, bool isStart,
                                    bool isDownLoad);
    eng::Routine DownLoadLevelFiles(int sceneNum, DownLoadFile downLoadFile, std::string url, int version, bool isStart,
                                    bool isDownLoad);
    eng::RoutineHandle WebDownloadFiles(int sceneNum, const DownLoadFile& downLoadFile, bool ifScene, bool isStart,
                                        bool isDownLoad);
    eng::Routine IWebDownloadFiles(int sceneNum, std::string url, bool ifScene, bool isStart, bool isDownLoad);
    eng::Routine DownLoadAimSceneFile(int mapNum);
    eng::RoutineHandle SetLevelFiles(int mapNum);
    eng::Routine WebDownLoadOrUpdateFile(FilesConfig aimConfig, int sceneNum, DownLoadFile downLoadFile, int fileNum);
    eng::Routine DownLoadOrUpdateFile(FilesConfig aimConfig, int sceneNum, DownLoadFile downLoadFile, int fileNum);
    void DeletOldWebFiles(int mapNum, bool isSceneFile);
    void CancelLoading(int sceneNum, bool isDownLoad);

    // The download check after a manifest sync, and its queue.
    void CheckDownLoadOrCache(const FilesConfig& config, bool isDefaultFile);
    eng::Routine RunTasks(bool isDefaultFile);
    eng::Routine Task(std::string savePath, int index, bool isDefaultFile);
    void DataChange(int index);
    void DataChangeDelay();
    float GetWebRequestProgress() const;

    // Whole files and the feature bundles.
    using FailCallback = std::function<void(const std::string& error)>;
    using BundleCallback = std::function<void(eng::Ref<eng::AssetBundle>)>;
    eng::Routine DownloadAssetBundle(std::string url, std::string savePath, std::function<void()> successCallback,
                                     FailCallback failCallback);
    eng::Routine AsyncLoadAssetBundleFromFile(std::string savePath, BundleCallback successCallback);
    void TryStartDownloadOrLoadAlbum();
    void TryStartDownloadOrLoadJigsaw();
    void TryAsyncLoadAlbum();
    void TryAsyncLoadJigsaw();
    bool IsAlbumDownloading() const;
    bool IsJigsawDownloading() const;
    float GetAlbumDownloadProgress() const;
    float GetJigsawDownloadProgress() const;
    eng::Routine DownloadBackgroundAB();
    void CheckBackgroundABDownload();

    // Writes downloaded bytes to "<path>.tmp", keeps them only when they open
    // as a bundle, then renames over `path`. False (with the reason) leaves no
    // file at `path` changed.
    static bool StoreBundleFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    // "scene" + N or "levelfiles" + N in the download folder.
    std::string LocalMapFile(int mapNum, bool ifScene) const;

private:
    static eng::Ref<LoadAssetBundle> instance;
    eng::Ref<eng::AssetBundle> backgroundAB;

    int& Counter(int mapNum);
    int CounterOf(int mapNum) const;
    // The stored manifest's file j of a map; null when the manifest has none.
    static DownLoadFile* StoredFile(int mapNum, int j);
    bool IsStoredFilePresent(int mapNum, int j) const;
    bool IsCurrentMap(int mapNum) const;
    void TakeSceneBundle(eng::Ref<eng::AssetBundle> bundle, int mapNum);
    void TakeLevelFilesBundle(eng::Ref<eng::AssetBundle> bundle);
    void FinishLoading(bool isDownLoad);
    eng::Routine CacheFetch(int sceneNum, DownLoadFile file, bool ifScene, bool isStart, bool isDownLoad);
    eng::Routine WebFetch(int sceneNum, std::string url, bool ifScene, bool isStart, bool isDownLoad, bool retry);
    eng::Routine QueuedFetch(FilesConfig aimConfig, int sceneNum, DownLoadFile file, int fileNum, bool retry);
    void RecordMapFile(const FilesConfig& aimConfig, int sceneNum, const DownLoadFile& file, int fileNum);
    // A bundle file that will not open is deleted and its version reset, so it counts as missing.
    eng::Ref<eng::AssetBundle> OpenOrDiscard(const std::string& path, const std::function<void()>& resetVersion);
    void DiscardAlbum();
    void DiscardJigsaw();
    void DiscardFertileField(int index);
    std::string FertileFieldPath(int index) const;
    eng::Ref<eng::AssetBundle> ReopenFertileField(int index);
};

}  // namespace game
