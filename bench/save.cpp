// One-key saves and loads through the save store, next to a bare SQLite
// upsert and select of the same bytes on the same kind of file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/containers/List.h"
#include "engine/save/SaveFile.h"

namespace {

using namespace eng;

// A persistent folder for the whole run, removed at exit.
struct Folder {
    std::string path;
    // mkdtemp makes the folder and writes its final name over the XXXXXX in place, so it needs a
    // writable string, and the path is read only afterwards. A failure ends the run, so that no
    // save lands in another folder.
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        SaveFile::SetPersistentFolder(path);
    }
    // The store is turned away from the folder before the folder and its files are deleted.
    ~Folder() {
        SaveFile::SetPersistentFolder("");
        std::filesystem::remove_all(path);
    }
};

// The folder is made on the first call and removed when the program exits. Each benchmark calls
// this before it touches the store. They share the one folder, so keys and files written by one
// are still there for the next.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// 400 marks that repeat -1, 0, 1, 2.
List<int> Marks() {
    List<int> marks;
    for (int i = 0; i < 400; ++i) marks.Add(i % 4 - 1);
    return marks;
}

// The value changes on each pass, so a save never repeats the one before it.
void SaveInt(benchmark::State& state) {
    TheFolder();
    int i = 0;
    for (auto _ : state) SaveFile::Save("money", i++);
}
BENCHMARK(SaveInt);

void SaveList400(benchmark::State& state) {
    TheFolder();
    List<int> marks = Marks();
    for (auto _ : state) {
        marks[0] = static_cast<int>(state.iterations() % 3);
        SaveFile::Save("levelStarMark", marks);
    }
}
BENCHMARK(SaveList400);

// The key is written once before the loop, so that there is a value to find and only the loading
// is timed.
void LoadInt(benchmark::State& state) {
    TheFolder();
    SaveFile::Save("money", 12345);
    for (auto _ : state) benchmark::DoNotOptimize(SaveFile::Load<int>("money"));
}
BENCHMARK(LoadInt);

void LoadList400(benchmark::State& state) {
    TheFolder();
    SaveFile::Save("levelStarMark", Marks());
    for (auto _ : state) benchmark::DoNotOptimize(SaveFile::Load<List<int>>("levelStarMark"));
}
BENCHMARK(LoadList400);

// The same table, journal and sync settings, with prepared statements and
// the value text already made.
class BareDb {
public:
    // The order matters: the table must exist before the statements are prepared, because SQLite
    // checks them against it. Each bare benchmark opens the same file again, hence IF NOT EXISTS.
    BareDb() {
        std::string path = TheFolder().path + "/bare.sqlite";
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT, value TEXT);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &put, nullptr);
        sqlite3_prepare_v2(db, "SELECT type, value FROM kv WHERE key = ?1", -1, &get, nullptr);
    }
    // The statements are finalized first, as sqlite3_close refuses to close a connection that
    // still has open ones.
    ~BareDb() {
        sqlite3_finalize(put);
        sqlite3_finalize(get);
        sqlite3_close(db);
    }
    // Writes one row, replacing the old one if the key exists. With no surrounding BEGIN, each
    // call is a transaction of its own. SQLITE_STATIC tells SQLite not to copy the texts, so they
    // must stay alive until the step is done; the caller's strings outlast the call.
    void Put(const std::string& key, const std::string& type, const std::string& value) {
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(put) != SQLITE_DONE) std::abort();
        // Without the reset the next call could not bind new values to the statement.
        sqlite3_reset(put);
    }
    // Returns the value text, or an empty string when the key has no row.
    std::string Get(const std::string& key) {
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string value;
        if (sqlite3_step(get) == SQLITE_ROW)
            value.assign(reinterpret_cast<const char*>(sqlite3_column_text(get, 1)),
                         static_cast<size_t>(sqlite3_column_bytes(get, 1)));
        // Must follow the copy into the string, because the reset makes the column's pointer
        // invalid. It also ends the read, which would otherwise stay open on the file.
        sqlite3_reset(get);
        return value;
    }

private:
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* get = nullptr;
};

// Turning the number into text is part of the measured time here, while the list benchmark below
// makes its text beforehand.
void BareUpsertInt(benchmark::State& state) {
    BareDb db;
    int i = 0;
    for (auto _ : state) db.Put("money", "int", std::to_string(i++));
}
BENCHMARK(BareUpsertInt);

// The JSON is made once before the loop, so each pass writes the same ready text and the cost of
// building it is left out.
void BareUpsertList400(benchmark::State& state) {
    BareDb db;
    std::string text = json::ToJson(Marks());
    for (auto _ : state) db.Put("levelStarMark", "List<int>", text);
}
BENCHMARK(BareUpsertList400);

void BareSelectInt(benchmark::State& state) {
    BareDb db;
    db.Put("money", "int", "12345");
    for (auto _ : state) benchmark::DoNotOptimize(db.Get("money"));
}
BENCHMARK(BareSelectInt);

// Measures fetching the list's text only; it is not parsed back into a list.
void BareSelectList400(benchmark::State& state) {
    BareDb db;
    db.Put("levelStarMark", "List<int>", json::ToJson(Marks()));
    for (auto _ : state) benchmark::DoNotOptimize(db.Get("levelStarMark"));
}
BENCHMARK(BareSelectList400);

}  // namespace
