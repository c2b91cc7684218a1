// The data root and the install folders.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"

namespace eng::Application {
namespace {
// A failure is logged but the path is still returned, so callers can receive a folder that does
// not exist.
std::string EnsureDir(const std::string& path) {
    try {
        fs::CreateDir(path);
    } catch (const std::exception& e) {
        Log::Error("Cannot create the folder " + path + ": " + e.what());
    }
    return path;
}

std::string ExecutableDir() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    return std::filesystem::path(std::string(buf, static_cast<size_t>(n))).parent_path().string();
}

// One warning per folder kind and path, not one per call.
void WarnOnce(const std::string& text) {
    static std::mutex m;
    static std::set<std::string> seen;
    std::lock_guard lock(m);
    if (seen.insert(text).second) Log::Warning(text);
}

// A non-empty setting wins and is returned without checking that the folder exists. If no
// candidate exists, the installed path is returned anyway after a warning, so the result is never
// empty.
std::string InstallFolder(const char* settingKey, const char* sub) {
    if (auto set = Settings::Raw(settingKey); set && !set->empty()) return *set;
    std::filesystem::path exe = ExecutableDir();
    // Normalised as text only: /opt/x/bin gives /opt/x/share/quillbrook/ followed by sub.
    std::filesystem::path installed = (exe / ".." / "share" / "quillbrook" / sub).lexically_normal();
    if (std::filesystem::is_directory(installed)) return installed.string();
    std::filesystem::path dir = exe;
    // Tries the executable's own folder first, then up to three parents, so the nearest content
    // folder wins.
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
        auto candidate = dir / "content" / sub;
        if (std::filesystem::is_directory(candidate)) return candidate.string();
        // The root is its own parent, so climbing stops there.
        if (dir == dir.parent_path()) break;
    }
    WarnOnce(std::string("No ") + sub + " folder found; using " + installed.string());
    return installed.string();
}
}  // namespace

// A data.root setting is used as it stands, while the other bases get the identifier appended.
// Unset and empty variables are treated alike, and without HOME the base is /tmp.
std::string DataRoot() {
    if (auto set = Settings::Raw("data.root"); set && !set->empty()) return EnsureDir(*set);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return EnsureDir(fs::Combine(xdg, Identifier()));
    const char* home = std::getenv("HOME");
    std::string base = home && *home ? fs::Combine(home, ".local/share") : std::string("/tmp");
    return EnsureDir(fs::Combine(base, Identifier()));
}

std::string PersistentDataPath() { return EnsureDir(fs::Combine(DataRoot(), "persistent")); }
std::string FilesPath() { return EnsureDir(fs::Combine(DataRoot(), "files")); }
std::string TemporaryCachePath() { return EnsureDir(fs::Combine(DataRoot(), "cache")); }

std::string StreamingAssetsPath() { return InstallFolder("paths.streaming", "streaming"); }
std::string ResourcesPath() { return InstallFolder("paths.resources", "resources"); }

}  // namespace eng::Application
