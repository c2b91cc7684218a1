/*
 * Runs the HTTP server around the database, the stores and the content folder. Start binds the
 * port first, then sets limits, handlers and routes, and only then lets a background thread accept
 * connections, because the served URLs may need the bound port. Route handlers answer through
 * ReplyJson or ReplyError; library errors and exceptions are turned into the same JSON form. Stop
 * ends the accept loop and joins the thread, and the destructor calls it too.
 */
#include "server/QuillbrookServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "server/Database.h"
#include "server/Routes.h"

namespace server {
namespace {

// Room for the multipart framing around the largest save.
constexpr size_t FormOverhead = 64 * 1024;

std::filesystem::path DatabaseFile(const ServerOptions& options) {
    std::filesystem::path file = options.dbPath.empty() ? DefaultDbPath(options.contentDir) : options.dbPath;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    return file;
}

std::string StatusText(int status) {
    switch (status) {
        case 400: return "bad request";
        case 404: return "not found";
        case 405: return "method not allowed";
        case 413: return "request too large";
        case 414: return "request line too long";
        default: return status >= 500 ? "server error" : "request refused";
    }
}

// Request paths go to the log printable and short; queries (user ids) never do.
std::string LoggablePath(const std::string& path) {
    // Replacing line breaks keeps one request on one log line. The cut at 200 counts bytes and can
    // fall inside a UTF-8 character.
    std::string out = path.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

}  // namespace

void ReplyError(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(nlohmann::json({{"error", message}}).dump(), "application/json; charset=utf-8");
}

void ReplyJson(httplib::Response& res, const std::string& body) {
    res.set_content(body, "application/json; charset=utf-8");
}

bool ExpectQuery(const httplib::Request& req, httplib::Response& res, std::initializer_list<std::string_view> keys) {
    // Unknown keys are refused first, then each wanted key is counted. With user_name and
    // gift_code wanted, an extra x=1 fails in this loop, and a repeated user_name fails in the
    // next with a count of 2.
    for (const auto& param : req.params) {
        if (std::find(keys.begin(), keys.end(), param.first) == keys.end()) {
            ReplyError(res, 400, "unexpected query key");
            return false;
        }
    }
    for (std::string_view key : keys) {
        if (req.get_param_value_count(std::string(key)) != 1) {
            ReplyError(res, 400, "the query needs " + std::string(key) + " exactly once");
            return false;
        }
    }
    return true;
}

// Member order matters: db is opened from options, and the stores hold references to db, so each
// must be declared after what it uses.
struct QuillbrookServer::Impl {
    ServerOptions options;
    Database db;
    SaveStore saves;
    GiftStore gifts;
    ContentFolder content;
    httplib::Server http;
    std::unique_ptr<RouteContext> context;
    std::thread thread;
    std::atomic<bool> finished = false;
    int port = -1;

    explicit Impl(ServerOptions o)
        : options(std::move(o)), db(DatabaseFile(options)), saves(db), gifts(db), content(options.contentDir) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.contentDir, ec))
            eng::Log::Warning("server: content folder " + options.contentDir.string() + " does not exist");
    }

    bool Bind() {
        // A bound port is kept even after Stop, so a server starts once; after a failed bind port
        // is -1 and Start may be tried again.
        if (port >= 0) return false;
        port = options.port == 0 ? http.bind_to_any_port(options.host)
                                 : (http.bind_to_port(options.host, options.port) ? options.port : -1);
        if (port < 0) {
            eng::Log::Error("server: cannot listen on " + options.host + ":" + std::to_string(options.port));
            return false;
        }
        Configure();
        return true;
    }

    void Configure() {
        // Applies to the whole request body: with the default options 1048576 + 65536 = 1114112
        // bytes.
        http.set_payload_max_length(options.maxSaveBytes + FormOverhead);
        http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            eng::Log::Info("server: " + req.method + " " + LoggablePath(req.path) + " " + std::to_string(res.status));
        });
        http.set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request&, httplib::Response& res) {
                // A handler that used ReplyError has its message already; only empty error bodies,
                // such as for an unmatched path, get the general text.
                if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
                ReplyError(res, res.status, StatusText(res.status));
                return httplib::Server::HandlerResponse::Handled;
            }));
        http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            eng::Log::Error("server: " + req.method + " " + LoggablePath(req.path) + " failed: " + what);
            ReplyError(res, 500, "server error");
        });
        // Heap storage keeps the address that the route handlers hold. publicBase is copied here,
        // after the port is known.
        context = std::make_unique<RouteContext>(RouteContext{options, content, saves, gifts, PublicBase()});
        // Clamped before the cast, since a negative int would become a huge size_t.
        http.set_keep_alive_max_count(static_cast<size_t>(std::max(1, options.keepAliveRequests)));
        AddContentRoutes(http, *context);
        AddCloudSaveRoutes(http, *context);
        AddGiftRoutes(http, *context);
    }

    std::string HostForUrl() const {
        std::string host = options.host;
        // A wildcard address can be listened on but is no useful target, so loopback stands in.
        // IPv6 needs brackets: "::" ends up as "[::1]".
        if (host == "0.0.0.0" || host.empty()) host = "127.0.0.1";
        if (host == "::") host = "::1";
        return host.find(':') != std::string::npos ? "[" + host + "]" : host;
    }

    std::string BaseUrl() const { return "http://" + HostForUrl() + ":" + std::to_string(port); }
    std::string PublicBase() const { return options.publicBase.empty() ? BaseUrl() : options.publicBase; }
};

QuillbrookServer::QuillbrookServer(ServerOptions options) : impl(std::make_unique<Impl>(std::move(options))) {}

QuillbrookServer::~QuillbrookServer() { Stop(); }

bool QuillbrookServer::Start() {
    if (!impl->Bind()) return false;
    impl->thread = std::thread([this] {
        impl->http.listen_after_bind();
        // Set when listening ends for whatever reason, so Start cannot wait forever for a loop
        // that failed to run.
        impl->finished = true;
    });
    // stop() only acts once the accept loop runs.
    while (!impl->http.is_running() && !impl->finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !impl->finished;
}

void QuillbrookServer::Stop() {
    impl->http.stop();
    // Joined before Impl is destroyed, as handlers use its stores. A second call finds nothing to
    // join, which lets the destructor follow an explicit Stop.
    if (impl->thread.joinable()) impl->thread.join();
}

int QuillbrookServer::Port() const { return impl->port; }

std::string QuillbrookServer::BaseUrl() const { return impl->BaseUrl(); }

std::string QuillbrookServer::PublicBase() const { return impl->PublicBase(); }

}  // namespace server
