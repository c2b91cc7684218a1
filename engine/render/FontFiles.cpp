/*
 * Finds font files on disk: a fixed list of directories for the Latin faces, and a setting or a
 * fontconfig query for the Chinese one. Both lookups keep their results in function statics, so
 * the disk search and the child process run once, and a font installed later is not noticed until
 * restart. An empty string means nothing was found.
 */
#include "engine/render/FontFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng::render::FontFiles {

namespace {
const char* const kDejaVuDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                   "/usr/share/fonts/dejavu"};

// The error_code overload keeps a missing or unreadable path from throwing; it just counts as no
// file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string FindDejaVu(const char* file) {
    for (const char* dir : kDejaVuDirs) {
        std::string p = std::string(dir) + "/" + file;
        if (IsFile(p)) return p;
    }
    return {};
}

// Fonts fontconfig lists as covering Chinese; a fixed command, no outside input.
std::vector<std::string> FontconfigChinese() {
    std::vector<std::string> out;
    FILE* p = popen("fc-list -f '%{file}\\n' :lang=zh 2>/dev/null", "r");
    if (!p) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        if (IsFile(s)) out.push_back(s);
    }
    pclose(p);
    // Sans faces rank 0 and sort first; the path breaks ties, so the pick doesn't depend on the
    // order fc-list prints.
    auto rank = [](const std::string& s) { return s.find("Sans") != std::string::npos ? 0 : 1; };
    std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    return out;
}
}  // namespace

std::string Latin(Style style) {
    static const std::string regular = FindDejaVu("DejaVuSans.ttf");
    static const std::string bold = FindDejaVu("DejaVuSans-Bold.ttf");
    static const std::string italic = FindDejaVu("DejaVuSans-Oblique.ttf");
    static const std::string boldItalic = FindDejaVu("DejaVuSans-BoldOblique.ttf");
    const std::string* pick = &regular;
    switch (style) {
        case Style::Regular:
            break;
        case Style::Bold:
            pick = &bold;
            break;
        case Style::Italic:
            pick = &italic;
            break;
        case Style::BoldItalic:
            pick = boldItalic.empty() ? &bold : &boldItalic;
            break;
    }
    // Bold italic falls back to bold and then to regular; the other styles go straight to regular.
    return pick->empty() ? regular : *pick;
}

std::string Cjk() {
    static std::mutex mutex;
    static bool searched = false;
    static std::string found;
    static std::string lastSetting;
    static bool warned = false;
    std::string setting = Settings::Get<std::string>("font.cjk", "");
    // Guards the statics below, including the one-time search, which other callers wait for.
    std::lock_guard lock(mutex);
    if (!setting.empty()) {
        if (IsFile(setting)) return setting;
        // Warns once for a bad value, and again only when a different bad value follows.
        if (!warned || setting != lastSetting)
            Log::Warning("font.cjk '" + setting + "' is not a file; looking for a CJK font instead");
        warned = true;
        lastSetting = setting;
    }
    // Marked as done even when nothing is found, so a failed search isn't repeated on each call.
    if (!searched) {
        searched = true;
        auto list = FontconfigChinese();
        if (!list.empty()) found = list.front();
    }
    return found;
}

}  // namespace eng::render::FontFiles
