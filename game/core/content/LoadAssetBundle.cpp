// The loader's creation, the start-time opening of the local and last-map
// bundles, and the queries on what is present.
#include "game/core/content/LoadAssetBundle.h"

#include <exception>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/content/BundleCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/save/SaveFile.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/Common.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/farm/FertileFieldCtrl.h"

namespace game {

eng::Ref<LoadAssetBundle> LoadAssetBundle::instance;

// Creates the loader on first use, so callers need no object placed in the scene and can use the
// result without a null test.
LoadAssetBundle* LoadAssetBundle::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("LoadAssetBundle")->AddComponent<LoadAssetBundle>();
    return instance.Get();
}

FilesConfig& LoadAssetBundle::filesConfig() { return configs::filesConfig; }

void LoadAssetBundle::Awake() {
    instance = this;
    const std::string persistent = eng::Application::PersistentDataPath();
    downLoadPath = persistent + "/downLoad";
    streamingAssetsPath = eng::Application::StreamingAssetsPath();
    if (!eng::fs::DirExists(downLoadPath)) eng::fs::CreateDir(downLoadPath);
    eng::Application::SetTargetFrameRate(60);
    m_AlbumSavePath = persistent + "/" + Common::AlbumABName;
    JigsawRecallMainPath = persistent + "/" + "jigsaw_main";
}

void LoadAssetBundle::Start() {
    // The loader must outlive scene changes, because the open bundles and running downloads belong
    // to it.
    eng::DontDestroyOnLoad(GetGameObject());
    GetLocalAB();
    GetLastGameAB();
}

void LoadAssetBundle::OnDestroy() {
    // Every bundle handle the loader owns is released here; a new handle has to be added to this
    // list.
    for (auto* b : {&localLevelAB, &localAssets, &lastGameMapAB, &levelFilesAB, &fertilefielduiAB, &ff_levelsAB, &albumAB,
                    &JigsawRecallMainAB, &backgroundAB})
        if (*b) (*b)->Unload(true);
    // Only the registered loader clears the registration, so a second one going away does not
    // unregister the first.
    if (instance == this) instance.Reset();
}

void LoadAssetBundle::InitIsDownloadSceneResourse(int scene_count) {
    // Both lists are rebuilt with one zero entry per map, index 0 for map 1. Running counters
    // would be lost, so this belongs before any download starts.
    isDownloadSceneResourse.Clear();
    sceneDownloadProgress.Clear();
    for (int i = 0; i < scene_count; ++i) {
        isDownloadSceneResourse.Add(0);
        sceneDownloadProgress.Add(0.f);
    }
}

// ---------- start-time opening ----------

eng::Ref<eng::AssetBundle> LoadAssetBundle::OpenOrDiscard(const std::string& path,
                                                          const std::function<void()>& resetVersion) {
    // A file that opens is returned at once. One that does not is deleted and its recorded version
    // reset, because the presence checks only look for the file and would go on reporting the
    // broken one as available.
    auto bundle = eng::AssetBundle::LoadFromFile(path);
    if (bundle) return bundle;
    eng::Log::Error("Bundle file cannot be opened, deleted so that it is fetched again: " + eng::fs::GetFileName(path));
    try {
        eng::fs::Delete(path);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Could not delete it: ") + e.what());
    }
    // The reset also runs when the deletion failed, so the manifest does not claim a version that
    // cannot be opened.
    if (resetVersion) resetVersion();
    return {};
}

std::string LoadAssetBundle::FertileFieldPath(int index) const {
    // Any index other than 1 means the levels file.
    return eng::Application::PersistentDataPath() + (index == 1 ? "/ff_resource" : "/ff_levels");
}

// Version 0 marks the part as not held, and writing the manifest at once keeps that true after a
// restart.
void LoadAssetBundle::DiscardFertileField(int index) {
    auto& d = configs::filesConfig.fertileField.desc;
    (index == 1 ? d.ff_Resource : d.levels).version = 0;
    configs::UpdateFileConfig(configs::filesConfig);
}

void LoadAssetBundle::DiscardAlbum() {
    configs::filesConfig.album.version = 0;
    configs::UpdateFileConfig(configs::filesConfig);
}

void LoadAssetBundle::DiscardJigsaw() {
    configs::filesConfig.jigsaw.version = 0;
    configs::UpdateFileConfig(configs::filesConfig);
}

void LoadAssetBundle::GetLocalAB() {
    localLevelAB = eng::AssetBundle::LoadFromFile(streamingAssetsPath + "/locallevel.ab");
    localAssets = eng::AssetBundle::LoadFromFile(streamingAssetsPath + "/localasset.ab");

    // The fertile field needs both files, so neither is opened while one is missing.
    if (IsFF_FileCache(1) && IsFF_FileCache(2)) {
        fertilefielduiAB = OpenOrDiscard(FertileFieldPath(1), [this] { DiscardFertileField(1); });
        // The atlas is only fetched once the resource bundle is open.
        if (fertilefielduiAB) FertileFieldCtrl::GetInstance()->GetFFAtlas();
        ff_levelsAB = OpenOrDiscard(FertileFieldPath(2), [this] { DiscardFertileField(2); });
    }
    if (IsAlbumIsCached()) albumAB = OpenOrDiscard(m_AlbumSavePath, [this] { DiscardAlbum(); });
    if (IsJigsawIsCached()) {
        // A jigsaw file recorded with a version below 22600 is deleted instead of opened, so
        // JigsawRecallMainAB stays null.
        if (configs::filesConfig.jigsaw.version < 22600) {
            eng::fs::Delete(JigsawRecallMainPath);
        } else {
            JigsawRecallMainAB = OpenOrDiscard(JigsawRecallMainPath, [this] { DiscardJigsaw(); });
            if (JigsawRecallMainAB) JigsawRecall::LoadRes();
        }
    }
}

// Finds the level the player was last on. The current save is asked first and the older one
// second, and a file that fails to read does not stop the search. With no stored level in either,
// the answer is 1.
int LoadAssetBundle::GetLastLevel() {
    const std::string legacy = "SaveData" + eng::SaveFile::Extension;
    int stored = 1;
    bool found = false;
    for (const std::string& file : {configs::dataPath, legacy}) {
        try {
            if (eng::SaveFile::KeyExists("lastLevel", file)) {
                stored = eng::SaveFile::Load<int>("lastLevel", file);
                found = true;
                break;
            }
        } catch (const std::exception& e) {
            eng::Log::Warning(std::string("lastLevel unreadable: ") + e.what());
        }
    }
    if (!found) {
        lastLevel = 1;
        return 1;
    }
    // A stored -1 names no level, so the number of open levels is used in its place: the marks {3,
    // 2, 0, -1} give level 3. With no open marks the answer is 1.
    if (stored != -1) return stored;
    eng::List<int> marks;
    try {
        marks = eng::SaveFile::Load<eng::List<int>>("levelStarMark", eng::List<int>(), configs::dataPath);
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("levelStarMark unreadable: ") + e.what());
    }
    int open = 0;
    for (int v : marks)
        if (v >= 0) ++open;
    return open == 0 ? 1 : open;
}

// Opens the bundles of the map the player will return to, so they are on their way before that map
// is entered.
void LoadAssetBundle::GetLastGameAB() {
    lastLevel = GetLastLevel();
    lastMap = configs::GetMapNum(lastLevel);
    // If the map's files are not on the device, the start falls back to level 190 and the map that
    // holds it.
    if (!IsAimSceneFilesCache(lastMap)) {
        lastLevel = 190;
        lastMap = configs::GetMapNum(190);
    }
    // Map 1 has no bundles to open.
    if (lastMap < 2) return;
    if (const DownLoadFile* f = StoredFile(lastMap, 0)) {
        // A cached version is opened through its recorded address and version; otherwise
        // WebDownloadFiles handles the file. The level file below follows the same rule, and a map
        // without such an entry is skipped.
        if (IsFilesCache(f->url, f->version))
            StartRoutine(DownLoadSceneFiles(lastMap, *f, f->url, f->version, true, false));
        else
            WebDownloadFiles(lastMap, *f, true, true, false);
    }
    if (const DownLoadFile* f = StoredFile(lastMap, 1)) {
        if (IsFilesCache(f->url, f->version))
            StartRoutine(DownLoadLevelFiles(lastMap, *f, f->url, f->version, true, false));
        else
            WebDownloadFiles(lastMap, *f, false, true, false);
    }
}

// ---------- queries ----------

DownLoadFile* LoadAssetBundle::StoredFile(int mapNum, int j) {
    auto& scenes = configs::filesConfig.scene;
    if (mapNum < 1 || mapNum > scenes.Count()) return nullptr;
    auto& files = scenes[mapNum - 1].files;
    return j < files.Count() ? &files[j] : nullptr;
}

std::string LoadAssetBundle::LocalMapFile(int mapNum, bool ifScene) const {
    // Map 3 gives "scene3" and "levelfiles3" in the download folder. The version is not part of
    // the name, so a map has one downloaded file of each kind at a time.
    return downLoadPath + "/" + (ifScene ? "scene" : "levelfiles") + std::to_string(mapNum);
}

bool LoadAssetBundle::IsFilesCache(const std::string& url, int version) {
    return eng::BundleCache::IsCached(url, version);
}

bool LoadAssetBundle::IsFilesDownloaded(int mapNum, bool ifScene) const {
    return eng::fs::Exists(LocalMapFile(mapNum, ifScene));
}

bool LoadAssetBundle::IsStoredFilePresent(int mapNum, int j) const {
    const DownLoadFile* f = StoredFile(mapNum, j);
    // The cache is asked for the exact recorded version, while a file in the download folder
    // counts whatever its version. A map missing from the manifest can therefore still be present
    // through its file.
    if (f && IsFilesCache(f->url, f->version)) return true;
    return IsFilesDownloaded(mapNum, j == 0);
}

// Tells whether a map can be entered without a download. Map 1 needs nothing, map 2 only its
// scene, and later maps both the scene and the level file.
bool LoadAssetBundle::IsAimSceneFilesCache(int mapNum) const {
    if (mapNum == 1) return true;
    if (!IsStoredFilePresent(mapNum, 0)) return false;
    return mapNum == 2 || IsStoredFilePresent(mapNum, 1);
}

int LoadAssetBundle::CounterOf(int mapNum) const {
    // Unlike Counter, this leaves the list as it is and gives 0 for a map outside it, so asking
    // about an unknown map is harmless.
    return mapNum >= 1 && mapNum <= isDownloadSceneResourse.Count() ? isDownloadSceneResourse[mapNum - 1] : 0;
}

int& LoadAssetBundle::Counter(int mapNum) {
    // A map beyond the sized state (a manifest that grew since start-up) gets its entries now.
    while (isDownloadSceneResourse.Count() < mapNum) isDownloadSceneResourse.Add(0);
    while (sceneDownloadProgress.Count() < mapNum) sceneDownloadProgress.Add(0.f);
    // The map number must be at least 1; the loops above only cover numbers past the end.
    return isDownloadSceneResourse.At(mapNum - 1);
}

bool LoadAssetBundle::IsLoading(int mapNum) const { return CounterOf(mapNum) > 0; }

// An index other than 1 is turned into 2, so this checks the same file that FertileFieldPath
// names.
bool LoadAssetBundle::IsFF_FileCache(int index) const { return eng::fs::Exists(FertileFieldPath(index == 1 ? 1 : 2)); }
bool LoadAssetBundle::IsAlbumIsCached() const { return eng::fs::Exists(m_AlbumSavePath); }
bool LoadAssetBundle::IsJigsawIsCached() const { return eng::fs::Exists(JigsawRecallMainPath); }

eng::Ref<eng::Sprite> LoadAssetBundle::GetFF_Resource(const std::string& name) const {
    // While the bundle is not open the result is an empty reference, which callers have to expect.
    return fertilefielduiAB ? fertilefielduiAB->LoadAsset<eng::Sprite>(name) : eng::Ref<eng::Sprite>();
}

void LoadAssetBundle::GetABAssetName(const eng::Ref<eng::AssetBundle>& bundle, const std::string& name) {
    eng::Log::Info(name);
    if (!bundle) return;
    for (const auto& n : bundle->GetAllAssetNames()) eng::Log::Info(n);
}

bool LoadAssetBundle::IsCurrentMap(int mapNum) const { return Date::GetInstance()->mapNum == mapNum; }

void LoadAssetBundle::SceneDownloadProgressHandle(int sceneNum) {
    // The scene makes up 0.9 of the bar and the level file 0.1. A scene half loaded gives 0.45, or
    // 0.55 when the level file is present. Map 2 has no level file to wait for, so its 0.1 counts
    // from the start.
    const float scene = IsStoredFilePresent(sceneNum, 0) ? 0.9f : sceneFilesValue * 0.9f;
    const float files = sceneNum == 2 || IsStoredFilePresent(sceneNum, 1) ? 0.1f : 0.f;
    Counter(sceneNum);  // sizes the progress list
    sceneDownloadProgress[sceneNum - 1] = scene + files;
}

float LoadAssetBundle::DownLoadValue(int sceneNum) const {
    const DownLoadFile* s = StoredFile(sceneNum, 0);
    const DownLoadFile* l = StoredFile(sceneNum, 1);
    const float scene = s && IsFilesCache(s->url, s->version) ? 0.9f : sceneFilesValue;
    const float files = sceneNum == 2 || (l && IsFilesCache(l->url, l->version)) ? 0.1f : 0.f;
    return scene + files;
}

bool LoadAssetBundle::TryGetDownloadProgress(const std::string& path, float& progress) const {
    auto it = m_DownloadTask.find(path);
    // The return value tells an unknown path from a task that has just begun, as both give a
    // progress of 0.
    if (it == m_DownloadTask.end()) {
        progress = 0;
        return false;
    }
    progress = it->second->DownloadProgress();
    return true;
}

bool LoadAssetBundle::TryGetLoadAssetBundleProgress(const std::string& path, float& progress) const {
    // Opening a bundle is tracked apart from fetching it, here as a stored number where the
    // download asks its request.
    auto it = m_AsyncTaskProgress.find(path);
    if (it == m_AsyncTaskProgress.end()) {
        progress = 0;
        return false;
    }
    progress = it->second;
    return true;
}

// Stores a download without ever leaving a half-written or unusable file under the final name. The
// bytes go to a temporary file, which must open as a bundle before it takes the real name. On each
// failure the old file stays in place and error holds the reason.
bool LoadAssetBundle::StoreBundleFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    // The temporary file lies in the same folder as its target, so the rename stays within one
    // file system and does not have to copy.
    const std::string tmp = path + ".tmp";
    try {
        eng::fs::WriteAllBytes(tmp, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        error = std::string("cannot write: ") + e.what();
        return false;
    }
    // A server can answer with something other than a bundle, such as an error page, and opening
    // the file for a test catches that.
    auto check = eng::AssetBundle::LoadFromFile(tmp);
    if (!check) {
        eng::fs::Delete(tmp);
        error = "the download is not a bundle (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // The test handle is closed before the rename; the caller opens the stored file itself.
    check->Unload(true);
    // A rename replaces the old file at once; an open bundle keeps reading its old bytes.
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    // The error code form of rename does not throw, so the failure is handled here and the
    // temporary file is removed.
    if (ec) {
        eng::fs::Delete(tmp);
        error = "cannot store: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace game
