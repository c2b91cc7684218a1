/*
 * Opens zip archives as bundles and turns their entries into engine objects on demand.
 * LoadFromFile refuses a path that is already open, lets Open check the archive and its manifest,
 * and hands the bundle to the registry service, which owns it from then on; callers hold Refs. An
 * asset request goes through FindEntry to LoadObject, which returns the stored object or has Build
 * read and convert the entry. Unload closes the archive, keeps or destroys the loaded objects, and
 * finally makes the registry free the bundle.
 */
#include "engine/content/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>

#include "engine/content/BundleEntryRead.h"
#include "engine/content/Png.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace eng {

// Owns every open bundle, and the assets of bundles unloaded with false.
class BundleRegistry : public AppService {
public:
    BundleRegistry() {
        hook = App::Current().AddHook(FrameStep::Services, 10, [this] { Advance(); });
    }
    ~BundleRegistry() override {
        // The service can be destroyed while the App itself is going away, and then there is no
        // hook left to remove.
        if (App::Exists()) App::Current().RemoveHook(hook);
    }

    std::vector<std::unique_ptr<AssetBundle>> open;
    // Only ever appended to, so these objects live as long as the registry.
    std::vector<std::unique_ptr<Object>> kept;
    struct Pending {
        std::shared_ptr<BundleLoadOp> op;
        std::string path;
        int frame;
    };
    std::vector<Pending> pending;

    bool IsOpen(const std::string& path) const {
        // Compares canonical paths, so "a/../b.zip" and "b.zip" count as the same file.
        auto key = Key(path);
        return std::any_of(open.begin(), open.end(), [&](auto& b) { return Key(b->path) == key; });
    }
    static std::string Key(const std::string& p) {
        std::error_code ec;
        auto c = std::filesystem::weakly_canonical(p, ec);
        // If the path cannot be resolved, the text as given serves as the key.
        return ec ? p : c.string();
    }

    Ref<AssetBundle> Add(std::unique_ptr<AssetBundle> b) {
        Ref<AssetBundle> r(b.get());
        open.push_back(std::move(b));
        return r;
    }

    void Advance() {
        auto now = App::Current().time.frameCount;
        // The queue is taken out before the loop, so a load queued while an operation finishes
        // goes into the fresh vector and does not disturb the iteration.
        auto list = std::move(pending);
        pending.clear();
        for (auto& p : list) {
            // A load queued in frame 10 is put back while the count is still 10 and opens in frame
            // 11 at the earliest.
            if (p.frame >= now) {
                pending.push_back(std::move(p));
                continue;
            }
            p.op->bundle = AssetBundle::LoadFromFile(p.path);
            p.op->Finish(p.op->bundle ? "" : "Failed to open bundle: " + p.path);
        }
    }

private:
    int hook = 0;
};

AssetBundle::~AssetBundle() {
    // Discarding closes the archive without writing. Unload sets the pointer to null, so the
    // handle is not closed twice.
    if (archive) zip_discard(archive);
}

std::unique_ptr<AssetBundle> AssetBundle::Open(const std::string& p, std::string& error) {
    int err = 0;
    zip* z = zip_open(p.c_str(), ZIP_RDONLY, &err);
    if (!z) {
        error = "cannot open archive (libzip error " + std::to_string(err) + ")";
        return nullptr;
    }
    auto b = std::unique_ptr<AssetBundle>(new AssetBundle());
    // Stored at once so that each early return below closes the archive through the bundle's
    // destructor.
    b->archive = z;
    b->path = p;
    std::error_code ec;
    // Must be known before the first ReadEntry, which passes it on as the limit for entry sizes.
    b->fileSize = std::filesystem::file_size(p, ec);
    if (ec) {
        error = "cannot read its size: " + ec.message();
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!b->ReadEntry("manifest.json", bytes, &error)) return nullptr;
    std::string jsonError;
    if (!json::FromJson(std::string(bytes.begin(), bytes.end()), b->manifest, &jsonError)) {
        error = "bad manifest.json: " + jsonError;
        return nullptr;
    }
    // Manifest names in archive order.
    std::map<std::string, zip_int64_t> index;
    for (auto& e : b->manifest.assets) {
        zip_int64_t i = zip_name_locate(z, e.path.c_str(), 0);
        // Entries missing from the archive sort last: positions 4, missing, 1 become 1, 4,
        // missing. The stable sort keeps manifest order among equals.
        index[e.path] = i < 0 ? INT64_MAX : i;
    }
    std::stable_sort(b->manifest.assets.begin(), b->manifest.assets.end(),
                     [&](const BundleAssetEntry& x, const BundleAssetEntry& y) { return index[x.path] < index[y.path]; });
    b->SetName(std::filesystem::path(p).filename().string());
    return b;
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& p) {
    auto& reg = App::Current().Service<BundleRegistry>();
    if (reg.IsOpen(p)) {
        // An open bundle is not shared: a second load gets an empty Ref and must use the first
        // one, which AllLoaded lists.
        Log::Error("The AssetBundle '" + p + "' can't be loaded because another AssetBundle with the same files is already loaded.");
        return {};
    }
    std::string error;
    std::unique_ptr<AssetBundle> b;
    try {
        b = Open(p, error);
    } catch (const std::exception& e) {  // out of memory on a damaged file: the bundle fails, the game goes on
        error = e.what();
    }
    if (!b) {
        Log::Error("Unable to open archive file: " + p + " (" + error + ")");
        return {};
    }
    return reg.Add(std::move(b));
}

std::shared_ptr<BundleLoadOp> AssetBundle::LoadFromFileAsync(const std::string& p) {
    auto op = std::make_shared<BundleLoadOp>();
    auto& reg = App::Current().Service<BundleRegistry>();
    // Only queued here; the registry's Advance opens the file and finishes the operation, also
    // when opening fails.
    reg.pending.push_back({op, p, App::Current().time.frameCount});
    return op;
}

void AssetBundle::UnloadAll(bool unloadAllLoadedObjects) {
    // Walks a copy of the list, because Unload erases the bundle from the registry's own vector.
    for (auto& b : AllLoaded())
        if (b) b->Unload(unloadAllLoadedObjects);
}

std::vector<Ref<AssetBundle>> AssetBundle::AllLoaded() {
    std::vector<Ref<AssetBundle>> out;
    for (auto& b : App::Current().Service<BundleRegistry>().open) out.emplace_back(b.get());
    return out;
}

bool AssetBundle::ReadEntry(const std::string& archivePath, std::vector<uint8_t>& out, std::string* error) const {
    std::string reason;
    if (BundleEntryRead::Read(archive, fileSize, archivePath, out, reason)) return true;
    if (error) *error = reason;
    return false;
}

const BundleAssetEntry* AssetBundle::FindEntry(const std::string& name) const {
    // Each pass covers the whole manifest before a looser one starts, so an exact path wins over
    // an exact name, then the file name, then the name without extension. Within a pass the first
    // entry in archive order wins.
    auto& all = manifest.assets;
    for (auto& e : all)
        if (e.path == name) return &e;
    for (auto& e : all)
        if (e.name == name) return &e;
    for (auto& e : all)
        if (std::filesystem::path(e.path).filename().string() == name) return &e;
    for (auto& e : all)
        if (std::filesystem::path(e.path).stem().string() == name ||
            std::filesystem::path(e.name).stem().string() == name)
            return &e;
    return nullptr;
}

Object* AssetBundle::LoadObject(const std::string& name) {
    const BundleAssetEntry* e = FindEntry(name);
    if (!e) return nullptr;
    // Stored under the manifest name, not the requested text, so asking by path and by file name
    // returns the same object.
    auto it = loaded.find(e->name);
    if (it != loaded.end()) return it->second.get();
    if (!archive) return nullptr;
    auto obj = Build(*e);
    // A failure is not remembered; the next request tries to build the asset again.
    if (!obj) return nullptr;
    obj->SetName(e->name);
    Object* raw = obj.get();
    loaded[e->name] = std::move(obj);
    return raw;
}

std::unique_ptr<Object> AssetBundle::Build(const BundleAssetEntry& e) {
    std::vector<uint8_t> bytes;
    if (e.type == "template") {
        auto t = std::make_unique<TemplateAsset>();
        // An empty builder falls back to the asset's own name.
        t->builder = e.builder.empty() ? e.name : e.builder;
        // A template may carry its data as an archive entry; one without keeps none.
        if (!e.path.empty() && ReadEntry(e.path, bytes)) t->data.assign(bytes.begin(), bytes.end());
        return t;
    }
    std::string reason;
    if (!ReadEntry(e.path, bytes, &reason)) {
        Log::Warning("Bundle " + Name() + ": " + reason);
        return nullptr;
    }
    if (e.type == "text" || e.type == "data") return std::make_unique<TextAsset>(std::string(bytes.begin(), bytes.end()));
    if (e.type == "audio") {
        auto clip = std::make_unique<AudioClip>();
        clip->data = std::move(bytes);
        clip->format = std::filesystem::path(e.path).extension().string();
        // extension() includes the dot, so ".ogg" becomes "ogg"; a file without an extension
        // leaves the format empty.
        if (!clip->format.empty()) clip->format.erase(0, 1);
        return clip;
    }
    // The kinds below are cut from an image, so decoding happens once here.
    auto tex = png::Decode(bytes);
    if (!tex) {
        Log::Warning("Bundle " + Name() + ": " + e.path + " is not an image");
        return nullptr;
    }
    if (e.type == "sprite")
        return Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())});
    if (e.type == "atlas") {
        std::vector<uint8_t> table;
        AtlasTable rects;
        std::string err;
        // An atlas needs a second entry, named by rects. err stays empty when that entry cannot be
        // read and holds the parser's message when its JSON is bad.
        if (!ReadEntry(e.rects, table) || !json::FromJson(std::string(table.begin(), table.end()), rects, &err)) {
            Log::Warning("Bundle " + Name() + ": atlas " + e.name + " has no readable rect table " + err);
            return nullptr;
        }
        auto atlas = std::make_unique<SpriteAtlas>();
        atlas->SetName(e.name);
        for (auto& r : rects.sprites) {
            // Rects are given from the top of the sheet.
            auto s = Sprite::Create(tex, Rect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                              static_cast<float>(r.h)},
                                    r.pivot.size() == 2 ? Vector2{r.pivot[0], r.pivot[1]} : Vector2{0.5f, 0.5f},
                                    r.pixelsPerUnit);
            // The border is applied only when all four values are given.
            if (r.border.size() == 4) s->border = {r.border[0], r.border[1], r.border[2], r.border[3]};
            atlas->Add(r.name, std::move(s));
        }
        return atlas;
    }
    Log::Warning("Bundle " + Name() + ": unknown asset type " + e.type);
    return nullptr;
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets() {
    std::vector<Ref<Object>> out;
    // Assets that fail to load are left out, so the result can be shorter than the manifest.
    for (auto& e : manifest.assets)
        if (Object* o = LoadObject(e.name)) out.emplace_back(o);
    return out;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (auto& e : manifest.assets) out.push_back(e.name);
    return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    auto& reg = App::Current().Service<BundleRegistry>();
    if (archive) {
        zip_discard(archive);
        archive = nullptr;
    }
    if (!unloadAllLoadedObjects)
        for (auto& [n, obj] : loaded) reg.kept.push_back(std::move(obj));
    loaded.clear();
    auto it = std::find_if(reg.open.begin(), reg.open.end(), [this](auto& b) { return b.get() == this; });
    // This destroys the object the method runs on, so it must stay the last step and no member may
    // be used after it.
    if (it != reg.open.end()) reg.open.erase(it);  // frees this bundle
}

}  // namespace eng
