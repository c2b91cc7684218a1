#pragma once
// The content loader: which map files are on the device.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class LoadAssetBundle : public eng::Behaviour {
public:
    // The registered loader; a bare one is created when none is.
    static LoadAssetBundle* GetInstance();

    std::string downLoadPath;  // the persistent data folder + "/downLoad"

    // Map 1 always; another map when its scene file (and, from map 3 on, its
    // level files) is in the engine's cache at the manifest's version or in
    // the download folder.
    bool IsAimSceneFilesCache(int mapNum) const;
    static bool IsFilesCache(const std::string& url, int version);

    // ---- Per-map download state ----
    std::vector<bool> isDownloadSceneResourse;
    std::vector<float> sceneDownloadProgress;
    // Sizes the per-map download state: one flag and one progress per map, all zero.
    void InitIsDownloadSceneResourse(int scene_count);
    // ---- end of the per-map download state ----

    void Awake() override;
    void OnDestroy() override;

private:
    bool IsFilePresent(int mapNum, int fileIndex, const std::string& localName) const;
    static eng::Ref<LoadAssetBundle> instance;
};

}  // namespace game
