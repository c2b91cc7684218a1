#pragma once
// Key access to the player's save file (Date::dataPath). Every record of the
// player data reads and writes its keys through here.
#include <string>

#include "engine/save/SaveFile.h"

namespace game::DataFile {

// The save file every key lives in.
const std::string& Path();

template <class T>
void Save(const std::string& key, const T& value) {
    eng::SaveFile::Save(key, value, Path());
}

// Throws KeyNotFound when the key is missing, FileUnreadable when the file is damaged.
template <class T>
T Load(const std::string& key) {
    return eng::SaveFile::Load<T>(key, Path());
}

template <class T>
T Load(const std::string& key, const std::type_identity_t<T>& def) {
    return eng::SaveFile::Load<T>(key, def, Path());
}

inline bool Has(const std::string& key) { return eng::SaveFile::KeyExists(key, Path()); }
inline void Delete(const std::string& key) { eng::SaveFile::DeleteKey(key, Path()); }

// Saves the value when the key is absent.
template <class T>
void SaveIfAbsent(const std::string& key, const T& value) {
    if (!Has(key)) Save(key, value);
}

}  // namespace game::DataFile
