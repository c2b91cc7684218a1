// The download manifest, the jigsaw chapter list and the bundle files.
#include <filesystem>
#include <fstream>

#include "tests/server/ServerTestSupport.h"

using servertest::BodyOf;
using servertest::RawHttp;
using servertest::ServerTest;
using servertest::StatusOf;

namespace {

// Checks what the server hands out from its content folder: two JSON lists, whose links are
// completed with the public base, and the bundle files. The tests compare whole answers, and some
// change the folder or restart the server first. Requests whose exact target or headers matter are
// written out and sent through RawHttp, the others go through Client.
const char* ManifestPath = "/cgi-bin/quillbrook_farm/require_desc_file.py?apk_version=23100&user_random_id=aB3dE6gH";

TEST_F(ServerTest, ManifestAnswersTheServedFileWithUrlsOnThePublicBase) {
    auto res = Client().Get(ManifestPath);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // With no base configured, it is the loopback address with the server's port. That port is
    // known only at run time, so the expected body is put together around it.
    std::string base = server->PublicBase();
    EXPECT_EQ(base, "http://127.0.0.1:" + std::to_string(Port()));
    EXPECT_EQ(res->body, R"({"configVersion":1.0,"scenes_count":2,"scene":[{"sceneNum":2,"files":[{"version":23001,)"
                         R"("url":")" + base + R"(/quillbrook_farm/maps/scene2.ab"}]}],)"
                         R"("fertileField":{"base_url":")" + base + R"(/quillbrook_farm/ff/","desc":{}},)"
                         R"("album":{"version":23001,"path":")" + base + R"(/quillbrook_farm/album.ab"}})");
}

TEST_F(ServerTest, ChapterListUsesTheConfiguredPublicBase) {
    // The base is given at the start of the server, hence the restart. The links must then carry
    // the configured host, although the request itself still goes to the local port.
    StartServer(false, "https://cdn.example:8443");
    auto res = Client().Get("/cgi-bin/quillbrook_farm/jigsaw/require_jigsaw_desc.py?apk_version=23100");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"JigaswChapters":[{"name":"chapter_2","version":23001,)"
                         R"("path":"https://cdn.example:8443/quillbrook_farm/jigsaw/chapter_2.ab"}]})");
}

TEST_F(ServerTest, MissingOrBrokenListsAnswerAJsonError) {
    // Both files change while the server is running, so the next request has to notice it without
    // a restart.
    std::filesystem::remove(content / "manifest.json");
    std::ofstream(content / "chapters.json") << "{\"JigaswChapters\":[";
    auto manifest = Client().Get(ManifestPath);
    auto chapters = Client().Get("/cgi-bin/quillbrook_farm/jigsaw/require_jigsaw_desc.py?apk_version=1");
    ASSERT_TRUE(manifest && chapters);
    EXPECT_EQ(manifest->status, 500);
    EXPECT_EQ(manifest->body, R"({"error":"manifest.json is missing from the content folder"})");
    EXPECT_EQ(chapters->status, 500);
    EXPECT_EQ(chapters->body, R"({"error":"chapters.json is not a JSON object"})");
}

TEST_F(ServerTest, BundleFilesAreServedWithTheirLength) {
    std::string raw = RawHttp(Port(), "GET /quillbrook_farm/maps/scene2.ab HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusOf(raw), 200);
    EXPECT_NE(raw.find("Content-Length: 3000\r\n"), std::string::npos);
    std::string expected;
    // The bytes count from 0 to 255 over and over; 3000 is 11 * 256 + 184, so the last one is 183.
    // Zero bytes and line ends occur in the data, so a body cut at a zero or treated as text would
    // differ.
    for (int i = 0; i < 3000; ++i) expected += static_cast<char>(i % 256);
    EXPECT_TRUE(BodyOf(raw) == expected);
}

TEST_F(ServerTest, FilePathsNeverLeaveTheServedFolder) {
    struct Case {
        const char* target;
        int status;
    };
    // A target of forbidden form gets 400, a well-formed one that names no served file gets 404.
    // %2e%2e decodes to two dots, while %252e%252e decodes only to %2e%2e and must be refused as
    // well.
    const Case cases[] = {
        {"/quillbrook_farm/../manifest.json", 400},
        {"/quillbrook_farm/maps/../../outside/secret.txt", 400},
        {"/quillbrook_farm/%2e%2e/%2e%2e/outside/secret.txt", 400},
        {"/quillbrook_farm/..%2f..%2foutside%2fsecret.txt", 400},
        {"/quillbrook_farm/%252e%252e/manifest.json", 400},
        {"/quillbrook_farm//etc/passwd", 400},
        {"/quillbrook_farm/maps/scene2.ab%00.txt", 400},
        {"/quillbrook_farm/maps/.hidden", 400},
        {"/quillbrook_farm/maps\\..\\..\\manifest.json", 400},
        {"/quillbrook_farm/maps/scene2.ab?v=1", 400},
        {"/quillbrook_farm/maps/link.ab", 404},
        {"/quillbrook_farm/maps", 404},
        {"/quillbrook_farm/maps/scene9.ab", 404},
        {"/quillbrook_farm/background.ab", 404},
        {"/manifest.json", 404},
        {"/etc/passwd", 404},
    };
    for (const auto& c : cases) {
        std::string raw =
            RawHttp(Port(), std::string("GET ") + c.target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(StatusOf(raw), c.status) << c.target;
        // Searches headers and body alike. Some targets contain this word themselves, so an error
        // message that repeated the path would fail too.
        EXPECT_EQ(raw.find("secret"), std::string::npos) << c.target;
    }
}

}  // namespace
