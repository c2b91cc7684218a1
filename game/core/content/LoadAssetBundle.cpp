#include "game/core/content/LoadAssetBundle.h"

#include "engine/app/Application.h"
#include "engine/content/BundleCache.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "game/core/configs.h"

namespace game {

eng::Ref<LoadAssetBundle> LoadAssetBundle::instance;

LoadAssetBundle* LoadAssetBundle::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("LoadAssetBundle")->AddComponent<LoadAssetBundle>();
    return instance.Get();
}

void LoadAssetBundle::Awake() {
    instance = this;
    downLoadPath = eng::Application::PersistentDataPath() + "/downLoad";
    if (!eng::fs::DirExists(downLoadPath)) eng::fs::CreateDir(downLoadPath);
}

void LoadAssetBundle::OnDestroy() {
    if (instance == this) instance.Reset();
}

bool LoadAssetBundle::IsFilesCache(const std::string& url, int version) {
    return eng::BundleCache::IsCached(url, version);
}

bool LoadAssetBundle::IsFilePresent(int mapNum, int fileIndex, const std::string& localName) const {
    const auto& scenes = configs::filesConfig.scene;
    if (mapNum - 1 < scenes.Count() && fileIndex < scenes[mapNum - 1].files.Count()) {
        const auto& file = scenes[mapNum - 1].files[fileIndex];
        if (IsFilesCache(file.url, file.version)) return true;
    }
    return eng::fs::Exists(downLoadPath + "/" + localName + std::to_string(mapNum));
}

bool LoadAssetBundle::IsAimSceneFilesCache(int mapNum) const {
    if (mapNum == 1) return true;
    if (!IsFilePresent(mapNum, 0, "scene")) return false;
    return mapNum == 2 || IsFilePresent(mapNum, 1, "levelfiles");
}

// ---- Per-map download state ----
void LoadAssetBundle::InitIsDownloadSceneResourse(int scene_count) {
    const size_t n = scene_count > 0 ? static_cast<size_t>(scene_count) : 0;
    isDownloadSceneResourse.assign(n, false);
    sceneDownloadProgress.assign(n, 0.f);
}
// ---- end of the per-map download state ----

}  // namespace game
