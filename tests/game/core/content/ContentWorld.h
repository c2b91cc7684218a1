#pragma once
// A test world for the content loader: its own resources and streaming
// folders, the game server on a loopback port over a served folder that each
// test fills, a save file holding the player's level list, and a scripted
// loopback server for answers the game server never gives (a byte-order mark,
// a cut-off transfer, a wrong body).
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"
#include "engine/save/SaveFile.h"
#include "engine/test/World.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "server/QuillbrookServer.h"
#include "tools/bundle/Packer.h"

namespace contenttest {

namespace fs = std::filesystem;

using Assets = std::vector<std::pair<std::string, std::string>>;  // text assets: name, body

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Packs text assets into a bundle file and returns its bytes.
inline std::string PackBundle(const fs::path& scratch, const std::string& name, const Assets& assets) {
    const fs::path src = scratch / ("src-" + name);
    fs::remove_all(src);
    std::string list;
    for (const auto& [asset, body] : assets) {
        WriteFile(src / (asset + ".json"), body);
        list += std::string(list.empty() ? "" : ",") + R"({"name":")" + asset + R"(","type":"text","path":")" + asset +
                R"(.json"})";
    }
    WriteFile(src / "bundle.json", R"({"name":")" + name + R"(","assets":[)" + list + "]}");
    const fs::path out = scratch / ("out-" + name);
    auto result = bundle::PackFolder(src.string(), out.string());
    EXPECT_TRUE(result.ok) << result.error;
    return ReadFile(out);
}

// Map n's scene bundle: its layout text and a marker naming the revision.
inline Assets SceneAssets(int map, int revision = 1) {
    return {{"LevelMap" + std::to_string(map), R"({"LevelItemList":[{"x":1.0,"y":2.0}]})"},
            {"revision", std::to_string(revision)}};
}

// A manifest of `maps` maps at one version, every URL below `base`.
inline game::FilesConfig Manifest(const std::string& base, int maps, int version, float configVersion = 1) {
    game::FilesConfig c;
    c.configVersion = configVersion;
    c.scenes_count = maps;
    c.level_Count = 1500;
    c.ff_level_Count = 45;
    for (int n = 1; n <= maps; ++n) {
        game::Scene s;
        s.sceneNum = n;
        s.map_count = n == 1 ? 8 : 10;
        s.mapTail_Length = 1880;
        if (n >= 2) s.files.Add({version, base + "/quillbrook_farm/maps/scene" + std::to_string(n) + ".ab"});
        if (n >= 3) s.files.Add({version, base + "/quillbrook_farm/maps/levelfile" + std::to_string(n) + ".ab"});
        c.scene.Add(s);
    }
    c.fertileField.base_url = base + "/quillbrook_farm/ff/";
    c.fertileField.desc.ff_Resource = {version, "ff_resource"};
    c.fertileField.desc.levels = {version, "ff_levels"};
    c.album = {version, base + "/quillbrook_farm/album.ab"};
    c.jigsaw = {version, base + "/quillbrook_farm/jigsaw_main.ab"};
    return c;
}

// A level list: the first `open` levels open (0), the rest locked, `total` in all.
inline eng::List<int> Marks(int open, int total) {
    eng::List<int> marks;
    for (int i = 0; i < total; ++i) marks.Add(i < open ? 0 : -1);
    return marks;
}

// Answers scripted per request path, on 127.0.0.1 at an ephemeral port.
class ScriptedServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    explicit ScriptedServer(Handler handler) {
        http.set_keep_alive_max_count(1);
        http.Get(".*", [handler, this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            handler(req, res);
        });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        for (int i = 0; i < 5000 && !http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        http.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::atomic<int> hits{0};

private:
    httplib::Server http;
    std::thread thread;
    int port = 0;
};

class ContentWorld {
public:
    fs::path root, resources, streaming, served;
    std::unique_ptr<server::QuillbrookServer> server;
    std::unique_ptr<eng::test::World> world;

    ContentWorld() {
        root = fs::temp_directory_path() / ("qb_content_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        resources = root / "resources";
        streaming = root / "streaming";
        served = root / "served";
        fs::create_directories(resources);
        fs::create_directories(streaming);
        WriteFile(served / "chapters.json", R"({"JigaswChapters":[]})");
        server::ServerOptions options;
        options.port = 0;
        options.contentDir = served;
        options.dbPath = root / "server.sqlite";
        options.keepAliveRequests = 1;  // every answer closes its connection, so the server stops at once
        server = std::make_unique<server::QuillbrookServer>(options);
        EXPECT_TRUE(server->Start());
        eng::test::WorldConfig config;
        config.settings["paths.resources"] = resources.string();
        config.settings["paths.streaming"] = streaming.string();
        config.settings["server.base"] = server->BaseUrl();
        world = std::make_unique<eng::test::World>(config);
        // As the app does: the game reads back its own downloads through file:// addresses.
        eng::Http::SetAllowedFileRoots({eng::Application::PersistentDataPath(), eng::Application::FilesPath(),
                                        eng::Application::TemporaryCachePath(), streaming.string()});
        game::configs::GetDataPath();
        game::Date::dataPath = game::configs::dataPath;
        game::configs::filesConfig = {};
        game::configs::FilesConfigServer = {};
        game::configs::hasFilesConfigServer = false;
        game::configs::defaultFileConfig = {};
        game::configs::cropConfig = {};
        game::configs::cropConfig.mapLastCropHarvestLevel = {190, 390, 640, 890, 1140};
        game::LoadAssetBundle::webRequestList.Clear();
    }

    ~ContentWorld() {
        world.reset();
        eng::Http::SetAllowedFileRoots({});
        server->Stop();
        server.reset();
        fs::remove_all(root);
    }

    std::string Base() const { return server->BaseUrl(); }

    // Puts a file below the served folder ("quillbrook_farm/maps/scene2.ab").
    void Serve(const std::string& rel, const std::string& bytes) { WriteFile(served / rel, bytes); }
    void ServeBundle(const std::string& rel, const Assets& assets) {
        Serve(rel, PackBundle(root / "scratch", fs::path(rel).filename().string(), assets));
    }
    void ServeManifest(const game::FilesConfig& c) { Serve("manifest.json", eng::json::ToJson(c)); }
    // Serves every map file a manifest of `maps` maps names.
    void ServeMaps(int maps, int revision = 1) {
        for (int n = 2; n <= maps; ++n) {
            ServeBundle("quillbrook_farm/maps/scene" + std::to_string(n) + ".ab", SceneAssets(n, revision));
            if (n >= 3)
                ServeBundle("quillbrook_farm/maps/levelfile" + std::to_string(n) + ".ab",
                            {{"Level" + std::to_string(250 * n - 359), "{}"}});
        }
    }
    void DefaultManifest(const game::FilesConfig& c) {
        WriteFile(resources / "DefaultFilesConfig.json", eng::json::ToJson(c));
    }

    // The save file of a returning player.
    void SavePlayer(const eng::List<int>& marks, const std::string& randomID = "Ab3dE6gH") {
        eng::SaveFile::Save("levelStarMark", marks, game::configs::dataPath);
        eng::SaveFile::Save("randomID", randomID, game::configs::dataPath);
        game::LevelDate::GetInstance()->levelStarMark = marks;
    }

    // The loader with its per-map state sized to the stored manifest; its
    // start-time opening runs in the next frame.
    game::LoadAssetBundle* Loader() {
        auto* loader = game::LoadAssetBundle::GetInstance();
        if (loader->isDownloadSceneResourse.Count() == 0)
            loader->InitIsDownloadSceneResourse(game::configs::filesConfig.scenes_count);
        return loader;
    }

    std::string DownloadFile(const std::string& name) const { return game::LoadAssetBundle::GetInstance()->downLoadPath + "/" + name; }

    // Steps frames (letting the servers' answers land) until the predicate holds.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
        return world->RunUntil(
            [&] {
                if (!done()) eng::Http::Wait(2);
                return done();
            },
            seconds);
    }

    // Runs the manifest sync on the loader until it and every download it started have ended.
    bool Sync() {
        auto* loader = Loader();
        auto sync = loader->StartRoutine(game::configs::CheckFileConfig());
        return RunUntil([&] { return !sync.IsRunning() && Idle(); });
    }

    bool Idle() const {
        auto* loader = game::LoadAssetBundle::GetInstance();
        return !loader->UpdateQueue && loader->m_DownloadTask.empty() && loader->m_AsyncTaskProgress.empty() &&
               !loader->isLoading && game::LoadAssetBundle::webRequestList.Count() == 0;
    }

    bool HasLog(const std::string& text) const {
        for (const auto& line : world->Logs())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace contenttest
