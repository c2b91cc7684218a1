/*
 * Finds named files under the resources folder and keeps loaded assets for the life of a per-app
 * cache. Load checks the cache, then the name, then the disk, and hands the new asset to Keep,
 * which takes ownership. Callers get refs or plain pointers that do not own the asset.
 */
#include "engine/app/Resources.h"

#include <map>

#include "engine/app/Application.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

namespace eng::Resources {
namespace {
class ResourceCache : public AppService {
public:
    // Keyed by kind and name, so assets of different kinds can share a name.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Object>> assets;
};

}  // namespace

// Compares whole path parts, so "a/../b" is refused while "a..b" passes.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

std::string FindFile(const std::string& name, std::initializer_list<const char*> extensions) {
    if (!IsSafeName(name)) return {};
    std::string base = fs::Combine(Application::ResourcesPath(), name);
    for (const char* ext : extensions) {
        std::string path = base + ext;
        if (fs::Exists(path)) return path;
    }
    return {};
}

Object* Cached(const std::string& kind, const std::string& name) {
    auto& cache = App::Current().Service<ResourceCache>().assets;
    auto it = cache.find({kind, name});
    return it == cache.end() ? nullptr : it->second.get();
}

// The raw pointer is taken before the move empties asset. Keeping a second asset under the same
// key destroys the first, leaving earlier raw pointers to it dangling.
Object* Keep(const std::string& kind, const std::string& name, std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    App::Current().Service<ResourceCache>().assets[{kind, name}] = std::move(asset);
    return raw;
}

template <>
Ref<TextAsset> Load<TextAsset>(const std::string& name) {
    // The cast relies on the "text" kind holding nothing but TextAsset objects. Failed loads are
    // not cached, so a later call tries the disk again.
    if (auto* hit = Cached("text", name)) return Ref<TextAsset>(static_cast<TextAsset*>(hit));
    if (!IsSafeName(name)) {
        Log::Error("Resources: refused the name '" + name + "'");
        return {};
    }
    std::string path = FindFile(name, {".txt", ".json", ".bytes"});
    if (path.empty()) {
        Log::Error("Resources: no text asset '" + name + "'");
        return {};
    }
    std::string body;
    try {
        body = fs::ReadAllText(path);
    } catch (const std::exception& e) {
        Log::Error("Resources: cannot read '" + name + "': " + e.what());
        return {};
    }
    auto asset = std::make_unique<TextAsset>(std::move(body));
    asset->SetName(fs::GetFileName(name));
    return Ref<TextAsset>(static_cast<TextAsset*>(Keep("text", name, std::move(asset))));
}

std::shared_ptr<AsyncOp> UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOp>();
    op->Finish();
    return op;
}

void CollectMemory() {}

}  // namespace eng::Resources
