// The game server's request parsing: raw request bytes go through the HTTP
// parser and the routes (each with its input rules) as a connection would
// bring them, but from memory, with no socket.
#include <httplib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "server/Database.h"
#include "server/Routes.h"
#include "fuzz/QuietLog.h"

namespace {

// The protected request step of the HTTP server, over an in-memory stream.
class MemoryServer : public httplib::Server {
public:
    // Puts the whole request in the stream, then runs a single request step on it. The true asks
    // for the connection to close, so no second request is read, and the response goes into the
    // same stream and is dropped with it.
    bool Process(const std::string& request) {
        httplib::detail::BufferStream stream;
        stream.write(request.data(), request.size());
        bool closed = false;
        return process_request(stream, true, closed, nullptr);
    }
};

struct Host {
    std::filesystem::path root;
    server::ServerOptions options;
    std::unique_ptr<server::Database> db;
    std::unique_ptr<server::SaveStore> saves;
    std::unique_ptr<server::GiftStore> gifts;
    std::unique_ptr<server::ContentFolder> content;
    std::unique_ptr<server::RouteContext> context;
    MemoryServer http;

    Host() {
        // The process id keeps fuzzers running side by side out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("qb-fuzz-server-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "content/quillbrook_farm/maps");
        // Each temporary stream closes at the end of its statement, so the files are complete on
        // disk before ContentFolder is built below.
        std::ofstream(root / "content/manifest.json") << R"({"configVersion":1.0,"url":"http://127.0.0.1:40404/x"})";
        std::ofstream(root / "content/chapters.json") << R"({"JigaswChapters":[]})";
        std::ofstream(root / "content/quillbrook_farm/maps/scene2.ab") << "bundle";
        options.contentDir = root / "content";
        options.debug = true;
        options.maxSaveBytes = 4096;
        db = std::make_unique<server::Database>(":memory:");
        saves = std::make_unique<server::SaveStore>(*db);
        gifts = std::make_unique<server::GiftStore>(*db);
        content = std::make_unique<server::ContentFolder>(options.contentDir);
        context = std::make_unique<server::RouteContext>(
            server::RouteContext{options, *content, *saves, *gifts, "http://127.0.0.1:40404"});
        // atexit takes a plain function, so the lambda can capture nothing and builds the path
        // again. The error_code form keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("qb-fuzz-server-" + std::to_string(::getpid())), ec);
        });
        // Set above the save limit: with 4096 and 1024, a body of 4097 to 5120 bytes still gets
        // past the HTTP parser and reaches the routes.
        http.set_payload_max_length(options.maxSaveBytes + 1024);
        server::AddContentRoutes(http, *context);
        server::AddCloudSaveRoutes(http, *context);
        server::AddGiftRoutes(http, *context);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    // Built on the first input and kept for the whole run, so later inputs meet the same stores
    // and whatever earlier requests left in them.
    static Host* host = new Host();
    host->http.Process(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
