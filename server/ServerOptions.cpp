/*
 * Turns the command line into ServerOptions and supplies the default database path and the usage
 * text. ParseOptions walks the arguments from left to right and writes each accepted value
 * straight into options, so a repeated option keeps its last value. On the first bad argument it
 * sets error and returns false, leaving the earlier changes in place.
 */
#include "server/ServerOptions.h"

#include <charconv>

namespace server {

bool ParseOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after arg and moves i past it, so the loop does not read the value as
        // an option. A missing or empty value is an error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--port") {
            if (!value(v)) return false;
            int port = -1;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
            // from_chars stops at the first character that does not fit, so end must reach the end
            // of the text: "80x" parses 80 but is refused. "+80" fails too, as no plus sign is
            // accepted.
            if (ec != std::errc() || end != v.data() + v.size() || port < 0 || port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return false;
            }
            options.port = port;
        } else if (arg == "--debug-gift-coins") {
            if (!value(v)) return false;
            int coins = -1;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), coins);
            if (ec != std::errc() || end != v.data() + v.size() || coins < 0 || coins > 100000000) {
                error = "--debug-gift-coins needs a number from 0 to 100000000";
                return false;
            }
            options.debugGiftCoins = coins;
        } else if (arg == "--content") {
            if (!value(v)) return false;
            options.contentDir = v;
        } else if (arg == "--db") {
            if (!value(v)) return false;
            options.dbPath = v;
        } else if (arg == "--host") {
            if (!value(v)) return false;
            options.host = v;
        } else if (arg == "--public-base") {
            if (!value(v)) return false;
            if (!v.starts_with("http://") && !v.starts_with("https://")) {
                error = "--public-base needs an http:// or https:// origin";
                return false;
            }
            while (!v.empty() && v.back() == '/') v.pop_back();
            options.publicBase = v;
        } else {
            error = "unknown argument: " + arg;
            return false;
        }
    }
    return true;
}

std::filesystem::path DefaultDbPath(const std::filesystem::path& contentDir) {
    std::filesystem::path dir = contentDir.lexically_normal();
    // A trailing slash leaves an empty file name, and without this step the database would land
    // inside the content folder: "data/served/" becomes "data/served", whose parent gives
    // "data/server-data/quillbrook-server.sqlite".
    if (dir.filename().empty()) dir = dir.parent_path();
    return dir.parent_path() / "server-data" / "quillbrook-server.sqlite";
}

std::string UsageText() {
    // The defaults are repeated here by hand and must follow ServerOptions.
    return "usage: quillbrook-server [--port N] [--host ADDR] [--content DIR] [--db FILE]\n"
           "                         [--public-base URL] [--debug] [--debug-gift-coins N]\n"
           "  --port N          port to listen on (default 40404; 0 picks a free one)\n"
           "  --host ADDR       address to listen on (default 127.0.0.1)\n"
           "  --content DIR     folder with manifest.json, chapters.json and the bundles\n"
           "  --db FILE         SQLite file for cloud saves and gift codes\n"
           "  --public-base URL origin written into served URLs (default http://HOST:PORT)\n"
           "  --debug           enable the debug routes (gift-code insertion)\n"
           "  --debug-gift-coins N  coins of a code the debug GET route registers (1000)\n";
}

}  // namespace server
