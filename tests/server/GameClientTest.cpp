// The game's own client against the game server, frame by frame.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "engine/content/BundleCache.h"
#include "engine/net/Http.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/test/World.h"
#include "tests/server/ServerTestSupport.h"
#include "tools/bundle/Packer.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Runs the game's own HTTP client and bundle cache against a real server on this machine. Requests
// move on as the world steps its frames, so a test sends one, drives the world until it is done,
// and only then reads its result. Get and Finish cover that sequence for plain requests. The last
// test replaces the server with a silent socket to reach the timeout and abort paths.
class GameClient : public servertest::ServerTest {
protected:
    test::World world;

    std::string Url(const std::string& pathAndQuery) const { return server->BaseUrl() + pathAndQuery; }

    // Steps frames until the request is done (the world waits for answers to land).
    void Finish(const std::shared_ptr<HttpRequest>& r, double limit = 10) {
        // ASSERT_TRUE leaves only Finish when the limit runs out; the caller goes on to its own
        // checks.
        ASSERT_TRUE(world.RunUntil(
            [&] {
                // Frames alone could use up the limit in world time before the real server has
                // answered, so an unfinished request first waits on Http.
                if (!r->IsDone()) Http::Wait(5);
                return r->IsDone();
            },
            limit));
    }

    // The timeout and header are set before Send. The request comes back unfinished, so pass it to
    // Finish before reading its text.
    std::shared_ptr<HttpRequest> Get(const std::string& pathAndQuery) {
        auto r = HttpRequest::Get(Url(pathAndQuery));
        r->SetTimeout(15);
        r->SetHeader("Connection", "close");  // lets the server stop at once
        r->Send();
        return r;
    }
};
}  // namespace

TEST_F(GameClient, FetchesTheManifest) {
    auto r = Get("/cgi-bin/quillbrook_farm/require_desc_file.py?apk_version=23100&user_random_id=Ab3dE6gH");
    EXPECT_FALSE(r->IsDone());  // never in the frame of Send
    Finish(r);
    EXPECT_EQ(r->Result(), HttpResult::Success) << r->Error();
    EXPECT_NE(r->Text().find(server->PublicBase()), std::string::npos);
}

TEST_F(GameClient, UploadsAndDownloadsACloudSave) {
    std::string doc = R"({"user_id":"Ab3dE6gH","local_time":"01/06/2025 12:00:00","device":"phone","game_data":{"coins":20000}})";
    auto up = HttpRequest::PostMultipart(Url("/submit_quillbrook_farm.py?userid=Ab3dE6gH&mode=manual"),
                                         {{"filename", "ServerSaveData.json", "application/octet-stream", doc}});
    up->SetHeader("Connection", "close");
    up->Send();
    Finish(up);
    ASSERT_EQ(up->Result(), HttpResult::Success) << up->Error() << " " << up->Text();
    auto down = Get("/request_quillbrook_farm.py?userid=Ab3dE6gH");
    Finish(down);
    EXPECT_EQ(down->Text(), doc);
}

TEST_F(GameClient, RedeemsGiftCodes) {
    // The code has to exist before the first redemption; the debug route answers 201 when it has
    // stored it.
    ASSERT_EQ(Client().Post("/debug/gift_codes", R"({"code":"246810","coins":3000})", "application/json")->status, 201);
    struct Case {
        std::string user, code, answer;
    };
    // The order of the rows matters: the first grants 3000 coins, and the second repeats it and
    // gets result 2 with none. The third uses a code that was never inserted and gets result 1.
    for (auto& c : std::vector<Case>{{"fb_1", "246810", R"({"result":0,"coins":3000})"},
                                     {"fb_1", "246810", R"({"result":2,"coins":0})"},
                                     {"fb_2", "135791", R"({"result":1,"coins":0})"}}) {
        auto r = Get("/cgi-bin/quillbrook_farm/gift_store/gift_store.py?user_name=" + Url::Escape(c.user) +
                     "&gift_code=" + c.code);
        Finish(r);
        EXPECT_EQ(r->Text(), c.answer) << c.user << " " << c.code;
    }
}

TEST_F(GameClient, FetchesABundleThroughTheCacheOnce) {
    fs::path src = root / "bundle-src";
    fs::create_directories(src);
    std::ofstream(src / "Level391.json") << "{}";
    std::ofstream(src / "bundle.json") << R"({"assets":[{"name":"Level391","type":"text","path":"Level391.json"}]})";
    // Packs straight into the folder the running server serves, so the file can be fetched at
    // once.
    ASSERT_TRUE(bundle::PackFolder(src.string(), (content / "quillbrook_farm/maps/levelfile3.ab").string()).ok);
    std::string url = Url("/quillbrook_farm/maps/levelfile3.ab");
    auto first = BundleCache::FetchOrOpen(url, 7);
    ASSERT_TRUE(world.RunUntil([&] { Http::Wait(5); return first->IsDone(); }, 10));
    ASSERT_TRUE(first->bundle) << first->Error();
    first->bundle->Unload(true);
    int live = Http::LiveCount();
    // The URL and the number 7 are the same as in the first call, so this asks for the copy that
    // call stored. The live count was taken just before, so a new request would show as a higher
    // count.
    auto second = BundleCache::FetchOrOpen(url, 7);
    EXPECT_EQ(Http::LiveCount(), live);  // no request: the cached copy opens
    ASSERT_TRUE(world.RunUntil([&] { return second->IsDone(); }, 1));
    EXPECT_TRUE(second->bundle);
}

TEST_F(GameClient, TimeOutAndAbortAreReportedAsErrors) {
    // A listener that never answers.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one, and getsockname reads it back for
    // the URL.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // Nothing ever calls accept, but the system still completes connections to a listening socket.
    // The client therefore connects and then waits for an answer.
    listen(fd, 4);
    std::string silent = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

    auto slow = HttpRequest::Get(silent);
    slow->SetTimeout(2);
    slow->Send();
    // The limit is 2 s: after 1.9 s the request must still be open, and 0.2 s later, at 2.1 s, it
    // must have failed.
    world.RunFor(1.9, 0.1);
    EXPECT_FALSE(slow->IsDone());
    world.RunFor(0.2, 0.1);
    EXPECT_TRUE(slow->IsDone());
    EXPECT_EQ(slow->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(slow->Error(), "Request timeout");

    auto aborted = HttpRequest::Get(silent);
    aborted->Send();
    // One frame passes between Send and Abort, and another lets the abort take effect before the
    // checks.
    world.Step();
    aborted->Abort();
    world.Step();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->Error(), "Request aborted");
    // The socket stays open until both requests have ended, since closing it earlier could cause a
    // different connection error.
    close(fd);
}
