// Malformed requests get a 4xx and the server goes on serving.
#include "tests/server/ServerTestSupport.h"

using servertest::RawHttp;
using servertest::ServerTest;
using servertest::StatusOf;

namespace {

// Writes HTTP requests out as plain strings and sends them through RawHttp, so that malformed
// targets and bodies can be stated exactly. Get, Post and Form only join text and escape nothing.
// A table pairs each request with the status it must get, and one loop sends them all to the same
// server. A normal download ends the first test, and the second compares the JSON bodies of two
// refusals.
std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
}

// Content-Length is counted from the body, so even a multipart body that breaks off early is a
// complete HTTP message. What the server must refuse is then the form data, not a short read.
std::string Post(const std::string& target, const std::string& contentType, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The closing --XyZ-- has to match the boundary named in Multipart. The field and file names go in
// as they are, which lets a case use a name such as ../../x.json.
std::string Form(const std::string& field, const std::string& fileName, const std::string& content) {
    return "--XyZ\r\nContent-Disposition: form-data; name=\"" + field + "\"; filename=\"" + fileName +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n--XyZ--\r\n";
}

const std::string Multipart = "multipart/form-data; boundary=XyZ";
// The user id and mode are valid, so a case built on this target is refused for its content type
// or its body.
const std::string Submit = "/submit_quillbrook_farm.py?userid=aB3dE6gH&mode=manual";
// A complete JSON object, so that cases about the field name, file name or mode do not fail on
// their content.
const std::string Save = R"({"device":"Pixel"})";

TEST_F(ServerTest, MalformedRequestsAreRefusedAndTheServerKeepsServing) {
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    const std::string manifest = "/cgi-bin/quillbrook_farm/require_desc_file.py";
    const std::string download = "/request_quillbrook_farm.py";
    const std::string gift = "/cgi-bin/quillbrook_farm/gift_store/gift_store.py";
    // In the user ids, %C3 is a UTF-8 lead byte with nothing after it, and %C0%AF is a two-byte
    // spelling of the slash. The two 413 cases straddle no limit but both exceed 1 MiB (1048576
    // bytes): one carries 1248576 letters, the other 1048586. A known path with the wrong method
    // gets 404, like an unknown path.
    const Case cases[] = {
        {"manifest without random id", Get(manifest + "?apk_version=23100"), 400},
        {"manifest version not a number", Get(manifest + "?apk_version=2.3&user_random_id=ab"), 400},
        {"manifest key twice", Get(manifest + "?apk_version=1&apk_version=2&user_random_id=ab"), 400},
        {"manifest unknown key", Get(manifest + "?apk_version=1&user_random_id=ab&x=1"), 400},
        {"chapters without version", Get("/cgi-bin/quillbrook_farm/jigsaw/require_jigsaw_desc.py"), 400},
        {"user id empty", Get(download + "?userid="), 400},
        {"user id with a space", Get(download + "?userid=a%20b"), 400},
        {"user id with a newline", Get(download + "?userid=a%0Ab"), 400},
        {"user id with a quote", Get(download + "?userid=x%27%3B--"), 400},
        {"user id broken UTF-8", Get(download + "?userid=ab%C3"), 400},
        {"user id overlong UTF-8", Get(download + "?userid=%C0%AF"), 400},
        {"user id too long", Get(download + "?userid=" + std::string(129, 'a')), 400},
        {"gift code of five digits", Get(gift + "?user_name=ab&gift_code=12345"), 400},
        {"gift code with letters", Get(gift + "?user_name=ab&gift_code=12345a"), 400},
        {"gift keys missing", Get(gift + "?gift_code=123456"), 400},
        {"upload mode unknown", Post("/submit_quillbrook_farm.py?userid=ab&mode=sync", Multipart,
                                     Form("filename", "ServerSaveData.json", Save)), 400},
        {"upload not multipart", Post(Submit, "application/json", Save), 400},
        {"upload multipart cut short", Post(Submit, Multipart, "--XyZ\r\nContent-Disposition: form-da"), 400},
        {"upload multipart without boundary", Post(Submit, "multipart/form-data",
                                                   Form("filename", "ServerSaveData.json", Save)), 400},
        {"upload other field", Post(Submit, Multipart, Form("file", "ServerSaveData.json", Save)), 400},
        {"upload other file name", Post(Submit, Multipart, Form("filename", "../../x.json", Save)), 400},
        {"upload not JSON", Post(Submit, Multipart, Form("filename", "ServerSaveData.json", "{\"a\":")), 400},
        {"upload JSON but no object", Post(Submit, Multipart, Form("filename", "ServerSaveData.json", "[1]")), 400},
        {"upload too large", Post(Submit, Multipart,
                                  Form("filename", "ServerSaveData.json",
                                       "{\"a\":\"" + std::string((1 << 20) + 200000, 'x') + "\"}")), 413},
        {"upload file over the save limit", Post(Submit, Multipart,
                                                 Form("filename", "ServerSaveData.json",
                                                      "{\"a\":\"" + std::string((1 << 20) + 10, 'x') + "\"}")), 413},
        {"unknown path", Get("/cgi-bin/admin.py"), 404},
        {"wrong method", Post(manifest + "?apk_version=1&user_random_id=ab", "text/plain", "x"), 404},
        {"no HTTP at all", "HELLO\r\n\r\n", 400},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusOf(RawHttp(Port(), c.request)), c.status) << c.name;

    // The refused uploads aimed at Submit used this same user id. The empty object therefore shows
    // that none of them was stored, as well as that the server still answers.
    auto res = Client().Get("/request_quillbrook_farm.py?userid=aB3dE6gH");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "{}");
}

TEST_F(ServerTest, ErrorAnswersAreJson) {
    // The first request reaches a route that rejects its value, the second matches no route at
    // all. Both must still answer with an object that has an error field.
    std::string raw = RawHttp(Port(), Get("/request_quillbrook_farm.py?userid=a%20b"));
    EXPECT_EQ(servertest::BodyOf(raw), R"({"error":"bad userid"})");
    raw = RawHttp(Port(), Get("/nowhere"));
    EXPECT_EQ(servertest::BodyOf(raw), R"({"error":"not found"})");
}

}  // namespace
