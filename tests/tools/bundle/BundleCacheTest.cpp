/*
 * Downloads bundles from a local HTTP server and checks what the bundle cache keeps on disk. The
 * fixture packs a one-asset bundle and hosts its bytes; a test starts a fetch, runs the world
 * until the operation is done, then asks the cache about a URL and version. Opened bundles are
 * unloaded before the same file is fetched again, since a bundle file that is still open cannot be
 * opened twice.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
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
    // The empty braces are the end-of-stream iterator; a file that cannot be opened gives an empty
    // string.
    return {std::istreambuf_iterator<char>(f), {}};
}

// Serves one bundle, a page that is no bundle, and a body cut in the middle.
class ContentHost {
public:
    // The handlers and the thread keep a pointer to this object, so it has to stay at one address
    // for its whole life. The constructor returns only once the server is running, so a test can
    // send its first request at once.
    explicit ContentHost(std::string bundleBytes, std::map<std::string, std::string> more = {})
        : bytes(std::move(bundleBytes)), files(std::move(more)) {
        // Any further file by name, /files/<name>.
        server.Get(R"(/files/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            auto it = files.find(req.matches[1].str());
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server.Get("/bundles/scene2.ab", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(bytes, "application/octet-stream");
        });
        server.Get("/bundles/portal.ab", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>please log in</html>", "text/html");
        });
        server.Get("/bundles/cut.ab", [this](const httplib::Request&, httplib::Response& res) {
            // The full size is announced, but the first call sends only half. The second call
            // arrives with a nonzero offset and returns false, which drops the connection with the
            // promised length unmet.
            res.set_content_provider(bytes.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;  // drop the connection half way
                                         sink.write(bytes.data(), bytes.size() / 2);
                                         return true;
                                     });
        });
        server.set_keep_alive_max_count(1);
        // Binding here, before the thread starts, makes the port known to Url without waiting for
        // the listener.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentHost() {
        // stop makes listen_after_bind return so that join can finish. Destroying a thread that
        // has not been joined would terminate the process.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Raised on a server thread and read by the test, hence atomic. Only requests for scene2.ab
    // are counted.
    std::atomic<int> hits{0};

private:
    std::string bytes;
    std::map<std::string, std::string> files;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

bool RunUntilDone(test::World& world, const std::shared_ptr<BundleFetchOp>& op) {
    return world.RunUntil(
        [&] {
            // Waiting only while the operation is pending lets the download move on between
            // checks. A true result means finished, not successful: callers still look at the
            // bundle and the error.
            if (!op->IsDone()) Http::Wait(5);
            return op->IsDone();
        },
        30);
}
}  // namespace

class Cache : public ::testing::Test {
protected:
    // Declared first because the path below needs its data folder, and therefore destroyed last,
    // after the host has stopped.
    test::World world;
    std::string packed = world.DataRoot() + "/scene2.ab";
    std::unique_ptr<ContentHost> host;

    void SetUp() override {
        fs::path src = fs::path(world.DataRoot()) / "src";
        fs::create_directories(src);
        // The temporary stream closes at the end of the statement, so the file is complete when
        // PackFolder reads it.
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
    // The URL still says v=3, so it is the version argument that tells cached copies apart.
    EXPECT_FALSE(BundleCache::IsCached(url, 4));
    op->bundle->Unload(true);

    auto again = BundleCache::FetchOrOpen(url, 3);
    EXPECT_FALSE(again->IsDone());  // never in the calling frame
    ASSERT_TRUE(RunUntilDone(world, again));
    EXPECT_TRUE(again->bundle);
    // Two fetches but one request: the second bundle came from disk.
    EXPECT_EQ(host->hits.load(), 1);

    again->bundle->Unload(true);
    // Takes the bare file name, without the path or query of the URL.
    BundleCache::ClearCachedVersions("scene2.ab");
    EXPECT_FALSE(BundleCache::IsCached(url, 3));
}

TEST_F(Cache, InvalidAndCutDownloadsCacheNothing) {
    // The portal page arrives whole and with a success status, so only the check of its content
    // can refuse it, while the cut body fails during transfer. Neither may leave a final file or a
    // .part file.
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
    // This exact text marks content that arrived but is no bundle; the loop above asks only for
    // some error.
    EXPECT_EQ(portal->Error(), "Invalid bundle");
}

namespace {
// 150 bytes whose zip directory claims 4 GiB for manifest.json.
std::string Big32() {
    const std::string hex =
        "504b030414000000080000002100e7fe8e0e1a000000f0ffffff0d0000006d616e69666573742e6a736f6eab56ca4bcc4d55b252aa50d2514a2c2e"
        "4e2d2956b28a8ead0500504b0102140314000000080000002100e7fe8e0e1a000000f0ffffff0d00000000000000000000008001000000006d616e"
        "69666573742e6a736f6e504b050600000000010001003b000000450000000000";
    std::string out;
    // Two hex digits make one byte: "1a" gives 26.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}
}  // namespace

TEST_F(Cache, ADamagedBundleInABatchFailsAloneAndTheCacheKeepsItsLastGoodCopy) {
    std::string good = ReadAll(packed);
    ContentHost batch(good, {{"a.ab", good}, {"b.ab", good}, {"c.ab", good}});
    // Stores a good b.ab as version 1, the copy that the failing download of version 2 must leave
    // alone.
    auto earlier = BundleCache::FetchOrOpen(batch.Url("/files/b.ab"), 1);
    ASSERT_TRUE(RunUntilDone(world, earlier));
    ASSERT_TRUE(earlier->bundle) << earlier->Error();
    earlier->bundle->Unload(true);

    ContentHost damaged(good, {{"a.ab", good}, {"b.ab", Big32()}, {"c.ab", good}});
    std::vector<std::shared_ptr<BundleFetchOp>> ops;
    // All three fetches are started before any is awaited, so the bad one is pending together with
    // its neighbours.
    for (const char* name : {"a.ab", "b.ab", "c.ab"}) ops.push_back(BundleCache::FetchOrOpen(damaged.Url(std::string("/files/") + name), 2));
    ASSERT_TRUE(world.RunUntil(
        [&] {
            bool all = true;
            // Done is required of every operation, failed ones included; the results are told
            // apart afterwards.
            for (auto& op : ops) all = all && op->IsDone();
            if (!all) Http::Wait(5);
            return all;
        },
        30));
    ASSERT_TRUE(ops[0]->bundle) << ops[0]->Error();
    ASSERT_TRUE(ops[2]->bundle) << ops[2]->Error();
    EXPECT_TRUE(ops[0]->bundle->LoadAsset<TextAsset>("Level391"));
    EXPECT_TRUE(ops[2]->bundle->LoadAsset<TextAsset>("Level391"));
    EXPECT_FALSE(ops[1]->bundle);
    EXPECT_EQ(ops[1]->Error(), "Invalid bundle");
    EXPECT_FALSE(BundleCache::IsCached(damaged.Url("/files/b.ab"), 2));
    EXPECT_FALSE(fs::exists(BundleCache::PathFor(damaged.Url("/files/b.ab"), 2) + ".part"));

    // The earlier copy is still there and still opens.
    ASSERT_TRUE(BundleCache::IsCached(damaged.Url("/files/b.ab"), 1));
    // The damaged host would answer this URL with the bad bytes, so a bundle that opens here can
    // only have come from the cache.
    auto again = BundleCache::FetchOrOpen(damaged.Url("/files/b.ab"), 1);
    ASSERT_TRUE(RunUntilDone(world, again));
    EXPECT_TRUE(again->bundle) << again->Error();
}
