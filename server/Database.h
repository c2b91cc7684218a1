#pragma once
#include <chrono>
#include <cstdint>
// A SQLite connection shared by the request threads. Every query is a prepared
// statement with bound values; callers hold Lock() around a unit of work.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Database;

class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& Bind(int index, std::int64_t value);
    Statement& BindNull(int index);

    // True while a row is available; throws on an error.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    std::string Blob(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    Database& db;
    sqlite3_stmt* stmt = nullptr;
};

class Database {
public:
    // Opens or creates the file; throws std::runtime_error when it is no database.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex); }
    sqlite3* Handle() { return db; }
    std::string LastError() const;
    // Rows changed by the last statement.
    int Changes() const;

private:
    sqlite3* db = nullptr;
    std::mutex mutex;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when left without Commit.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();

private:
    Database& db;
    bool done = false;
};

// Seconds since the epoch, for the rows' time stamps.
inline std::int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace server
