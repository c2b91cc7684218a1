// The download manifest: the device copy, the built-in default, the copy the
// game server announces, and the merges between them.
#include <algorithm>
#include <exception>

#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/save/SaveFile.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/services/ToolkitManager.h"

namespace game {

namespace {

// The leading slash is needed because Persistent joins the folder and the name without adding a
// separator.
const char* const LegacyFFConfig = "/ff_Config.json";

std::string Persistent(const std::string& name) { return eng::Application::PersistentDataPath() + name; }

// Parses a manifest text; a text that fails is tried once more without its
// first three bytes (a byte-order mark).
template <class T>
bool ParseWithoutMark(const std::string& text, T& out, std::string& error) {
    // On failure the caller gets the message of this first try; the second try reports into its
    // own string. After a success on the second try the first message may still be in error, so
    // callers must go by the return value.
    if (eng::json::FromJson(text, out, &error)) return true;
    // substr(3) throws on a text shorter than three bytes, so such a text fails here.
    if (text.size() < 3) return false;
    std::string second;
    if (eng::json::FromJson(std::string_view(text).substr(3), out, &second)) return true;
    return false;
}

// The built-in default's text; empty (with an error) when the program lacks it.
std::string DefaultText() {
    auto asset = eng::Resources::Load<eng::TextAsset>("DefaultFilesConfig");
    return asset ? asset->Text() : std::string();
}

FilesConfig ParseDefault() {
    FilesConfig config;
    std::string error;
    // A failed parse is only logged and the config is returned as it stands, so callers cannot
    // tell it from a good one.
    if (!ParseWithoutMark(DefaultText(), config, error))
        eng::Log::Error("DefaultFilesConfig cannot be read: " + error);
    return config;
}

std::string RandomId() {
    try {
        // A missing key gives an empty ID, as does an unreadable save, and ManifestRequestUrl then
        // sends the empty value.
        return eng::SaveFile::Load<std::string>("randomID", std::string(), configs::dataPath);
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("randomID unreadable: ") + e.what());
        return {};
    }
}

}  // namespace

std::string configs::FilesConfigPath() { return Persistent("/FilesConfig.Json"); }

// Reads the device copy into filesConfig and the built-in default into defaultFileConfig. A
// damaged device copy is set aside and replaced, so the start goes on with a usable manifest
// either way.
void configs::GetFilesConfig() {
    const std::string path = FilesConfigPath();
    // This comes before the read below, so that a first start finds a file there.
    if (!eng::fs::Exists(path)) GetOriginFileConfig();
    defaultFileConfig = ParseDefault();

    FilesConfig stored;
    std::string error;
    std::string text;
    try {
        text = eng::fs::ReadAllText(path);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // After a read error the parse is not tried, which keeps the read error for the log line; both
    // kinds of failure then take the same way out.
    if (!error.empty() || !ParseWithoutMark(text, stored, error)) {
        // The device copy only records which versions were fetched; the files
        // themselves still count through the download folder and the cache.
        eng::Log::Error("FilesConfig.Json unreadable (" + error + "): kept as FilesConfig.Json.bad, starting from the default");
        try {
            // The copy has to be made before GetOriginFileConfig overwrites the same path. If it
            // fails, only the damaged text is lost and the start continues.
            eng::fs::Copy(path, path + ".bad", true);
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("FilesConfig.Json could not be kept: ") + e.what());
        }
        GetOriginFileConfig();
        stored = ParseDefault();
    }
    filesConfig = stored;
    // Only a strictly newer default is merged: device 5 and default 7 merge, 7 and 7 do not. The
    // merge gets its own parsed copy because it changes its argument, and defaultFileConfig must
    // stay as built in.
    if (defaultFileConfig.configVersion > filesConfig.configVersion) CombineDefaultFileConfig(ParseDefault());
}

// Writes a fresh device copy from the built-in default. If the older fertile field file still
// exists, its contents replace the default's fertile field part, so the versions recorded there
// carry over.
void configs::GetOriginFileConfig() {
    std::string text = DefaultText();
    const std::string legacy = Persistent(LegacyFFConfig);
    if (eng::fs::Exists(legacy)) {
        ResInfos fertileField;
        FilesConfig config;
        std::string error;
        std::string legacyText;
        try {
            legacyText = eng::fs::ReadAllText(legacy);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Both texts must parse before anything changes. If one fails, the plain default is
        // written and the older file stays where it is.
        if (error.empty() && ParseWithoutMark(legacyText, fertileField, error) && ParseWithoutMark(text, config, error)) {
            config.fertileField = fertileField;
            text = eng::json::ToJson(config);
            eng::fs::Delete(legacy);
        } else {
            eng::Log::Error("ff_Config.json unreadable, left in place: " + error);
        }
    }
    eng::fs::WriteAllText(FilesConfigPath(), text);
}

// Starts from the new default and puts back the device's entries for content that is still
// present, so a recorded version keeps matching the files. If the device has version 3 of a map
// file and the default names 5, the entry stays at 3 while that content is cached or downloaded,
// and becomes 5 otherwise.
void configs::CombineDefaultFileConfig(FilesConfig config) {
    FilesConfig& local = filesConfig;
    auto* loader = LoadAssetBundle::GetInstance();
    // The smallest of the three counts keeps every index inside both lists. With 10 maps on the
    // device and 12 in the default, maps 11 and 12 stay as the default describes them.
    const int maps = std::min({local.scenes_count, local.scene.Count(), config.scene.Count()});
    for (int i = 0; i < maps; ++i) {
        const Scene& l = local.scene[i];
        Scene& d = config.scene[i];
        // File 0 is the map's scene and file 1 its level file. A map may list fewer than two,
        // hence the check against both lists.
        for (int j = 0; j < 2; ++j) {
            if (j >= l.files.Count() || j >= d.files.Count()) continue;
            const DownLoadFile& lf = l.files[j];
            DownLoadFile& df = d.files[j];
            if (lf.version == df.version) continue;
            if (!LoadAssetBundle::IsFilesCache(lf.url, lf.version) && !loader->IsFilesDownloaded(i + 1, j == 0)) continue;
            df = lf;
            if (j == 0) {
                // The tile count and tail length describe the scene bundle and feed
                // GetWorldLength, so they move together with file 0 and not with file 1.
                d.map_count = l.map_count;
                d.mapTail_Length = l.mapTail_Length;
            }
        }
    }
    config.fertileField.desc.ff_Resource = local.fertileField.desc.ff_Resource;
    config.fertileField.desc.levels = local.fertileField.desc.levels;
    // The jigsaw entry is kept only while its file exists; otherwise the default's entry applies.
    if (loader->IsJigsawIsCached()) config.jigsaw = local.jigsaw;
    config.configVersion = local.configVersion;
    filesConfig = config;
    UpdateFileConfig(filesConfig);
}

void configs::UpdateFileConfig(const FilesConfig& config) {
    try {
        // A failed write is logged and not passed on: the game keeps using the values in memory,
        // and the device copy stays behind them until a later write succeeds.
        eng::fs::WriteAllText(FilesConfigPath(), eng::json::ToJson(config));
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("FilesConfig.Json could not be written: ") + e.what());
    }
}

std::string configs::ManifestRequestUrl() {
    return eng::Url::Server("/cgi-bin/quillbrook_farm/require_desc_file.py",
                            {{"apk_version", std::to_string(ToolkitManager::GetVersionCode())},
                             {"user_random_id", RandomId()}});
}

bool configs::ParseServerManifest(const std::string& text, FilesConfig& out, std::string& error) {
    // Parsing goes into a local manifest, and out is assigned only after the last check, so a
    // rejected answer leaves the caller's manifest untouched.
    FilesConfig parsed;
    if (!ParseWithoutMark(text, parsed, error)) return false;
    // The per-map state is sized by scenes_count while other code walks the list, so the two must
    // agree: a count of 12 with 11 maps listed is rejected.
    if (parsed.scenes_count != parsed.scene.Count()) {
        error = "scenes_count " + std::to_string(parsed.scenes_count) + " but " + std::to_string(parsed.scene.Count()) +
                " maps listed";
        return false;
    }
    if (parsed.level_Count < 0 || parsed.ff_level_Count < 0) {
        error = "negative level counts";
        return false;
    }
    for (int i = 0; i < parsed.scene.Count(); ++i) {
        const Scene& s = parsed.scene[i];
        // Maps are looked up by position, with map n at index n - 1. An entry out of order would
        // give one map another map's files, so a third entry that names map 4 is rejected.
        if (s.sceneNum != i + 1) {
            error = "map entry " + std::to_string(i + 1) + " names map " + std::to_string(s.sceneNum);
            return false;
        }
        // There are only two file slots. Fewer are accepted, because the code that reads them
        // checks the count first.
        if (s.files.Count() > 2 || s.map_count < 0) {
            error = "map " + std::to_string(i + 1) + " has a bad file list or tile count";
            return false;
        }
    }
    out = parsed;
    return true;
}

bool configs::IsAcceptedUrl(const std::string& url, const std::string& entry) {
    if (eng::Url::IsWebUrl(url)) return true;
    eng::Log::Warning("Manifest entry skipped, its address is not http or https: " + entry);
    return false;
}

eng::Routine configs::CheckFileConfig() {
    // Without a save file no request is sent.
    if (!eng::SaveFile::FileExists(dataPath)) co_return;
    auto request = eng::HttpRequest::Get(ManifestRequestUrl());
    request->Send();
    co_await request;
    if (request->Result() != eng::HttpResult::Success) {
        eng::Log::Error("[DownLoadFileConfig] Error:" + request->Error());
        // Offline there is nothing to fetch from, so the routine ends. If the network is up but
        // the request failed, the built-in default takes the place of the server's manifest in the
        // check.
        if (eng::Application::InternetReachability() == eng::NetworkReachability::NotReachable) co_return;
        LoadAssetBundle::GetInstance()->CheckDownLoadOrCache(defaultFileConfig, true);
        co_return;
    }
    const std::string text = request->Text();
    if (text.empty()) co_return;
    co_await eng::Seconds(0.5);
    FilesConfig parsed;
    std::string error;
    if (!ParseServerManifest(text, parsed, error)) {
        eng::Log::Error("[DownLoadFileConfig] Manifest rejected: " + error);
        co_return;
    }
    // Only a manifest that passed the checks gets here. Once the flag is set, GetFertileFieldUrl
    // and SyncConfigVersion work from this copy.
    FilesConfigServer = parsed;
    hasFilesConfigServer = true;
    SyncFileConfig(FilesConfigServer);
    LoadAssetBundle::GetInstance()->CheckDownLoadOrCache(FilesConfigServer, false);
}

// Moves the device's entries to the server's newer versions, but only where the old content is
// absent. With 4 on the device and 6 on the server, the entry becomes 6 if version 4 is neither
// cached nor downloaded; if it is present, the entry stays at 4 and goes on describing what the
// device has.
void configs::SyncFileConfig(const FilesConfig& server) {
    FilesConfig& local = filesConfig;
    auto* loader = LoadAssetBundle::GetInstance();
    int changes = 0;
    const int maps = std::min(local.scene.Count(), server.scene.Count());
    for (int i = 0; i < maps; ++i) {
        Scene& l = local.scene[i];
        const Scene& s = server.scene[i];
        if (l.files.Count() == 0) continue;
        for (int j = 0; j < 2; ++j) {
            if (j >= l.files.Count() || j >= s.files.Count()) continue;
            DownLoadFile& lf = l.files[j];
            const DownLoadFile& sf = s.files[j];
            if (lf.version >= sf.version) continue;
            if (LoadAssetBundle::IsFilesCache(lf.url, lf.version) || loader->IsFilesDownloaded(i + 1, j == 0)) continue;
            // The address is checked before anything is removed, so a rejected entry leaves the
            // device's record and files as they were.
            if (!IsAcceptedUrl(sf.url, "map " + std::to_string(i + 1) + " file " + std::to_string(j))) continue;
            // This runs before lf is overwritten, while the record still holds the old address and
            // version.
            loader->DeletOldWebFiles(i + 1, j == 0);
            lf = sf;
            if (j == 0) {
                l.map_count = s.map_count;
                l.mapTail_Length = s.mapTail_Length;
            }
            ++changes;
        }
    }
    // One write after the loop covers all changed entries, and an unchanged manifest costs no
    // write.
    if (changes > 0) UpdateFileConfig(filesConfig);
}

void configs::SyncConfigVersion(bool /*isDefaultFile*/) {
    if (!hasFilesConfigServer) return;
    // The version is only ever raised here: server 5 against device 7 leaves 7.
    if (FilesConfigServer.configVersion > filesConfig.configVersion)
        filesConfig.configVersion = FilesConfigServer.configVersion;
    UpdateFileConfig(filesConfig);
}

// Records that a fertile field part now has the source's version: index 1 is the resource bundle,
// 2 the levels. With isDefaultFile false, a server manifest must already have been stored, since
// its entry is copied as it stands. DataChange comes last, so it sees the updated record.
void configs::SetVersion(int index, bool isDefaultFile) {
    const FilesConfig& source = isDefaultFile ? defaultFileConfig : FilesConfigServer;
    if (index == 1) filesConfig.fertileField.desc.ff_Resource = source.fertileField.desc.ff_Resource;
    if (index == 2) filesConfig.fertileField.desc.levels = source.fertileField.desc.levels;
    UpdateFileConfig(filesConfig);
    LoadAssetBundle::GetInstance()->DataChange(index);
}

std::string configs::GetFertileFieldUrl(int index) {
    // The server's manifest is preferred once there is one; until then the device copy supplies
    // the address.
    const FilesConfig& config = hasFilesConfigServer ? FilesConfigServer : filesConfig;
    const auto& d = config.fertileField.desc;
    if (index == 1) return config.fertileField.base_url + d.ff_Resource.path + ".ab";
    if (index == 2) return config.fertileField.base_url + d.levels.path + ".ab";
    return {};
}

int configs::GetLocalFFConfigVersion(int index) { return GetAimFFConfigVersion(filesConfig, index); }

int configs::GetAimFFConfigVersion(const FilesConfig& config, int index) {
    if (index == 1) return config.fertileField.desc.ff_Resource.version;
    if (index == 2) return config.fertileField.desc.levels.version;
    return 0;
}

int configs::GetLocalAlbumConfigVersion() { return filesConfig.album.version; }
int configs::GetLocalJigsawVersion() { return filesConfig.jigsaw.version; }

float configs::GetWorldLength(int mapNum) {
    // Map 1 has a fixed length that does not depend on the manifest.
    if (mapNum == 1) return 16200;
    const Scene& s = filesConfig.scene.At(mapNum - 1);
    // The last tile is counted by its tail length and the others by 2160 each: 4 tiles with a tail
    // of 500 give 500 + 8640 - 2160 = 6980.
    return s.mapTail_Length + static_cast<float>(s.map_count * 2160 - 2160);
}

int configs::GetWorldMapCount(int mapNum) { return filesConfig.scene.At(mapNum - 1).map_count; }
float configs::GetWorldMapTail_Length(int mapNum) { return filesConfig.scene.At(mapNum - 1).mapTail_Length; }

std::string configs::GetLocalConfig() {
    const std::string path = Persistent(LegacyFFConfig);
    return eng::fs::Exists(path) ? eng::fs::ReadAllText(path) : std::string();
}

void configs::WriteLocalConfig(const std::string& text) { eng::fs::WriteAllText(Persistent(LegacyFFConfig), text); }

// Finds the first map whose last level is not below the given one, which relies on ascending
// boundaries. With {20, 50}, level 20 is on map 1, level 21 on map 2, and level 51, past the last
// boundary, on map 3.
int configs::GetMapNum(int level) {
    const auto& last = cropConfig.mapLastCropHarvestLevel;
    if (last.Count() == 0) return 1;
    for (int i = 1; i <= last.Count(); ++i)
        if (last[i - 1] >= level) return i;
    return last.Count() + 1;
}

void configs::WriteCropConfig() { eng::fs::WriteAllText(Persistent("/config"), eng::json::ToJson(cropConfig)); }

}  // namespace game
