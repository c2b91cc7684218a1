#pragma once
// One SQLite connection to a save file: table kv(key, type, value) in WAL mode
// with synchronous NORMAL, and the three statements the store runs on it.
#include <optional>
#include <string>

#include "engine/save/SaveStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SaveConnection {
public:
    // Opens an existing store; throws FileUnreadable when the file is none.
    // Opened for a write, an error that does not prove the file is no store
    // (a full or failing disk) throws IoError instead.
    explicit SaveConnection(const std::string& path, bool forWrite = false);
    SaveConnection(const SaveConnection&) = delete;
    SaveConnection& operator=(const SaveConnection&) = delete;
    ~SaveConnection();

    // Makes a new, empty store at path (which must not exist).
    static void Create(const std::string& path);

    std::optional<StoredValue> Get(const std::string& key);
    // Autocommit: each call is one committed transaction.
    void Put(const std::string& key, const StoredValue& value);
    void Remove(const std::string& key);

    // ---- batched saves: one transaction around several writes ----
    void Begin();
    void Commit();
    void Rollback();  // never throws

    // Copies the log into the database file, truncates the log and closes.
    // Returns the SQLite result of the checkpoint (SQLITE_OK is 0).
    int CheckpointAndClose();

private:
    // A failure while writing throws IoError unless the error shows the file
    // is no store (not a database, damaged): a passing error never reads as
    // an unreadable file.
    [[noreturn]] void Fail(int rc, const std::string& what, bool writing);
    void Finalize();

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;
};

}  // namespace eng
