/*
 * Runs HTTP requests against a loopback server and checks both what the caller sees and what the
 * server received. A request is created, given its headers and time limit, sent, and then driven
 * by Http::Poll, which is where its state changes. Poll also receives the game time that timeouts
 * are measured by, so tests control the clock. Failures are reported through result, code and
 * error text, without exceptions. The server's record of the last request confirms query strings,
 * headers and multipart bodies.
 */
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace eng;
using nettest::Frames;
using nettest::LoopbackServer;
using nettest::PollUntilDone;

namespace {

class HttpRequestTest : public ::testing::Test {
protected:
    // The count of live requests is shared by the tests, so one that outlives its test body is
    // caught here. The server member is destroyed only after this check.
    void TearDown() override { EXPECT_EQ(Http::LiveCount(), 0); }
    LoopbackServer server;
};

struct AnswerCase {
    const char* name;
    std::string path;  // on the loopback server; "refused" for a closed port
    HttpResult result;
    // This is the last status received, so it can stand beside a connection error: a cut answer
    // keeps 200, a refused redirect keeps 302, and 0 means no answer came.
    long code;
    std::string error;
    std::string text;
};

// An error status is a ProtocolError and still delivers its body. A broken transfer is a
// ConnectionError and delivers none, even if some bytes had arrived. A redirect is followed to
// another web address but not to a file.
TEST_F(HttpRequestTest, AnswersAreReportedAsResultCodeErrorAndBody) {
    const AnswerCase cases[] = {
        {"200", "/ok", HttpResult::Success, 200, "", "hello"},
        {"empty body", "/empty", HttpResult::Success, 200, "", ""},
        {"redirect followed", "/redirect", HttpResult::Success, 200, "", "hello"},
        {"404 keeps its body", "/missing", HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", "nothing here"},
        {"refused port", "refused", HttpResult::ConnectionError, 0, "Cannot connect to destination host", ""},
        {"cut in the middle", "/cut", HttpResult::ConnectionError, 200, "Transfer interrupted", ""},
        {"redirect to a file", "/redirect-file", HttpResult::ConnectionError, 302, "Unsupported URL", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string url = c.path == "refused"
                              ? "http://127.0.0.1:" + std::to_string(LoopbackServer::RefusedPort()) + "/ok"
                              : server.Base() + c.path;
        auto r = HttpRequest::Get(url);
        r->Send();
        ASSERT_TRUE(PollUntilDone(*r));
        EXPECT_EQ(r->Result(), c.result);
        EXPECT_EQ(r->ResponseCode(), c.code);
        EXPECT_EQ(r->Error(), c.error);
        EXPECT_EQ(r->Text(), c.text);
        // Data must agree with Text, so the partial bytes of the cut answer are not handed out
        // there either.
        EXPECT_EQ(r->Data().size(), c.text.size());
    }
}

TEST_F(HttpRequestTest, ProgressIsTheReceivedFractionOfTheAnnouncedLength) {
    auto ok = HttpRequest::Get(server.Base() + "/ok");
    auto cut = HttpRequest::Get(server.Base() + "/cut");
    ok->Send();
    cut->Send();
    EXPECT_EQ(ok->DownloadProgress(), 0.f);
    ASSERT_TRUE(PollUntilDone(*ok));
    ASSERT_TRUE(PollUntilDone(*cut));
    EXPECT_EQ(ok->DownloadProgress(), 1.f);
    // The server stops after a tenth of the announced length, and the failed request keeps that
    // fraction instead of jumping to 1 or back to 0.
    EXPECT_FLOAT_EQ(cut->DownloadProgress(), 0.1f);
}

TEST_F(HttpRequestTest, DoneFlipsOnlyInPoll) {
    auto web = HttpRequest::Get(server.Base() + "/ok");
    // The scheme can be rejected without any network traffic, yet the failure must wait for the
    // next Poll like other results.
    auto unsupported = HttpRequest::Get("ftp://127.0.0.1/file");
    web->Send();
    unsupported->Send();
    // The answer is long there, but nothing changes until the frame polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (auto* r : {web.get(), unsupported.get()}) {
        EXPECT_FALSE(r->IsDone());
        EXPECT_EQ(r->Result(), HttpResult::InProgress);
        EXPECT_EQ(r->Error(), "");
        EXPECT_EQ(r->Text(), "");
    }
    // One poll is enough for the request that never went out; the web request may need more, so it
    // is polled until done.
    Http::Poll(0);
    EXPECT_TRUE(unsupported->IsDone());
    EXPECT_EQ(unsupported->Error(), "Unsupported URL");
    ASSERT_TRUE(PollUntilDone(*web));
    EXPECT_EQ(web->Text(), "hello");
}

// With frames of 0.1 s a limit of 2 s ends the request at frame 20, before the answer at frame 30.
// A limit of 5 s lets the answer through, and 0 means no limit.
TEST_F(HttpRequestTest, TimeOutCountsUnscaledGameTimeSinceSend) {
    struct Case {
        int timeout;
        HttpResult result;
        std::string error;
        std::string text;
        int doneFrame;  // frames of 0.1 s
    };
    // The answer comes once game time reaches 3 s.
    const Case cases[] = {
        {2, HttpResult::ConnectionError, "Request timeout", "", 20},
        {5, HttpResult::Success, "", "late", 30},
        {0, HttpResult::Success, "", "late", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeout);
        // Each case needs its own server, since one that has been released would no longer hold
        // back the next answer.
        LoopbackServer slow;
        Frames frames(0.1);
        auto r = HttpRequest::Get(slow.Base() + "/slow");
        r->SetTimeout(c.timeout);
        r->Send();
        // The limit of 60 frames, twice the latest expected end, stops the loop if the request
        // never finishes.
        while (!r->IsDone() && frames.frame < 60) {
            frames.Step();
            if (frames.frame == 30) {
                slow.Release();
                // The answer still needs some real time to arrive. Polling with the frames'
                // current time holds the game clock still meanwhile, so the request ends in frame
                // 30 on a slow machine too.
                ASSERT_TRUE(PollUntilDone(*r, frames.Time()));
            }
        }
        EXPECT_EQ(frames.frame, c.doneFrame);
        EXPECT_EQ(r->Result(), c.result);
        EXPECT_EQ(r->Error(), c.error);
        EXPECT_EQ(r->Text(), c.text);
    }
}

TEST_F(HttpRequestTest, AbortEndsTheTransferAtTheNextPoll) {
    auto r = HttpRequest::Get(server.Base() + "/slow");
    r->Send();
    // A few polls with short waits let the transfer get under way, so the abort hits a running
    // request and not one still waiting to start.
    for (int i = 0; i < 5; ++i) {
        Http::Poll(0);
        Http::Wait(5);
    }
    r->Abort();
    // Abort only marks the request, and the done flag still changes in Poll, as with other
    // endings.
    EXPECT_FALSE(r->IsDone());
    Http::Poll(0);
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(r->Error(), "Request aborted");

    auto unsent = HttpRequest::Get(server.Base() + "/ok");
    // An abort before Send is remembered, and the later Send reports it through the usual poll
    // instead of starting a transfer.
    unsent->Abort();
    unsent->Send();  // refused: it was aborted
    Http::Poll(0);
    EXPECT_TRUE(unsent->IsDone());
    EXPECT_EQ(unsent->Error(), "Request aborted");
}

TEST_F(HttpRequestTest, DestroyingARequestAbortsIt) {
    auto r = HttpRequest::Get(server.Base() + "/slow");
    r->Send();
    Http::Poll(0);
    EXPECT_EQ(Http::LiveCount(), 1);
    r.reset();
    // Destroying the request removes it at once, with no further Poll, while the server is still
    // holding the answer back.
    EXPECT_EQ(Http::LiveCount(), 0);
    // A second request shows that polling still works after one was dropped in mid-transfer.
    auto next = HttpRequest::Get(server.Base() + "/ok");
    next->Send();
    ASSERT_TRUE(PollUntilDone(*next));
    EXPECT_EQ(next->Text(), "hello");
}

TEST_F(HttpRequestTest, MultipartPartsArriveByteForByte) {
    // The explicit length lets the string run past its NUL. The line break followed by
    // "--boundary" looks like a multipart separator, and the part must not be split there.
    std::string bytes("{\"user_id\":\"\xC3\xA9\"}\r\n--boundary\0tail", 31);
    auto r = HttpRequest::PostMultipart(server.Base() + "/form",
                                        {{"filename", "ServerSaveData.json", "application/octet-stream", bytes}});
    r->Send();
    ASSERT_TRUE(PollUntilDone(*r));
    EXPECT_EQ(r->Result(), HttpResult::Success);
    EXPECT_EQ(r->Text(), "stored");
    auto seen = server.Last();
    ASSERT_EQ(seen.parts.size(), 1u);
    EXPECT_EQ(seen.parts[0].name, "filename");
    EXPECT_EQ(seen.parts[0].filename, "ServerSaveData.json");
    EXPECT_EQ(seen.parts[0].content_type, "application/octet-stream");
    // Comparing whole std::string objects covers the NUL and what follows it, which a C string
    // comparison would miss.
    EXPECT_EQ(seen.parts[0].content, bytes);
}

TEST_F(HttpRequestTest, QueryKeepsItsOrderAndEscapesValues) {
    // The key "a" comes last, so a builder that sorted its keys would fail. In values a space
    // becomes "+", a real plus becomes %2B, and other bytes are escaped one by one, so the
    // two-byte letter gives %C3%A9.
    auto r = HttpRequest::Get(Url::Build(server.Base(), "/echo",
                                         {{"user_name", "a b+c"}, {"gift_code", "\xC3\xA9\nx"}, {"a", "1"}}));
    r->Send();
    ASSERT_TRUE(PollUntilDone(*r));
    auto seen = server.Last();
    EXPECT_EQ(seen.target, "/echo?user_name=a+b%2Bc&gift_code=%C3%A9%0Ax&a=1");
    // The decoded values must equal the originals, which shows that the literal plus and the space
    // were not mixed up.
    EXPECT_EQ(seen.params.find("user_name")->second, "a b+c");
    EXPECT_EQ(seen.params.find("gift_code")->second, "\xC3\xA9\nx");
}

TEST_F(HttpRequestTest, HeadersAreSentAndLineBreaksRefused) {
    // Messages captured by earlier tests are cleared, so the check at the end can only match one
    // logged here.
    Log::ClearCaptured();
    auto r = HttpRequest::Get(server.Base() + "/echo");
    r->SetHeader("X-Client", "cards");
    // Sent as it stands, the line break would end this header and start a second one named
    // Injected. The whole header is dropped and logged, and the request still goes out with the
    // others.
    r->SetHeader("X-Evil", "a\r\nInjected: yes");
    r->Send();
    ASSERT_TRUE(PollUntilDone(*r));
    auto seen = server.Last();
    EXPECT_EQ(seen.headers.find("X-Client")->second, "cards");
    EXPECT_EQ(seen.headers.count("X-Evil"), 0u);
    EXPECT_EQ(seen.headers.count("Injected"), 0u);
    EXPECT_TRUE(Log::Contains("HTTP header rejected"));
}

}  // namespace
