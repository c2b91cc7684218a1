#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/content/BundleCache.h"
#include "engine/net/Http.h"
#include "engine/test/World.h"
#include "tools/bundle/Packer.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Serves one bundle, a page that is no bundle, and a body cut in the middle.
class ContentHost {
public:
    explicit ContentHost(std::string bundleBytes) : bytes(std::move(bundleBytes)) {
        server.Get("/bundles/scene2.ab", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(bytes, "application/octet-stream");
        });
        server.Get("/bundles/portal.ab", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>please log in</html>", "text/html");
        });
        server.Get("/bundles/cut.ab", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(bytes.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;  // drop the connection half way
                                         sink.write(bytes.data(), bytes.size() / 2);
                                         return true;
                                     });
        });
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentHost() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    std::atomic<int> hits{0};

private:
    std::string bytes;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

bool RunUntilDone(test::World& world, const std::shared_ptr<BundleFetchOp>& op) {
    return world.RunUntil(
        [&] {
            if (!op->IsDone()) Http::Wait(5);
            return op->IsDone();
        },
        30);
}
}  // namespace

class Cache : public ::testing::Test {
protected:
    test::World world;
    std::string packed = world.DataRoot() + "/scene2.ab";
    std::unique_ptr<ContentHost> host;

    void SetUp() override {
        fs::path src = fs::path(world.DataRoot()) / "src";
        fs::create_directories(src);
        std::ofstream(src / "Level391.json") << "{}";
        std::ofstream(src / "bundle.json") << R"({"assets":[{"name":"Level391","type":"text","path":"Level391.json"}]})";
        ASSERT_TRUE(bundle::PackFolder(src.string(), packed).ok);
        host = std::make_unique<ContentHost>(ReadAll(packed));
    }
};

TEST_F(Cache, SecondFetchComesFromTheCacheWithNoRequest) {
    std::string url = host->Url("/bundles/scene2.ab") + "?v=3";
    EXPECT_FALSE(BundleCache::IsCached(url, 3));
    auto op = BundleCache::FetchOrOpen(url, 3);
    ASSERT_TRUE(RunUntilDone(world, op));
    ASSERT_TRUE(op->bundle) << op->Error();
    EXPECT_TRUE(op->bundle->LoadAsset<TextAsset>("Level391"));
    EXPECT_TRUE(BundleCache::IsCached(url, 3));
    EXPECT_FALSE(BundleCache::IsCached(url, 4));
    op->bundle->Unload(true);

    auto again = BundleCache::FetchOrOpen(url, 3);
    EXPECT_FALSE(again->IsDone());  // never in the calling frame
    ASSERT_TRUE(RunUntilDone(world, again));
    EXPECT_TRUE(again->bundle);
    EXPECT_EQ(host->hits.load(), 1);

    again->bundle->Unload(true);
    BundleCache::ClearCachedVersions("scene2.ab");
    EXPECT_FALSE(BundleCache::IsCached(url, 3));
}

TEST_F(Cache, InvalidAndCutDownloadsCacheNothing) {
    for (std::string path : {"/bundles/portal.ab", "/bundles/cut.ab"}) {
        std::string url = host->Url(path);
        auto op = BundleCache::FetchOrOpen(url, 1);
        ASSERT_TRUE(RunUntilDone(world, op)) << path;
        EXPECT_FALSE(op->bundle) << path;
        EXPECT_FALSE(op->Error().empty()) << path;
        EXPECT_FALSE(BundleCache::IsCached(url, 1)) << path;
        EXPECT_FALSE(fs::exists(BundleCache::PathFor(url, 1))) << path;
        EXPECT_FALSE(fs::exists(BundleCache::PathFor(url, 1) + ".part")) << path;
    }
    auto portal = BundleCache::FetchOrOpen(host->Url("/bundles/portal.ab"), 2);
    RunUntilDone(world, portal);
    EXPECT_EQ(portal->Error(), "Invalid bundle");
}
