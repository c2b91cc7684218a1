// The test world's game server and random source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/App.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/HttpRequest.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
// Has no behaviour of its own. It gives the coroutine below a component to run on.
struct Host : Behaviour {};

// Steps frames of dt until every request is done (at most 10 s of game time).
bool RunUntilDone(test::World& world, const std::vector<std::shared_ptr<HttpRequest>>& requests, double dt = 0.1) {
    // Gives up after 10 s of game time and then returns false, so a request that never finishes
    // fails the test instead of hanging it.
    return world.RunUntil(
        [&] {
            for (auto& r : requests)
                if (!r->IsDone()) return false;
            return true;
        },
        10, dt);
}
}  // namespace

TEST(WorldServer, ADelayedAnswerLandsInTheFirstFrameAtOrAfterItsTimeAndResumesItsAwaiter) {
    test::World world;
    auto& server = world.Server();
    EXPECT_EQ(Settings::Get<std::string>("server.base", ""), server.BaseUrl());
    // Status, body and a delay of 2 s before the answer is sent.
    server.Route("GET", "/slow", {200, "late", 2});

    auto request = HttpRequest::Get(server.BaseUrl() + "/slow");
    request->Send();
    int seenDone = -1, resumed = -1;
    double resumedAt = -1;
    // Notes the first frame in which the request is done, independently of the coroutine, so the
    // two frame numbers can be compared at the end.
    world.GetApp().AddHook(FrameStep::Services, 50, [&] {
        if (seenDone < 0 && request->IsDone()) seenDone = Time::FrameCount();
    });
    auto host = GameObject::Create("host")->AddComponent<Host>();
    // The lambda captures nothing and takes what it needs as parameters. Those are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda before the routine
    // resumes.
    host->StartRoutine([](std::shared_ptr<HttpRequest> r, int* frame, double* at) -> Routine {
        co_await *r;
        *frame = Time::FrameCount();
        *at = Time::UnscaledTime();
    }(request, &resumed, &resumedAt));

    ASSERT_TRUE(RunUntilDone(world, {request}));
    EXPECT_EQ(request->Text(), "late");
    EXPECT_EQ(request->ResponseCode(), 200);
    ASSERT_EQ(server.Requests().size(), 1u);
    // The delay counts from the arrival at the server. With frames of 0.1 s the routine must
    // resume in the first one at or after this time, and the small tolerance absorbs rounding in
    // the summed frame times.
    const double due = server.Requests()[0].arrivedAt + 2;
    EXPECT_GE(resumedAt, due - 1e-6);
    EXPECT_LT(resumedAt - 0.1, due - 1e-6);  // the frame before was short of it
    EXPECT_EQ(resumed, seenDone);             // step 7 of the frame whose step 3 saw it done
}

TEST(WorldServer, RequestsAreRecordedWithQueryPairsInOrderAndMultipartParts) {
    test::World world;
    auto& server = world.Server();
    server.Route("POST", "/submit_quillbrook_farm.py", {200, R"({"submit_result":0})"});
    // The pairs are split before they are decoded: the %26 becomes an ampersand inside c instead
    // of starting a new pair. The plus turns into a space, and d stays in the list with an empty
    // value.
    auto get = HttpRequest::Get(server.BaseUrl() + "/cgi?b=2&a=x+y&c=%E4%BD%A0%26&d=");
    auto post = HttpRequest::PostMultipart(
        server.BaseUrl() + "/submit_quillbrook_farm.py?userid=7&mode=manual",
        {{"filename", "ServerSaveData.json", "application/octet-stream", "{\"coins\":5}"}, {"note", "", "", "hi"}});
    get->Send();
    // The first request finishes before the second is sent, which fixes their order in the
    // server's record.
    ASSERT_TRUE(RunUntilDone(world, {get}));
    post->Send();
    ASSERT_TRUE(RunUntilDone(world, {post}));
    EXPECT_EQ(get->ResponseCode(), 404);  // no route
    EXPECT_EQ(post->Text(), R"({"submit_result":0})");

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/cgi");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(seen[0].query, (Pairs{{"b", "2"}, {"a", "x y"}, {"c", "你&"}, {"d", ""}}));
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].query, (Pairs{{"userid", "7"}, {"mode", "manual"}}));
    ASSERT_EQ(seen[1].parts.size(), 2u);
    EXPECT_EQ(seen[1].parts[0].name, "filename");
    EXPECT_EQ(seen[1].parts[0].filename, "ServerSaveData.json");
    EXPECT_EQ(seen[1].parts[0].contentType, "application/octet-stream");
    EXPECT_EQ(seen[1].parts[0].content, "{\"coins\":5}");
    EXPECT_EQ(seen[1].parts[1].name, "note");
    EXPECT_EQ(seen[1].parts[1].content, "hi");
}

TEST(WorldServer, ServesAFolderAndNothingOutsideIt) {
    test::World world;
    const std::string folder = world.DataRoot() + "/served";
    std::filesystem::create_directories(folder + "/maps");
    std::ofstream(folder + "/maps/levelfiles3.ab", std::ios::binary) << "PK\x03\x04 bundle";
    // The file really exists one level above the served folder, so the 404 below means that the
    // path was refused and not that nothing was there.
    std::ofstream(world.DataRoot() + "/secret.txt") << "no";
    world.Server().ServeFolder("/quillbrook_farm/", folder);
    auto file = HttpRequest::Get(world.Server().BaseUrl() + "/quillbrook_farm/maps/levelfiles3.ab");
    // %2E%2E decodes to two dots, so the check has to hold for the decoded path.
    auto outside = HttpRequest::Get(world.Server().BaseUrl() + "/quillbrook_farm/%2E%2E/secret.txt");
    auto missing = HttpRequest::Get(world.Server().BaseUrl() + "/quillbrook_farm/maps/none.ab");
    for (auto& r : {file, outside, missing}) r->Send();
    ASSERT_TRUE(RunUntilDone(world, {file, outside, missing}));
    EXPECT_EQ(file->Text(), "PK\x03\x04 bundle");
    EXPECT_EQ(outside->ResponseCode(), 404);
    EXPECT_EQ(missing->ResponseCode(), 404);
}

TEST(WorldRandom, ScriptsAndSeedsTheGamesSource) {
    test::WorldConfig config;
    config.seed = 9;
    test::World world(config);
    const int first = Random::Range(0, 1000);
    // Seeding again with the configured 9 restarts the sequence, so the same call gives the same
    // first number.
    world.Random().Seed(9);
    EXPECT_EQ(Random::Range(0, 1000), first);
    // Scripted values are handed out in order and take precedence over the seeded source. Range
    // and RangeInclusive draw from the same list: the first gets 4, the second 2.
    world.Random().ScriptInts({4, 2});
    world.Random().ScriptFloats({0.25f});
    EXPECT_EQ(Random::Range(0, 10), 4);
    EXPECT_EQ(Random::RangeInclusive(0, 10), 2);
    EXPECT_EQ(Random::Value(), 0.25f);
    world.Random().ScriptInts({7});
    // Drops the unused 7. Otherwise the next Range would return it instead of the seeded number.
    world.Random().ClearScripts();
    world.Random().Seed(9);
    EXPECT_EQ(Random::Range(0, 1000), first);
}
