#pragma once
// The content build: from content/ to <build>/content/{resources,streaming,served}.
// It checks before it writes: every level file keeps the level rules (and
// the hand-written ones are proven winnable), the level sets and every
// inventory are complete, the maps show what they must, the localization
// inventory and its texts agree, and downloadable files changed only with a
// raised revision. Any failure stops the build with one line per problem.
#include <string>
#include <vector>

namespace content {

struct BuildOptions {
    std::string source;     // the content/ folder
    std::string out;        // <build>/content
    std::string baseUrl = "http://127.0.0.1:40404";
    bool updateLock = false;  // rewrite content/versions.lock from this build
};

struct BuildResult {
    bool ok = false;
    std::vector<std::string> errors;
    std::vector<std::string> written;  // files written below `out`
};

BuildResult BuildContent(const BuildOptions& options);

// The expected level-file names of the local bundle and of a map's level-files bundle.
std::vector<std::string> LocalLevelNames(const std::vector<int>& replays, const std::vector<int>& iceLevels);
std::vector<std::string> MapLevelNames(int map);

// 64-bit FNV-1a of a staged bundle folder: every file's relative path and bytes, in path order.
std::string HashFolder(const std::string& folder);

}  // namespace content
