/*
 * Wraps one SQLite handle and three prepared statements, and turns SQLite result codes into the
 * store's exceptions. The constructor opens the file, sets the journal mode and prepares the
 * statements; Get, Put and Remove then bind, step and reset one statement per call. A failure in
 * any of these, in Begin or in Commit goes through Fail, which closes the handle before it throws,
 * so the owner must discard the object afterwards. CheckpointAndClose is the orderly end, and the
 * destructor runs it if nobody has.
 */
#include "engine/save/SaveConnection.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/save/SaveErrors.h"

namespace eng {
namespace {

// Failures that say nothing about the file itself: the operation may work later.
bool IsTransient(int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xFF is 5, SQLITE_BUSY.
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT: return true;
        default: return false;
    }
}

// The errors that prove a file is not a store.
bool IsNoStore(int rc) { return (rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT; }

// SQLITE_STATIC makes SQLite keep the pointer without copying, so text must outlive the step. The
// callers clear the bindings, or finalize the statement through Fail, before their arguments go
// away.
void Bind(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The bytes are copied because SQLite's pointer dies with the next step or reset. A NULL column
// gives an empty string.
std::string ColumnText(sqlite3_stmt* s, int column) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Runs one statement to its end, resetting it whatever happens.
int StepToEnd(sqlite3_stmt* s) {
    int rc;
    do rc = sqlite3_step(s);
    while (rc == SQLITE_ROW);
    // The reset ends the statement's hold on the database. Its own result is ignored because rc
    // already has the step's outcome, SQLITE_DONE on success.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

}  // namespace

SaveConnection::SaveConnection(const std::string& p, bool forWrite) : path(p) {
    // Without the CREATE flag a missing file is an error here, not a new empty database. NOMUTEX
    // leaves locking to the caller: two threads must not use one connection at once.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "cannot open", forWrite);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // Reading the journal mode reads the header: garbage fails here, unchanged.
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(mode);
        if (rc == SQLITE_ROW) {
            std::string m = ColumnText(mode, 0);
            if (m != "wal") Log::Warning("SaveFile: '" + path + "' stays in journal mode " + m);
            rc = SQLITE_OK;
        }
        // This statement is local and unknown to Finalize, so it has to go before Fail closes the
        // handle.
        sqlite3_finalize(mode);
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) Fail(rc, "cannot open", forWrite);
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "cannot open", forWrite);

    // Preparing reads the schema: a database without the kv table is no store
    // (SQLITE_ERROR); any other failure here is the disk's.
    const auto schemaFailure = [forWrite](int code) { return forWrite && (code & 0xFF) != SQLITE_ERROR; };
    // Example for a write: SQLITE_ERROR makes schemaFailure false and Fail throws FileUnreadable,
    // while SQLITE_IOERR_READ (266, low byte 10) makes it true and gives IoError. For a read both
    // give FileUnreadable.
    rc = sqlite3_prepare_v3(db, "SELECT type, value FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &get,
                            nullptr);
    if (rc != SQLITE_OK) Fail(rc, "is no save file", schemaFailure(rc));
    rc = sqlite3_prepare_v3(db,
                            "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "is no save file", schemaFailure(rc));
    rc = sqlite3_prepare_v3(db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "is no save file", schemaFailure(rc));
}

SaveConnection::~SaveConnection() {
    if (db) CheckpointAndClose();
}

void SaveConnection::Create(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT, value TEXT);"
                          "PRAGMA journal_mode=WAL;",
                          nullptr, nullptr, nullptr);
    // The message belongs to the handle, so it is copied before the close. The handle is null only
    // when SQLite could not allocate one.
    std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) throw IoError("SaveFile: cannot create '" + path + "': " + error);
}

std::optional<StoredValue> SaveConnection::Get(const std::string& key) {
    Bind(get, 1, key);
    int rc = sqlite3_step(get);
    std::optional<StoredValue> result;
    // The key is the primary key, so one row is all there can be and no second step is needed.
    if (rc == SQLITE_ROW) {
        result = StoredValue{ColumnText(get, 0), ColumnText(get, 1)};
        rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(get);
        Fail(rc, "cannot read", false);
    }
    // Both columns are already copied. An unreset SELECT would keep its read transaction open and
    // hold up a later checkpoint.
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return result;
}

void SaveConnection::Put(const std::string& key, const StoredValue& value) {
    Bind(put, 1, key);
    Bind(put, 2, value.type);
    Bind(put, 3, value.value);
    int rc = StepToEnd(put);
    if (rc != SQLITE_DONE) Fail(rc, "cannot write", true);
}

void SaveConnection::Remove(const std::string& key) {
    Bind(remove, 1, key);
    int rc = StepToEnd(remove);
    // Deleting an absent key also ends in SQLITE_DONE, so it is no error.
    if (rc != SQLITE_DONE) Fail(rc, "cannot write", true);
}

// ---- batched saves --------------------------------------------------------------

void SaveConnection::Begin() {
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
    // through the batch.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "cannot begin a batched save", true);
}

void SaveConnection::Commit() {
    int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Rollback();
        Fail(rc, "cannot commit a batched save", true);
    }
}

void SaveConnection::Rollback() {
    // SQLite rolls back by itself after some errors; autocommit is then on again and a ROLLBACK
    // would only fail.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// -----------------------------------------------------------------------------------

int SaveConnection::CheckpointAndClose() {
    // A live statement would keep the closed handle from being released.
    Finalize();
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db);
    db = nullptr;
    return rc;
}

void SaveConnection::Finalize() {
    for (sqlite3_stmt** s : {&get, &put, &remove}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void SaveConnection::Fail(int rc, const std::string& what, bool writing) {
    std::string text = "SaveFile: '" + path + "' " + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // When the constructor throws, the destructor does not run, so the handle must be closed here.
    // Finalize copes with statements not yet prepared, as they are null.
    if (db) {
        Finalize();
        sqlite3_close_v2(db);
        db = nullptr;
    }
    if (IsTransient(rc) || (writing && !IsNoStore(rc))) throw IoError(text);
    throw FileUnreadable(text);
}

}  // namespace eng
