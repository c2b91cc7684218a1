#pragma once
// The save store: typed values under string keys, one SQLite file per save
// file. A file is a full path, or a bare name (no '/') in the persistent
// folder. Each Save is one committed transaction; a missing or 0-byte file
// reads as empty; a file that is no store throws FileUnreadable. File
// operations (here and in eng::fs) first checkpoint and close the file's
// connection, so the database file alone holds the state.
//
// Stored types: int32_t, float, bool, std::string, DateTime, lists of these,
// Dictionary<int,int> (or a list of int pairs), and ENG_JSON_FIELDS records.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/save/SaveErrors.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveValue.h"

namespace eng::SaveFile {

inline const std::string Extension = ".sav";
inline const std::string DefaultFile = "SaveData.sav";

// Closes every connection; bare names resolve in the new folder from now on.
void SetPersistentFolder(const std::string& path);
std::string PersistentFolder();
// The full path a file argument names.
std::string ResolvePath(const std::string& file);

namespace detail {
template <class T>
std::optional<T> LoadIfPresent(const std::string& key, const std::string& file) {
    std::string path = ResolvePath(file);
    auto stored = SaveStore::Instance().Read(path, key);
    if (!stored) return std::nullopt;
    std::string tag = TypeTag<T>();
    if (stored->type != tag)
        throw SaveTypeMismatch("SaveFile: key '" + key + "' in '" + path + "' holds " + stored->type + ", not " + tag);
    T out{};
    std::string error;
    if (!Decode(stored->value, out, &error))
        throw FileUnreadable("SaveFile: damaged value of key '" + key + "' in '" + path + "': " + error);
    return out;
}
}  // namespace detail

template <class T>
void Save(const std::string& key, const T& value, const std::string& file = DefaultFile) {
    SaveStore::Instance().Write(ResolvePath(file), key, {detail::TypeTag<T>(), detail::Encode(value)});
}

// Throws KeyNotFound when the key is missing, FileUnreadable when the file is no store.
template <class T>
T Load(const std::string& key, const std::string& file = DefaultFile) {
    auto value = detail::LoadIfPresent<T>(key, file);
    if (!value) throw KeyNotFound("SaveFile: key '" + key + "' not found in '" + ResolvePath(file) + "'");
    return std::move(*value);
}

// The default when the key is missing; FileUnreadable when the file is no store.
template <class T>
T Load(const std::string& key, const std::type_identity_t<T>& def, const std::string& file) {
    auto value = detail::LoadIfPresent<T>(key, file);
    return value ? std::move(*value) : def;
}

// FileUnreadable when the file is no store; false on a missing or empty file.
bool KeyExists(const std::string& key, const std::string& file = DefaultFile);
void DeleteKey(const std::string& key, const std::string& file = DefaultFile);

bool FileExists(const std::string& file = DefaultFile);
// Deletes the file with its -wal and -shm; a missing file is no error.
void DeleteFile(const std::string& file = DefaultFile);
// Throws IoError when the target exists and overwrite is false.
void CopyFile(const std::string& src, const std::string& dst, bool overwrite);
// Throws IoError when the target exists.
void MoveFile(const std::string& src, const std::string& dst);
// Moves the file to newName (a bare name) in its own folder.
void RenameFile(const std::string& file, const std::string& newName);
int64_t FileSize(const std::string& file = DefaultFile);

// "<persistent>/<file name with extension>.bac"
std::string BackupPath(const std::string& file = DefaultFile);
// Copies the file to its backup; false (and nothing changed) when the file is missing.
bool CreateBackup(const std::string& file = DefaultFile);
// Copies the backup over the file; false (and nothing changed) when there is none.
bool RestoreBackup(const std::string& file = DefaultFile);

void CloseAll();

// ---- batched saves ----
// Every Save and DeleteKey on the file while a Batch lives is one transaction:
// committed when the batch ends normally (or at Commit), rolled back when it
// ends by an exception or at Rollback; so the keys are stored together or
// not at all. A batch holds the store for its thread; nested batches of one
// file join the outer one (any rollback rolls the whole back). File
// operations on the file throw IoError while a batch is open.
class Batch {
public:
    explicit Batch(const std::string& file = DefaultFile);
    ~Batch() noexcept(false);
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void Commit();
    void Rollback();

private:
    void End(bool commit);
    std::string path;
    int exceptions;
    bool open = true;
};

}  // namespace eng::SaveFile
