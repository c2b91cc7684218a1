// Cloud saves: upload, download, replacement and persistence.
#include <chrono>
#include <thread>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "tests/server/ServerTestSupport.h"

using servertest::Escape;
using servertest::ServerTest;

namespace {

// Sends whole save documents to the upload route and reads them back through the download route,
// comparing bytes rather than parsed JSON. Upload and Download build the two requests, and the
// fixture's server and database file lie between them. Later tests restart the server, read its
// log, or put a broken file in place of the database.
class CloudSaveTest : public ServerTest {
protected:
    httplib::Result Upload(const std::string& user, const std::string& mode, const std::string& bytes) {
        // The server insists on this field name and this file name; BadInputTest gets a 400 for
        // others.
        httplib::MultipartFormDataItems form = {{"filename", bytes, "ServerSaveData.json", "application/octet-stream"}};
        return Client().Post(("/submit_quillbrook_farm.py?userid=" + Escape(user) + "&mode=" + mode).c_str(), form);
    }
    httplib::Result Download(const std::string& user) {
        return Client().Get(("/request_quillbrook_farm.py?userid=" + Escape(user)).c_str());
    }
};

const std::string Document =
    R"({"user_id":"fb_1234","local_time":"01/06/2025 12:00:00","device":"Pixel",)"
    R"("game_data":{"levels":[3,2,0],"fertile_field_levels":[-1],"coins":20000,"wild_fall":"2"}})";

TEST_F(CloudSaveTest, UnknownUserGetsADocumentWithoutDevice) {
    auto res = Download("aB3dE6gH");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "{}");
}

TEST_F(CloudSaveTest, UploadThenDownloadGivesTheSameBytes) {
    auto up = Upload("fb_1234", "manual", Document);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->status, 200);
    EXPECT_EQ(up->body, R"({"user_id":"fb_1234","mode":"manual","submit_result":0,"msg":"saved"})");
    auto down = Download("fb_1234");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 200);
    EXPECT_EQ(down->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(down->body, Document);
    // The stored id fb_1234 is a prefix of this one, so the lookup has to compare whole ids.
    EXPECT_EQ(Download("fb_12345")->body, "{}");
}

TEST_F(CloudSaveTest, LaterUploadsReplaceAndSurviveARestart) {
    const std::string user = "jos\xC3\xA9@farm.com";
    // This document starts with a UTF-8 byte order mark and names user x, not the uploader. It
    // must come back unchanged under the userid of the query, so neither the mark nor the inner id
    // may matter.
    const std::string second = "\xEF\xBB\xBF{\"user_id\":\"x\",\"device\":\"Tab\"}";
    ASSERT_EQ(Upload(user, "manual", Document)->status, 200);
    ASSERT_EQ(Upload(user, "auto", second)->status, 200);
    StartServer();
    EXPECT_EQ(Download(user)->body, second);
}

TEST_F(CloudSaveTest, LogsNameThePathButNeverTheUser) {
    eng::Log::ClearCaptured();
    ASSERT_EQ(Upload("secretUser42", "manual", Document)->status, 200);
    ASSERT_EQ(Download("secretUser42")->status, 200);
    // The server logs a request once its answer is sent: give its thread a moment.
    for (int i = 0; i < 200 && !(eng::Log::Contains("GET /request_quillbrook_farm.py 200") &&
                                 eng::Log::Contains("POST /submit_quillbrook_farm.py 200"));
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The wait above gives up after 200 rounds of 5 ms, about one second. Both lines must be
    // present, or the missing user id below would prove nothing.
    EXPECT_TRUE(eng::Log::Contains("GET /request_quillbrook_farm.py 200"));
    EXPECT_TRUE(eng::Log::Contains("POST /submit_quillbrook_farm.py 200"));
    EXPECT_FALSE(eng::Log::Contains("secretUser42"));
}

TEST_F(CloudSaveTest, AFileThatIsNoDatabaseStopsTheStartAndIsLeftAlone) {
    StopServer();
    // These are SQLite's side files. They go too, so that the next start meets the garbage alone.
    std::filesystem::remove(db.string() + "-wal");
    std::filesystem::remove(db.string() + "-shm");
    const std::string garbage(4096, 'g');
    // The temporary stream closes at the end of the statement, so all 4096 bytes are written
    // before the server opens the file.
    std::ofstream(db, std::ios::binary | std::ios::trunc) << garbage;
    server::ServerOptions options;
    options.port = 0;
    options.contentDir = content;
    options.dbPath = db;
    EXPECT_THROW(server::QuillbrookServer{options}, std::runtime_error);
    std::ifstream in(db, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

}  // namespace
