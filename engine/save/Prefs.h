#pragma once
// Small preferences apart from the save files: ints, floats and strings kept
// in memory and written atomically to "<persistent>/prefs.json" by Save().
// They load on first use from the persistent folder; a missing or unreadable
// file reads empty with a warning (an unreadable one is kept aside as
// prefs.json.bad). A key read as another type than it holds gives the default.
#include <string>

namespace eng::Prefs {

void SetInt(const std::string& key, int value);
int GetInt(const std::string& key, int def = 0);
// Throws ArgumentOutOfRange, keeping the key as it was, for NaN or an infinity.
void SetFloat(const std::string& key, float value);
float GetFloat(const std::string& key, float def = 0.0f);
void SetString(const std::string& key, const std::string& value);
std::string GetString(const std::string& key, const std::string& def = "");
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Throws IoError when the file cannot be written.
void Save();

// "<persistent>/prefs.json"
std::string FilePath();

}  // namespace eng::Prefs
