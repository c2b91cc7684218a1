/*
 * Stores settings as text and converts them on reading: Get fetches the text through Raw, then
 * parses it by the requested type.
 */
#pragma once
// Process-wide settings: defaults from <resources>/settings.json, then
// "--set key=value" on the command line, then whatever tests set.
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

namespace eng::Settings {

void Set(const std::string& key, const std::string& value);
std::optional<std::string> Raw(const std::string& key);
void Remove(const std::string& key);
void Clear();
std::map<std::string, std::string> All();

template <class T>
T Get(const std::string& key, const T& def) {
    auto raw = Raw(key);
    if (!raw) return def;
    if constexpr (std::is_same_v<T, std::string>) {
        return *raw;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Any other text, such as "True" or "on", reads as false, not as def.
        return *raw == "true" || *raw == "1" || *raw == "yes";
    } else {
        std::istringstream in(*raw);
        T v{};
        // Extraction stops at the first unfit character: "12abc" gives int 12, "abc" gives def.
        if (in >> v) return v;
        return def;
    }
}

inline std::string Get(const std::string& key, const char* def) { return Get<std::string>(key, def); }

}  // namespace eng::Settings
