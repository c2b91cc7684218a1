/*
 * Keeps a map from normalized path to open connection and runs every operation on it under one
 * recursive mutex. Read, Write and Erase get their connection from Open, which creates it on first
 * use, and drop it after a failure so that a later call starts afresh. BeginBatch keeps the mutex
 * locked until its EndBatch, so other threads wait for the whole batch. Detach and CloseAll take
 * connections out again, and Detach also runs as the hook before file operations.
 */
#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Path.h"
#include "engine/save/SaveConnection.h"
#include "engine/save/SaveErrors.h"

namespace eng {
namespace {

// Spellings of one path must give one map key: "/a/./b/../c.sav" becomes "/a/c.sav". The work is
// on the text alone, so symbolic links are not followed.
std::string Normalize(const std::string& path) {
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    return (ec ? std::filesystem::path(path) : full).lexically_normal().string();
}

int64_t FileSizeOr(const std::string& path, int64_t missing) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : missing;
}

void Unlink(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw IoError("SaveFile: cannot delete '" + path + "': " + std::strerror(errno));
}

bool IsNoStore(int rc) { return (rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT; }

}  // namespace

SaveStore& SaveStore::Instance() {
    static SaveStore store;
    return store;
}

SaveStore::SaveStore() {
    // Set once, when the first Instance() call builds the store. Detach takes the mutex again when
    // the thread already holds it, which a recursive mutex allows.
    fs::SetBeforeFileOp([](const std::string& path, fs::FileOp op) { SaveStore::Instance().Detach(path, op); });
}

SaveConnection* SaveStore::Find(const std::string& key) {
    auto it = connections.find(key);
    return it == connections.end() ? nullptr : it->second.get();
}

// The caller must hold the mutex. The returned pointer belongs to the map and is valid until its
// entry is erased.
SaveConnection* SaveStore::Open(const std::string& path, bool create) {
    std::string key = Normalize(path);
    if (SaveConnection* c = Find(key)) return c;
    struct stat st {};
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) throw FileUnreadable("SaveFile: '" + path + "' is a folder");
    // A missing or 0-byte file is an empty store, unless a log beside it holds data.
    bool empty = !exists || (st.st_size == 0 && FileSizeOr(path + "-wal", 0) == 0);
    if (empty) {
        // Reading or erasing a key never brings a file into being.
        if (!create) return nullptr;
        CreateEmpty(path);
    }
    // create doubles as forWrite, so a full disk met during a write throws IoError and not
    // FileUnreadable. The map gets the connection only once its constructor has succeeded.
    auto connection = std::make_unique<SaveConnection>(path, create);
    SaveConnection* c = connection.get();
    connections.emplace(key, std::move(connection));
    return c;
}

void SaveStore::CreateEmpty(const std::string& path) {
    // The store is made complete under a temporary name and renamed into
    // place, so the path never holds a database without its table.
    std::string temp = path + ".init";
    // An interrupted earlier run may have left these, and CREATE TABLE would fail on a finished
    // leftover.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) Unlink(temp + suffix);
    SaveConnection::Create(temp);
    // Logs of the former file must be gone before the rename, or SQLite could pair them with the
    // new database.
    Unlink(path + "-wal");
    Unlink(path + "-shm");
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // The unlink below may change errno, so the rename's error is kept first.
        int err = errno;
        ::unlink(temp.c_str());
        throw IoError("SaveFile: cannot create '" + path + "': " + std::strerror(err));
    }
    std::string dir = fs::GetDirectoryName(path);
    // Syncing the folder makes the rename itself last through a power cut. It is a best effort: a
    // folder that cannot be opened is no error.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::optional<StoredValue> SaveStore::Read(const std::string& path, const std::string& key) {
    std::lock_guard lock(mutex);
    SaveConnection* c = Open(path, false);
    if (!c) return std::nullopt;
    try {
        return c->Get(key);
    } catch (...) {
        // The failed Get has already closed the handle, so the entry would be useless to the next
        // caller.
        connections.erase(Normalize(path));
        throw;
    }
}

void SaveStore::Write(const std::string& path, const std::string& key, const StoredValue& value) {
    std::lock_guard lock(mutex);
    SaveConnection* c = Open(path, true);
    try {
        c->Put(key, value);
    } catch (...) {
        DropConnection(Normalize(path));
        throw;
    }
}

void SaveStore::Erase(const std::string& path, const std::string& key) {
    std::lock_guard lock(mutex);
    SaveConnection* c = Open(path, false);
    if (!c) return;
    try {
        c->Remove(key);
    } catch (...) {
        DropConnection(Normalize(path));
        throw;
    }
}

void SaveStore::Detach(const std::string& path, fs::FileOp op) {
    std::lock_guard lock(mutex);
    std::string key = Normalize(path);
    // Other threads wait at the lock above while a batch is open, so this stops the batch's own
    // thread. Closing here would lose its uncommitted writes.
    if (batches.count(key)) throw IoError("SaveFile: '" + path + "' has a batched save open");
    int rc = SQLITE_OK;
    auto it = connections.find(key);
    if (it != connections.end()) {
        rc = it->second->CheckpointAndClose();
        connections.erase(it);
    } else if (FileSizeOr(path + "-wal", 0) > 0 && FileSizeOr(path, -1) >= 0) {
        // A log left behind by a run that ended without closing the store.
        try {
            // Size -1 marks a missing database, so a log alone is not opened, while a 0-byte file
            // with a log is. Opening it lets SQLite recover the log, which the checkpoint then
            // copies into the file.
            SaveConnection leftover(path);
            rc = leftover.CheckpointAndClose();
        } catch (const FileUnreadable&) {
            // FileUnreadable derives from IoError and must be caught first. It maps to a code that
            // lets the operation go on; other errors map to SQLITE_BUSY, which makes the check
            // below throw.
            rc = SQLITE_NOTADB;
        } catch (const IoError&) {
            rc = SQLITE_BUSY;
        }
    }
    // Whatever is not a store has no state to keep; anything else must be
    // in the database file before the file is used on its own.
    if (rc != SQLITE_OK && !IsNoStore(rc))
        throw IoError("SaveFile: cannot checkpoint '" + path + "': " + sqlite3_errstr(rc));
    if (op == fs::FileOp::Write) {
        Unlink(path + "-wal");
        Unlink(path + "-shm");
    }
}

void SaveStore::CloseAll() {
    std::lock_guard lock(mutex);
    for (auto it = connections.begin(); it != connections.end();) {
        if (batches.count(it->first)) {
            // Closing would roll the open batch back: it stays open.
            Log::Warning("SaveFile: '" + it->first + "' has a batched save open; left open");
            ++it;
            continue;
        }
        int rc = it->second->CheckpointAndClose();
        // A failed checkpoint is logged and not thrown, so the remaining connections are still
        // closed.
        if (rc != SQLITE_OK) Log::Warning("SaveFile: checkpoint of '" + it->first + "' failed: " + sqlite3_errstr(rc));
        it = connections.erase(it);
    }
}

// ---- batched saves ---------------------------------------------------------------

void SaveStore::DropConnection(const std::string& key) {
    // Closing a connection rolls back what it had not committed.
    connections.erase(key);
    // The mark sends the outermost EndBatch down its rollback branch even when it is asked to
    // commit.
    if (auto b = batches.find(key); b != batches.end()) b->second.failed = true;
}

void SaveStore::BeginBatch(const std::string& path) {
    mutex.lock();  // held until the matching EndBatch
    try {
        std::string key = Normalize(path);
        auto& b = batches[key];
        // The first batch on a path takes depth from 0 to 1 and goes on to Begin. A nested one
        // takes it from 1 to 2 and returns, having locked the mutex once more; each EndBatch
        // undoes one lock.
        if (b.depth++ > 0) return;
        try {
            Open(path, true)->Begin();
        } catch (...) {
            // Without this a later BeginBatch would find depth 1 and join a transaction that was
            // never begun.
            batches.erase(key);
            connections.erase(key);
            throw;
        }
    } catch (...) {
        mutex.unlock();
        throw;
    }
}

void SaveStore::EndBatch(const std::string& path, bool commit) {
    // Gives back BeginBatch's lock on each way out, a throwing Commit included. It must run on the
    // thread that began the batch.
    struct Unlock {
        std::recursive_mutex& m;
        ~Unlock() { m.unlock(); }
    } unlock{mutex};
    std::string key = Normalize(path);
    auto b = batches.find(key);
    if (b == batches.end()) return;
    // Inner rollback, outer commit: depth drops from 2 to 1 with failed set, then from 1 to 0, and
    // the outer call rolls everything back.
    if (!commit) b->second.failed = true;
    if (--b->second.depth > 0) return;
    bool failed = b->second.failed;
    // Removed before the commit, so a commit that throws leaves no batch behind to block Detach.
    batches.erase(b);
    SaveConnection* c = Find(key);
    if (!c) return;
    if (failed) {
        c->Rollback();
        return;
    }
    try {
        c->Commit();
    } catch (...) {
        connections.erase(key);
        throw;
    }
}

bool SaveStore::InBatch(const std::string& path) {
    std::lock_guard lock(mutex);
    // Another thread waits for the lock until the batch is over, so only the batch's own thread
    // can see true.
    return batches.count(Normalize(path)) > 0;
}

size_t SaveStore::OpenCount() {
    std::lock_guard lock(mutex);
    return connections.size();
}

}  // namespace eng
