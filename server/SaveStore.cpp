/*
 * Stores one save document per user in SQLite, holding the database lock for the whole of each
 * call.
 */
#include "server/SaveStore.h"

namespace server {
SaveStore::SaveStore(Database& db) : db(db) {
    auto lock = db.Lock();
    Statement(db,
              "CREATE TABLE IF NOT EXISTS saves(user_id TEXT PRIMARY KEY, document BLOB NOT NULL, "
              "mode TEXT NOT NULL, updated_at INTEGER NOT NULL)")
        .Run();
}

void SaveStore::Put(const std::string& userId, const std::string& document, const std::string& mode) {
    auto lock = db.Lock();
    // One statement covers both cases: a new user_id inserts, a known one has its document, mode
    // and time overwritten, with excluded naming the values that could not be inserted.
    Statement(db,
              "INSERT INTO saves(user_id, document, mode, updated_at) VALUES(?1, ?2, ?3, ?4) "
              "ON CONFLICT(user_id) DO UPDATE SET document = excluded.document, mode = excluded.mode, "
              "updated_at = excluded.updated_at")
        .Bind(1, userId)
        .BindBlob(2, document)
        .Bind(3, mode)
        .Bind(4, NowSeconds())
        .Run();
}

std::optional<std::string> SaveStore::Get(const std::string& userId) {
    auto lock = db.Lock();
    Statement q(db, "SELECT document FROM saves WHERE user_id = ?1");
    q.Bind(1, userId);
    // No row gives nullopt; otherwise the blob is copied out before the statement and the lock go.
    if (!q.Step()) return std::nullopt;
    return q.Blob(0);
}

}  // namespace server
