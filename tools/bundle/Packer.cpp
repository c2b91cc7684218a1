/*
 * Turns a source folder into one zip bundle. PackFolder reads bundle.json, collects files from the
 * include rules and then from the asset list, and builds two lists side by side: the archive
 * entries with their bytes in memory, and the manifest that names them. Atlases go through
 * PackAtlas, which draws many pictures onto one sheet and adds a table of their rectangles.
 * Nothing is written until all assets are collected and their names are found unique, and the
 * first error ends the run with its message in the result. A custom placeholder painter is shared
 * by the whole process and must be set before packing.
 */
#include "tools/bundle/Packer.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "engine/content/BundleManifest.h"
#include "engine/content/Png.h"
#include "engine/json/Json.h"

namespace fs = std::filesystem;

namespace bundle {
namespace {

// The static is created on first use, so the painter can be set from any start-up code whatever
// the initialization order. The returned reference lets the setter replace it in place.
PlaceholderPainter& Painter() {
    static PlaceholderPainter p;
    return p;
}

// Which fields count depends on the type: an atlas uses dir and sprites, a template uses path and
// builder, and other types use path alone. Paths are relative to the source folder.
struct SourceAsset {
    std::string name, type, path, dir, builder;
    std::vector<std::string> sprites;
};
ENG_JSON_FIELDS(SourceAsset, name, type, path, dir, builder, sprites)

struct IncludeRule {
    std::string dir, type;
};
ENG_JSON_FIELDS(IncludeRule, dir, type)

struct SourceBundle {
    std::string name;
    std::vector<SourceAsset> assets;
    std::vector<IncludeRule> include;
};
ENG_JSON_FIELDS(SourceBundle, name, assets, include)

std::string ReadFile(const fs::path& p) {
    // An unreadable file gives an empty string without an error, which is why addFile tests for
    // the file before reading it.
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string TypeForExtension(const std::string& ext) {
    if (ext == ".png") return "sprite";
    if (ext == ".mp3" || ext == ".ogg" || ext == ".wav") return "audio";
    return "text";
}

struct Entry {
    std::string archivePath;
    std::string bytes;
};

// A simple default placeholder: a solid block whose colour comes from the name.
void DefaultPlaceholder(const std::string& name, int& w, int& h, std::vector<unsigned char>& rgba) {
    w = 64;
    h = 64;
    // An FNV-1a hash of the name picks the colour, so a name has the same colour in every build.
    // Each channel takes 7 bits of the hash and adds 80, which keeps it between 80 and 207,
    // neither near black nor near white.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int i = 0; i < w * h; ++i) {
        rgba[i * 4 + 0] = static_cast<unsigned char>(80 + (hash & 0x7f));
        rgba[i * 4 + 1] = static_cast<unsigned char>(80 + ((hash >> 8) & 0x7f));
        rgba[i * 4 + 2] = static_cast<unsigned char>(80 + ((hash >> 16) & 0x7f));
        rgba[i * 4 + 3] = 255;
    }
}

// Pictures from the folder come first, then placeholders for listed sprites that have none. On
// failure it sets error and returns false before adding any entry.
bool PackAtlas(const fs::path& root, const SourceAsset& a, std::vector<Entry>& entries, eng::BundleAssetEntry& out,
               std::string& error) {
    struct Pic {
        std::string name;
        std::shared_ptr<eng::Texture2D> tex;
    };
    std::vector<Pic> pics;
    if (!a.dir.empty()) {
        fs::path dir = root / a.dir;
        if (!fs::is_directory(dir)) {
            error = "atlas " + a.name + ": folder " + a.dir + " is missing";
            return false;
        }
        std::vector<fs::path> files;
        for (auto& f : fs::directory_iterator(dir))
            if (f.path().extension() == ".png") files.push_back(f.path());
        // Directory order is not specified, so sorting is what keeps the sheet the same from one
        // run to the next.
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::string body = ReadFile(f);
            auto tex = eng::png::Decode(std::vector<uint8_t>(body.begin(), body.end()));
            if (!tex) {
                error = "atlas " + a.name + ": " + f.string() + " is not a PNG";
                return false;
            }
            pics.push_back({f.stem().string(), tex});
        }
    }
    for (auto& name : a.sprites) {
        // A real PNG wins over a placeholder. The test also sees placeholders already added, so a
        // name listed twice gets one picture.
        if (std::any_of(pics.begin(), pics.end(), [&](auto& p) { return p.name == name; })) continue;
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
        // A painter must set w and h and fill rgba with w * h * 4 bytes, because the row copy
        // below relies on that size.
        if (Painter())
            Painter()(name, w, h, rgba);
        else
            DefaultPlaceholder(name, w, h, rgba);
        auto tex = std::make_shared<eng::Texture2D>(w, h);
        tex->Pixels().assign(rgba.begin(), rgba.end());
        pics.push_back({name, tex});
    }
    // Pack the pictures into one sheet, 2 px apart.
    int sheet = 256;
    std::vector<stbrp_rect> rects;
    // Tries square sheets of 256, 512 and so on up to 16384 until everything fits. Rectangles and
    // nodes are rebuilt for each try, since both the sheet size and the earlier placements are out
    // of date.
    for (;;) {
        rects.assign(pics.size(), {});
        for (size_t i = 0; i < pics.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            // The gap is added to the right and bottom of each picture, so one 256 wide needs 258
            // and already moves the sheet to 512.
            rects[i].w = pics[i].tex->Width() + 2;
            rects[i].h = pics[i].tex->Height() + 2;
        }
        stbrp_context ctx;
        std::vector<stbrp_node> nodes(sheet);
        stbrp_init_target(&ctx, sheet, sheet, nodes.data(), sheet);
        // With no pictures the packer is not called, and the result is a blank 256 sheet with an
        // empty table.
        if (pics.empty() || stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) break;
        sheet *= 2;
        if (sheet > 16384) {
            error = "atlas " + a.name + " does not fit in 16384 x 16384";
            return false;
        }
    }
    eng::Texture2D atlas(sheet, sheet);
    eng::AtlasTable table;
    for (auto& r : rects) {
        // The id leads back to the picture whatever the order of the rectangles. The size comes
        // from the texture because r.w and r.h include the gap.
        auto& p = pics[r.id];
        int w = p.tex->Width(), h = p.tex->Height();
        for (int y = 0; y < h; ++y)
            std::copy_n(p.tex->Pixels().begin() + static_cast<size_t>(y) * w * 4, w * 4,
                        atlas.Pixels().begin() + (static_cast<size_t>(r.y + y) * sheet + r.x) * 4);
        eng::AtlasRect ar;
        ar.name = p.name;
        ar.x = r.x;
        ar.y = r.y;
        ar.w = w;
        ar.h = h;
        table.sprites.push_back(ar);
    }
    auto png = eng::png::Encode(atlas);
    std::string base = "atlases/" + a.name;
    entries.push_back({base + ".png", std::string(png.begin(), png.end())});
    entries.push_back({base + ".rects.json", eng::json::ToJson(table)});
    out.path = base + ".png";
    out.rects = base + ".rects.json";
    return true;
}

}  // namespace

// Setting an empty painter brings back the plain coloured block.
void SetPlaceholderPainter(PlaceholderPainter painter) { Painter() = std::move(painter); }

PackResult PackFolder(const std::string& folder, const std::string& outFile) {
    PackResult result;
    fs::path root(folder);
    SourceBundle src;
    std::string err;
    if (!eng::json::FromJson(ReadFile(root / "bundle.json"), src, &err)) {
        result.error = folder + "/bundle.json: " + err;
        return result;
    }
    eng::BundleManifest manifest;
    manifest.name = src.name.empty() ? fs::path(outFile).filename().string() : src.name;
    std::vector<Entry> entries;

    // Adds the archive entry and its manifest row together, or sets the error so that the caller
    // need only return. The archive path is relative to the source folder with forward slashes on
    // every platform: img/a.png under the root stays img/a.png.
    auto addFile = [&](const std::string& name, const std::string& type, const fs::path& file) -> bool {
        if (!fs::is_regular_file(file)) {
            result.error = "asset " + name + ": " + file.string() + " is missing";
            return false;
        }
        std::string archivePath = fs::relative(file, root).generic_string();
        entries.push_back({archivePath, ReadFile(file)});
        manifest.assets.push_back({name, type, archivePath, "", ""});
        return true;
    };

    for (auto& rule : src.include) {
        fs::path dir = root / rule.dir;
        if (!fs::is_directory(dir)) {
            result.error = "include: folder " + rule.dir + " is missing";
            return result;
        }
        std::vector<fs::path> files;
        for (auto& f : fs::recursive_directory_iterator(dir))
            if (f.is_regular_file()) files.push_back(f.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::string type = rule.type.empty() ? TypeForExtension(f.extension().string()) : rule.type;
            // The asset name is the file name without folder or extension, so ok.png and ok.json
            // under one rule clash and are refused by the uniqueness test below.
            if (!addFile(f.stem().string(), type, f)) return result;
        }
    }
    for (auto& a : src.assets) {
        if (a.type == "atlas") {
            eng::BundleAssetEntry e{a.name, "atlas", "", "", ""};
            if (!PackAtlas(root, a, entries, e, result.error)) return result;
            manifest.assets.push_back(e);
        } else if (a.type == "template") {
            const std::string builder = a.builder.empty() ? a.name : a.builder;
            if (a.path.empty()) {
                // A template without a path has no data: it gets a manifest row, but no entry is
                // stored under that path.
                manifest.assets.push_back({a.name, "template", "templates/" + a.name, "", builder});
            } else {
                // The template's data travels as its own entry.
                if (!addFile(a.name, "template", root / a.path)) return result;
                // The last row is the one addFile has just pushed.
                manifest.assets.back().builder = builder;
            }
        } else {
            std::string type = a.type.empty() ? TypeForExtension(fs::path(a.path).extension().string()) : a.type;
            if (!addFile(a.name, type, root / a.path)) return result;
        }
    }
    // Names must be unique: the game loads by name.
    for (size_t i = 0; i < manifest.assets.size(); ++i)
        for (size_t j = i + 1; j < manifest.assets.size(); ++j)
            if (manifest.assets[i].name == manifest.assets[j].name) {
                result.error = "asset name listed twice: " + manifest.assets[i].name;
                return result;
            }

    // Write to a temporary file, then rename, so a failed pack leaves no bundle.
    std::string tmp = outFile + ".tmp";
    // A bare file name has an empty parent path, which cannot be created, so the current folder
    // stands in.
    fs::create_directories(fs::path(outFile).parent_path().empty() ? fs::path(".") : fs::path(outFile).parent_path());
    fs::remove(tmp);
    int zerr = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!z) {
        result.error = "cannot create " + tmp;
        return result;
    }
    std::string manifestJson = eng::json::ToJson(manifest);
    // The manifest goes in only now that its rows are complete. Inserting at the front moves the
    // other entries, so it must happen before the loop hands out pointers to their bytes.
    entries.insert(entries.begin(), {"manifest.json", manifestJson});
    for (auto& e : entries) {
        // The final 0 means libzip neither copies nor frees the buffer, so entries must stay
        // unchanged until zip_close has read them.
        zip_source_t* s = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        if (!s || zip_file_add(z, e.archivePath.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // A source belongs to the archive only once it has been added; until then it must be
            // freed here. Two assets that use one file share a single archive entry, as the
            // overwrite flag replaces the first.
            if (s) zip_source_free(s);
            zip_discard(z);
            result.error = "cannot add " + e.archivePath;
            return result;
        }
        // Fixed time stamps keep packs byte-identical from one build to the next.
        zip_file_set_mtime(z, zip_name_locate(z, e.archivePath.c_str(), 0), 315532800, 0);
    }
    // The data is written here, so a full disk shows up at this call. A failed close leaves the
    // archive open, and zip_discard releases it.
    if (zip_close(z) != 0) {
        result.error = "cannot write " + tmp;
        zip_discard(z);
        return result;
    }
    // The temporary file lies beside the target, so the rename stays within one folder and
    // replaces an older bundle in one step.
    fs::rename(tmp, outFile);
    result.ok = true;
    for (auto& a : manifest.assets) result.names.push_back(a.name);
    return result;
}

}  // namespace bundle
