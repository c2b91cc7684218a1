#pragma once
// Content bundles: zip archives with a manifest. Assets load by name, byte
// exact (archive path, then file name, then the name without extension).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOp.h"
#include "engine/core/Object.h"
#include "engine/content/Assets.h"
#include "engine/content/BundleManifest.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

struct zip;

namespace eng {

class AssetBundle;

class BundleLoadOp : public AsyncOp {
public:
    Ref<AssetBundle> bundle;
};

class AssetBundle : public Object {
public:
    ~AssetBundle() override;

    // Null with an error when the file will not open, is no bundle, or is open already.
    static Ref<AssetBundle> LoadFromFile(const std::string& path);
    // Completes in step 3 of a later frame, never in the calling one.
    static std::shared_ptr<BundleLoadOp> LoadFromFileAsync(const std::string& path);
    static void UnloadAll(bool unloadAllLoadedObjects);
    static std::vector<Ref<AssetBundle>> AllLoaded();

    // Wrong type or missing name: null, no error. T is TextAsset, Sprite, SpriteAtlas,
    // Texture2D (as a sprite's texture is not an Object, use Sprite), AudioClip or TemplateAsset.
    template <class T>
    Ref<T> LoadAsset(const std::string& name) {
        return Ref<T>(dynamic_cast<T*>(LoadObject(name)));
    }
    std::vector<Ref<Object>> LoadAllAssets();
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& name) const { return FindEntry(name) != nullptr; }

    // false: the archive closes, loaded assets stay valid; true: they are destroyed too.
    void Unload(bool unloadAllLoadedObjects);

    const std::string& FilePath() const { return path; }
    const BundleManifest& Manifest() const { return manifest; }

    // Reads one archive entry's bytes; false when it is missing or damaged, or
    // claims more than this bundle file can hold (the reason goes to `error`).
    bool ReadEntry(const std::string& archivePath, std::vector<uint8_t>& out, std::string* error = nullptr) const;

private:
    AssetBundle() = default;
    static std::unique_ptr<AssetBundle> Open(const std::string& path, std::string& error);
    const BundleAssetEntry* FindEntry(const std::string& name) const;
    Object* LoadObject(const std::string& name);
    std::unique_ptr<Object> Build(const BundleAssetEntry& entry);

    std::string path;
    zip* archive = nullptr;
    uint64_t fileSize = 0;  // bounds what an entry may claim
    BundleManifest manifest;
    std::map<std::string, std::unique_ptr<Object>> loaded;  // by manifest name
    friend class BundleRegistry;
};

}  // namespace eng
