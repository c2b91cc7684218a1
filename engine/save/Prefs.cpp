/*
 * Typed key-value settings held in memory and written to prefs.json only by Save. Each access goes
 * through Ready, which takes the lock and reloads the values when the persistent folder has
 * changed. The mutex is not recursive, so code holding the lock must not call another function
 * that locks.
 */
#include "engine/save/Prefs.h"

#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/save/SaveFile.h"

namespace eng::Prefs {
namespace {

using Entry = std::variant<int, float, std::string>;

struct State {
    std::mutex mutex;
    std::map<std::string, Entry> values;
    // Empty until the first access, which differs from an empty folder name, so the first call
    // always enters the loading branch.
    std::optional<std::string> loadedFrom;  // the persistent folder the values belong to
};

State& Get() {
    static State state;
    return state;
}

// Each entry is {"int": 5}, {"float": 0.5} or {"string": "text"}.
bool ReadEntry(const json::Value& j, Entry& out) {
    // Exactly one member is required, so the type tag is never ambiguous.
    if (!j.is_object() || j.size() != 1) return false;
    auto it = j.begin();
    std::string error;
    if (it.key() == "int") {
        int v = 0;
        if (!json::FromValue(it.value(), v, &error)) return false;
        out = v;
    } else if (it.key() == "float") {
        float v = 0;
        if (!json::FromValue(it.value(), v, &error)) return false;
        out = v;
    } else if (it.key() == "string") {
        if (!it.value().is_string()) return false;
        out = it.value().get<std::string>();
    } else {
        return false;
    }
    return true;
}

// Never throws for an IoError: a missing or unreadable file leaves the values empty, and one bad
// entry is skipped without losing the others.
void LoadFile(State& s, const std::string& path) {
    if (!fs::Exists(path)) {
        Log::Warning("Prefs: no " + path + ", starting empty");
        return;
    }
    std::string error;
    json::Value j;
    try {
        if (json::TryParse(fs::ReadAllText(path), j, &error) && !j.is_object()) error = "not an object";
    } catch (const IoError& e) {
        error = e.what();
    }
    if (error.empty()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            Entry entry;
            if (ReadEntry(it.value(), entry))
                s.values[it.key()] = std::move(entry);
            else
                Log::Warning("Prefs: ignored the unreadable entry '" + it.key() + "' in " + path);
        }
        return;
    }
    Log::Warning("Prefs: " + path + " is unreadable (" + error + "), starting empty; kept as " + path + ".bad");
    try {
        // The copy matters because the next Save overwrites prefs.json and would destroy the
        // unreadable content.
        fs::Copy(path, path + ".bad", true);
    } catch (const IoError& e) {
        Log::Warning(std::string("Prefs: ") + e.what());
    }
}

// Locks the state, loading it first when the persistent folder changed.
std::unique_lock<std::mutex> Ready(State& s) {
    std::unique_lock lock(s.mutex);
    std::string folder = SaveFile::PersistentFolder();
    // Values set but not saved before a folder change are dropped here. With no folder set, values
    // live in memory only.
    if (s.loadedFrom != folder) {
        s.values.clear();
        // Recorded before loading, so an unreadable file is reported once and not on each access.
        s.loadedFrom = folder;
        if (!folder.empty()) LoadFile(s, FilePath());
    }
    return lock;
}

template <class T>
T Read(const std::string& key, const T& def) {
    auto& s = Get();
    auto lock = Ready(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    // The stored type must match exactly: after SetInt("a", 5), GetFloat("a", 1) returns 1, not 5.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

// Replaces the old value together with its type, so a key holds one type at a time.
void Set(const std::string& key, Entry value) {
    auto& s = Get();
    auto lock = Ready(s);
    s.values[key] = std::move(value);
}

}  // namespace

std::string FilePath() { return fs::Combine(SaveFile::PersistentFolder(), "prefs.json"); }

void SetInt(const std::string& key, int value) { Set(key, value); }
int GetInt(const std::string& key, int def) { return Read(key, def); }
void SetFloat(const std::string& key, float value) {
    // prefs.json could not hold it: refused, so the key keeps its last good value.
    if (!std::isfinite(value))
        throw ArgumentOutOfRange("Prefs: cannot set key '" + key + "' to " + std::to_string(value) + ": only finite floats are kept");
    Set(key, value);
}
float GetFloat(const std::string& key, float def) { return Read(key, def); }
void SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string GetString(const std::string& key, const std::string& def) { return Read(key, def); }

// True whatever type is stored, so a getter of another type can still return its default.
bool HasKey(const std::string& key) {
    auto& s = Get();
    auto lock = Ready(s);
    return s.values.count(key) > 0;
}

void DeleteKey(const std::string& key) {
    auto& s = Get();
    auto lock = Ready(s);
    s.values.erase(key);
}

// Clears memory only; the file keeps its entries until Save.
void DeleteAll() {
    auto& s = Get();
    auto lock = Ready(s);
    s.values.clear();
}

// Holds the lock through the write, so other threads cannot change the values halfway.
void Save() {
    auto& s = Get();
    auto lock = Ready(s);
    if (SaveFile::PersistentFolder().empty()) throw InvalidOperation("Prefs: the persistent folder is not set");
    std::string text = "{";
    for (const auto& [key, entry] : s.values) {
        // A length above 1 means an entry follows the opening brace. Two keys give
        // {"a":{"int":5},"b":{"string":"x"}}, in key order because the map is sorted.
        if (text.size() > 1) text += ',';
        json::detail::WriteString(text, key);
        text += ':';
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The tags must match those ReadEntry accepts, or the entry is ignored on the next
                // load.
                text += std::is_same_v<T, int> ? "{\"int\":" : std::is_same_v<T, float> ? "{\"float\":" : "{\"string\":";
                json::detail::Write(text, v);
                text += '}';
            },
            entry);
    }
    text += '}';
    fs::WriteAllText(FilePath(), text);
}

}  // namespace eng::Prefs
