/*
 * Keeps all settings as text in one map behind one mutex. Each access locks for its whole body and
 * reads return copies, so no caller holds a reference into the map.
 */
#include "engine/core/Settings.h"

namespace eng::Settings {
namespace {
// Function-local statics are built on first use, so static initialisers in other files can already
// use the settings.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> v;
    return v;
}
}  // namespace

void Set(const std::string& key, const std::string& value) {
    std::lock_guard lock(Mutex());
    Values()[key] = value;
}
std::optional<std::string> Raw(const std::string& key) {
    std::lock_guard lock(Mutex());
    auto it = Values().find(key);
    if (it == Values().end()) return std::nullopt;
    return it->second;
}
void Remove(const std::string& key) {
    std::lock_guard lock(Mutex());
    Values().erase(key);
}
void Clear() {
    std::lock_guard lock(Mutex());
    Values().clear();
}
std::map<std::string, std::string> All() {
    std::lock_guard lock(Mutex());
    return Values();
}
}  // namespace eng::Settings
