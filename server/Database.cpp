/*
 * Wraps an SQLite connection, turning failed opens, prepares and steps into exceptions and
 * releasing handles by scope. A Statement is prepared on construction, then bound, stepped, and
 * read while Step returns true. Transaction sends its commands as Statements on the same
 * connection. The Database must outlive both, since they keep references to it.
 */
#include "server/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace server {

Statement::Statement(Database& db, const char* sql) : db(db) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error("database: cannot prepare statement: " + db.LastError());
}

Statement::~Statement() { sqlite3_finalize(stmt); }

// Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the bytes, so the
// caller's text may go away before Step.
Statement& Statement::Bind(int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt, index, value);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(stmt, index);
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error("database: " + db.LastError());
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The length is asked after the text, because fetching the text may convert the value and
    // change its size. SQL NULL reads as an empty string; IsNull tells the two apart.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::string Statement::Blob(int column) const {
    auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the handle and must be copied before closing. A failed open can
        // still leave a handle to release.
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw std::runtime_error("database " + file.string() + ": " + why);
    }
    sqlite3_busy_timeout(db, 5000);
    try {
        // Reading the journal mode fails at once on a file that is no database.
        Statement(*this, "PRAGMA journal_mode=WAL").Run();
        Statement(*this, "PRAGMA synchronous=NORMAL").Run();
    } catch (const std::exception& e) {
        // The destructor does not run when a constructor throws, so the handle is closed here. The
        // temporary Statement is already finalized by then, which sqlite3_close requires.
        sqlite3_close(db);
        db = nullptr;
        throw std::runtime_error("database " + file.string() + ": " + e.what());
    }
}

Database::~Database() { sqlite3_close(db); }

std::string Database::LastError() const { return db ? sqlite3_errmsg(db) : "not open"; }

int Database::Changes() const { return sqlite3_changes(db); }

// IMMEDIATE takes the write lock now, so waiting for another writer happens here and not midway
// through the work.
Transaction::Transaction(Database& db) : db(db) { Statement(db, "BEGIN IMMEDIATE").Run(); }

Transaction::~Transaction() {
    if (!done) {
        try {
            Statement(db, "ROLLBACK").Run();
        } catch (...) {
        }
    }
}

void Transaction::Commit() {
    Statement(db, "COMMIT").Run();
    // Set only after COMMIT succeeds; if it throws, the destructor still tries to roll back.
    done = true;
}

}  // namespace server
