#pragma once
// Command-line settings of the game server.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 40404;                   // 0: an ephemeral port
    std::filesystem::path contentDir;   // served bundles, manifest.json, chapters.json
    std::filesystem::path dbPath;       // SQLite file for saves and gift codes
    std::string publicBase;             // origin put into served URLs; empty: http://<host>:<port>
    bool debug = false;                 // enables the debug-only routes
    int debugGiftCoins = 1000;          // coins of a code registered through the debug GET route
    std::size_t maxSaveBytes = 1 << 20; // largest cloud save accepted
    int keepAliveRequests = 5;          // requests per connection; the last answer closes it
};

// Reads "--port N --content DIR --db FILE --public-base URL --host H --debug
// --debug-gift-coins N"
// over the given defaults. An empty dbPath afterwards means "beside the content".
bool ParseOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error);

// The database file used when --db is not given: next to the content folder.
std::filesystem::path DefaultDbPath(const std::filesystem::path& contentDir);

std::string UsageText();

}  // namespace server
